/*
 * Fills the list of event tokens from config data; keep the revenue event first, since it is known
 * by its position.
 */
#include "game/core/config/MetrixSlugSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, MetrixSlugSO::SlugInfo& v);

void ReadFields(ObjectReader& r, MetrixSlugSO::SlugInfo& v) {
  r.Field("slugEnum", v.slugEnum);
  r.Field("slugId", v.slugId);
}

void ReadFields(ObjectReader& r, MetrixSlugSO& v) {
  r.Field("slugLists", v.slugLists);
}

}  // namespace game::config
