#pragma once
// Board-rush rewards paid when a city is completed during the event, per city.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/RewardConfig.h"
#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct BoardRushDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "BoardRushDataSO";

  struct CityData {
    std::string cityName;  // label
    RewardList rewards;    // cash, dice and album rewards
  };

  std::vector<CityData> CitiesData;  // one entry per city, indexed by the city level
  std::string rewardPanelHeaderSprite;
};

void ReadFields(ObjectReader& r, BoardRushDataSO& v);

}  // namespace game::config
