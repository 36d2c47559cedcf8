#pragma once
// The items of the settings menu, in the order of its grid (an index into
// SettingPanelScript::SettingItems).

#include <cstdint>

namespace game {

enum class SettingMenuItemType : int32_t {
  Shop = 0,
  Networth = 1,
  Shelf = 2,
  DailyReward = 3,
  Map = 4,
  Report = 5,
  Sound = 6,
  Survey = 7,
  ConnectSupport = 8,
  SignUp = 9,
  creators = 10,
  Voucher = 11,
};

inline constexpr int kSettingMenuItemCount = 12;

}  // namespace game
