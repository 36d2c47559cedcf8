#pragma once
// The endless offer chain: cards in chain order, free or paid, each with dice, a share of a shop
// cash pack and mega-heist minutes.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/ConfigEnums.h"
#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct EndlessOfferDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "EndlessOfferDataSO";

  struct DiceReward {
    bool Active = false;  // not read
    int32_t DiceAmount = 0;
  };

  struct CashReward {
    bool Active = false;  // not read
    StoreCashPackage CashRelatedStore = StoreCashPackage::First;
    float CashPercentage = 0;  // share of that cash pack
  };

  struct PowerUpReward {
    bool Active = false;                        // not read
    PowerUpType Type = PowerUpType::MegaHeist;  // not read: always the mega heist
    int32_t Duration = 0;                       // minutes
  };

  // One card.
  struct EndlessReward {
    int32_t Price = 0;  // toman; 0 or less makes a free step
    DiceReward Dice;
    CashReward Cash;
    PowerUpReward PowerUp;
  };

  std::vector<EndlessReward> EndlessData;  // cards in chain order
  std::string rewardPanelHeaderSprite;
};

void ReadFields(ObjectReader& r, EndlessOfferDataSO& v);

}  // namespace game::config
