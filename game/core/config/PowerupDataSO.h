#pragma once
// Icons of the power-up rewards.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/ConfigEnums.h"
#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct PowerupDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "PowerupDataSO";

  struct PowerupVisual {
    PowerUpType type = PowerUpType::MegaHeist;
    std::string icon;  // sprite key
  };

  std::vector<PowerupVisual> powerupVisuals;

  // The icon of the first visual of `type`; empty when there is none.
  std::string GetSprite(PowerUpType type) const;
};

void ReadFields(ObjectReader& r, PowerupDataSO& v);

}  // namespace game::config
