#pragma once
// The prizes of the colour wheel. The chances of all four lists together add up to 1, and each of
// the ten slots shows exactly one item.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/RewardConfig.h"
#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct ColorWheelDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "ColorWheelDataSO";

  struct CashItem {
    float chance = 0;
    int32_t inWheelIndex = 0;  // slot 0..9
    CashReward cashReward;
  };

  struct DiceItem {
    float chance = 0;
    int32_t inWheelIndex = 0;
    DiceReward diceReward;
  };

  struct AlbumItem {
    float chance = 0;
    int32_t inWheelIndex = 0;
    AlbumReward albumReward;
  };

  struct ChestItem {
    float chance = 0;
    int32_t inWheelIndex = 0;
    int32_t albumRewardCount = 0;          // packs in the chest
    std::vector<float> albumRarityChance;  // indexed by AlbumType
  };

  std::vector<CashItem> cashItems;
  std::vector<DiceItem> diceItems;
  std::vector<AlbumItem> albumItems;
  std::vector<ChestItem> chestItems;
};

void ReadFields(ObjectReader& r, ColorWheelDataSO& v);

}  // namespace game::config
