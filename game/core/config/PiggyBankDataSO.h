#pragma once
// The piggy banks: price, dice limits, purchases and when each opens. A bank is identified by its
// row index.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/config/EnumTraits.h"
#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

enum class PiggyBankActivationType : int32_t {
  ReachCity = 0,
};

template <>
struct EnumTraits<PiggyBankActivationType> {
  static constexpr std::string_view name = "PiggyBankActivationType";
  static constexpr std::array values = {
      GAME_CONFIG_ENUM_VALUE(PiggyBankActivationType, ReachCity),
  };
};

struct PiggyBankDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "PiggyBankDataSO";

  struct PiggyBankData {
    std::string Name;
    int32_t Price = 0;
    int32_t MinDiceBeforePurchase = 0;
    int32_t MaxDiceCapacity = 0;
    int32_t PurchaseCount = 0;
    PiggyBankActivationType ActivationType = PiggyBankActivationType::ReachCity;
    int32_t ActivationNumber = 0;  // for ReachCity: the city number, from 1
    int32_t ActiveDayCount = 0;
  };

  std::vector<PiggyBankData> piggyBankDatas;
};

void ReadFields(ObjectReader& r, PiggyBankDataSO& v);

}  // namespace game::config
