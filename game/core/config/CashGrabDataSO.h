#pragma once
// The notes of the cash-grab mini-game, one entry per note colour in CashType order.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/config/EnumTraits.h"
#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

enum class CashType : int32_t {
  Grey = 0,
  Pink = 1,
  Blue = 2,
  Green = 3,
  Purple = 4,
  Golden = 5,
};

template <>
struct EnumTraits<CashType> {
  static constexpr std::string_view name = "CashType";
  static constexpr std::array values = {
      GAME_CONFIG_ENUM_VALUE(CashType, Grey),   GAME_CONFIG_ENUM_VALUE(CashType, Pink),
      GAME_CONFIG_ENUM_VALUE(CashType, Blue),   GAME_CONFIG_ENUM_VALUE(CashType, Green),
      GAME_CONFIG_ENUM_VALUE(CashType, Purple), GAME_CONFIG_ENUM_VALUE(CashType, Golden),
  };
};

struct CashGrabDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "CashGrabDataSO";

  struct CashGrabCashTypeData {
    CashType cashType = CashType::Grey;  // label; lookups go by position
    int32_t minCount = 0;
    int32_t maxCount = 0;                  // both bounds included
    float firstShopPackageMultiplier = 0;  // value as a multiple of the first cash pack
  };

  std::vector<CashGrabCashTypeData> cashTypeData;
};

void ReadFields(ObjectReader& r, CashGrabDataSO& v);

}  // namespace game::config
