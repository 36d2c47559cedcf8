/*
 * Reads the offers and, inside each, a list of amounts with their reward kinds; an empty list
 * passes.
 */
#include "game/core/config/SpecialOfferDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, SpecialOfferDataSO::SpecialOfferData& v);
void ReadFields(ObjectReader& r, SpecialOfferDataSO::SpecialOfferData::SpecialOfferDataReward& v);

void ReadFields(ObjectReader& r, SpecialOfferDataSO::SpecialOfferData& v) {
  // The offer's own name. The asset's inherited name is not requested below, so a top-level "name"
  // member only draws a warning.
  r.Field("name", v.name);
  r.Field("itemType", v.itemType);
  r.Field("price", v.price);
  r.Field("specialOfferDataReward", v.specialOfferDataReward);
}

void ReadFields(ObjectReader& r, SpecialOfferDataSO::SpecialOfferData::SpecialOfferDataReward& v) {
  r.Field("reward", v.reward);
  r.Field("type", v.type);
}

void ReadFields(ObjectReader& r, SpecialOfferDataSO& v) {
  r.Field("specialOfferDatas", v.specialOfferDatas);
}

}  // namespace game::config
