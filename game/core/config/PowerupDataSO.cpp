/*
 * Fills the power-up icon table from config data and looks icons up in it by type.
 */
#include "game/core/config/PowerupDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, PowerupDataSO::PowerupVisual& v);

void ReadFields(ObjectReader& r, PowerupDataSO::PowerupVisual& v) {
  r.Field("type", v.type);
  r.Field("icon", v.icon);
}

void ReadFields(ObjectReader& r, PowerupDataSO& v) {
  r.Field("powerupVisuals", v.powerupVisuals);
}

// Scans by type rather than by position, so rows of different types may stand in any order; the
// result is a copy.
std::string PowerupDataSO::GetSprite(PowerUpType type) const {
  for (const auto& visual : powerupVisuals)
    if (visual.type == type) return visual.icon;
  return {};
}

}  // namespace game::config
