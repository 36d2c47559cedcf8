#pragma once
// Offer records: a name, an analytics item type, a price and what the offer grants (only its first
// reward is granted).

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/ConfigEnums.h"
#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct SpecialOfferDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "SpecialOfferDataSO";

  struct SpecialOfferData {
    struct SpecialOfferDataReward {
      uint64_t reward = 0;                   // the amount
      RewardItems type = RewardItems::Dice;  // Dice or Money
    };

    std::string name;      // item id of reports; part of the reward reason
    std::string itemType;  // item type of the business event
    int32_t price = 0;     // toman
    std::vector<SpecialOfferDataReward> specialOfferDataReward;
  };

  std::vector<SpecialOfferData> specialOfferDatas;
};

void ReadFields(ObjectReader& r, SpecialOfferDataSO& v);

}  // namespace game::config
