#pragma once
// The timeless offers shown when dice or cash run out: dice packages by multiplier and cash
// packages based on the city's shop cash packs.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/config/ConfigEnums.h"
#include "game/core/config/EnumTraits.h"
#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct TimelessImmediateDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "TimelessImmediateDataSO";

  // The value is the multiplier itself.
  enum class DiceMulti : int32_t {
    One = 1,
    Two = 2,
    Three = 3,
    Five = 5,
    Ten = 10,
    Twenty = 20,
    Fifty = 50,
    OneHundred = 100,
    TwoHundred = 200,
    FiveHundred = 500,
    OneThousand = 1000,
  };

  // Index into the city's cash packs.
  enum class StoreCashPackage : int32_t {
    First = 0,
    Second = 1,
    Third = 2,
    Fourth = 3,
    Fifth = 4,
    Sixth = 5,
  };

  struct DicePackage {
    std::string name;
    std::string itemType;
    int32_t price = 0;                  // toman
    int32_t rewardCount = 0;            // dice granted
    std::vector<DiceMulti> diceMultis;  // multipliers the package is offered for
  };

  struct CashPackage {
    std::string name;
    std::string itemType;
    int32_t price = 0;  // toman
    StoreCashPackage storeCashPackage =
        TimelessImmediateDataSO::StoreCashPackage::First;  // the shop cash pack it is based on
    float extraReward = 0;                                 // share added on top of that pack
  };

  std::vector<DicePackage> dicePackages;
  std::vector<CashPackage> CashPackages;  // best by growing reward
};

template <>
struct EnumTraits<TimelessImmediateDataSO::DiceMulti> {
  static constexpr std::string_view name = "DiceMulti";
  static constexpr std::array values = {
      GAME_CONFIG_ENUM_VALUE(TimelessImmediateDataSO::DiceMulti, One),
      GAME_CONFIG_ENUM_VALUE(TimelessImmediateDataSO::DiceMulti, Two),
      GAME_CONFIG_ENUM_VALUE(TimelessImmediateDataSO::DiceMulti, Three),
      GAME_CONFIG_ENUM_VALUE(TimelessImmediateDataSO::DiceMulti, Five),
      GAME_CONFIG_ENUM_VALUE(TimelessImmediateDataSO::DiceMulti, Ten),
      GAME_CONFIG_ENUM_VALUE(TimelessImmediateDataSO::DiceMulti, Twenty),
      GAME_CONFIG_ENUM_VALUE(TimelessImmediateDataSO::DiceMulti, Fifty),
      GAME_CONFIG_ENUM_VALUE(TimelessImmediateDataSO::DiceMulti, OneHundred),
      GAME_CONFIG_ENUM_VALUE(TimelessImmediateDataSO::DiceMulti, TwoHundred),
      GAME_CONFIG_ENUM_VALUE(TimelessImmediateDataSO::DiceMulti, FiveHundred),
      GAME_CONFIG_ENUM_VALUE(TimelessImmediateDataSO::DiceMulti, OneThousand),
  };
};

template <>
struct EnumTraits<TimelessImmediateDataSO::StoreCashPackage> {
  static constexpr std::string_view name = "StoreCashPackage";
  static constexpr std::array values = {
      GAME_CONFIG_ENUM_VALUE(TimelessImmediateDataSO::StoreCashPackage, First),
      GAME_CONFIG_ENUM_VALUE(TimelessImmediateDataSO::StoreCashPackage, Second),
      GAME_CONFIG_ENUM_VALUE(TimelessImmediateDataSO::StoreCashPackage, Third),
      GAME_CONFIG_ENUM_VALUE(TimelessImmediateDataSO::StoreCashPackage, Fourth),
      GAME_CONFIG_ENUM_VALUE(TimelessImmediateDataSO::StoreCashPackage, Fifth),
      GAME_CONFIG_ENUM_VALUE(TimelessImmediateDataSO::StoreCashPackage, Sixth),
  };
};

void ReadFields(ObjectReader& r, TimelessImmediateDataSO& v);

}  // namespace game::config
