/*
 * Holds the data behind level-ups as three lists tied together by enum values. A LevelUpData row
 * names its main reward type and its frame type, and those values pick the matching rows of
 * levelUpTypeThemes and frameThemes. The enums' numbers are therefore list positions as well as
 * identifiers, and the EnumTraits specialisations list the enumerators for generic code. The
 * structs carry defaults, so a freshly built row has definite values before ReadFields fills it.
 */
#pragma once
// The level table: XP thresholds with their main and side rewards, and the presentation of each
// reward type and card frame.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/config/EnumTraits.h"
#include "game/core/config/RewardConfig.h"
#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

// Each value is also a row number in levelUpTypeThemes: MaxShield is 9, so its theme is the tenth
// row. Renumbering or inserting a value means moving the rows too, and the highest value, 18,
// needs a list of at least 19 rows.
enum class LevelUpRewardType : int32_t {
  UnlockAutoRoll = 0,
  UnlockAlbum = 1,
  UnlockDailyReward = 2,
  UnlockQuickWin = 3,
  RentTarget = 4,
  MaxDice = 5,
  GoReward = 6,
  DiceRegen = 7,
  HeistReward = 8,
  MaxShield = 9,
  ColorTileReward = 10,
  ChanceCardReward = 11,
  ShutdownReward = 12,
  BlueTileRentReward = 13,
  DailyMoneyReward = 14,
  CityReachDiceReward = 15,
  DoubleBonus = 16,
  UtilityReward = 17,
  CommunityChestReward = 18,
};

template <>
struct EnumTraits<LevelUpRewardType> {
  static constexpr std::string_view name = "LevelUpRewardType";
  // The array size is deduced from the list, so an enumerator missing here compiles without
  // complaint; add an entry whenever the enum grows.
  static constexpr std::array values = {
      GAME_CONFIG_ENUM_VALUE(LevelUpRewardType, UnlockAutoRoll),
      GAME_CONFIG_ENUM_VALUE(LevelUpRewardType, UnlockAlbum),
      GAME_CONFIG_ENUM_VALUE(LevelUpRewardType, UnlockDailyReward),
      GAME_CONFIG_ENUM_VALUE(LevelUpRewardType, UnlockQuickWin),
      GAME_CONFIG_ENUM_VALUE(LevelUpRewardType, RentTarget),
      GAME_CONFIG_ENUM_VALUE(LevelUpRewardType, MaxDice),
      GAME_CONFIG_ENUM_VALUE(LevelUpRewardType, GoReward),
      GAME_CONFIG_ENUM_VALUE(LevelUpRewardType, DiceRegen),
      GAME_CONFIG_ENUM_VALUE(LevelUpRewardType, HeistReward),
      GAME_CONFIG_ENUM_VALUE(LevelUpRewardType, MaxShield),
      GAME_CONFIG_ENUM_VALUE(LevelUpRewardType, ColorTileReward),
      GAME_CONFIG_ENUM_VALUE(LevelUpRewardType, ChanceCardReward),
      GAME_CONFIG_ENUM_VALUE(LevelUpRewardType, ShutdownReward),
      GAME_CONFIG_ENUM_VALUE(LevelUpRewardType, BlueTileRentReward),
      GAME_CONFIG_ENUM_VALUE(LevelUpRewardType, DailyMoneyReward),
      GAME_CONFIG_ENUM_VALUE(LevelUpRewardType, CityReachDiceReward),
      GAME_CONFIG_ENUM_VALUE(LevelUpRewardType, DoubleBonus),
      GAME_CONFIG_ENUM_VALUE(LevelUpRewardType, UtilityReward),
      GAME_CONFIG_ENUM_VALUE(LevelUpRewardType, CommunityChestReward),
  };
};

// Positions in frameThemes, starting at 0: Third is 2 and picks the third row.
enum class LevelUpFrameType : int32_t {
  First = 0,
  Second = 1,
  Third = 2,
  Fourth = 3,
};

template <>
struct EnumTraits<LevelUpFrameType> {
  static constexpr std::string_view name = "LevelUpFrameType";
  static constexpr std::array values = {
      GAME_CONFIG_ENUM_VALUE(LevelUpFrameType, First),
      GAME_CONFIG_ENUM_VALUE(LevelUpFrameType, Second),
      GAME_CONFIG_ENUM_VALUE(LevelUpFrameType, Third),
      GAME_CONFIG_ENUM_VALUE(LevelUpFrameType, Fourth),
  };
};

struct LevelUpDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "LevelUpDataSO";

  struct LevelUpReward {
    // There is no value for none; a default reward is UnlockAutoRoll with amount 0.
    LevelUpRewardType rewardType = LevelUpRewardType::UnlockAutoRoll;
    int32_t amount = 0;
  };

  // One level.
  struct LevelUpData {
    int32_t xpNeeded = 0;           // XP at which the level is reached
    std::string afterUnlockSprite;  // sprite key of the unlocked card
    LevelUpReward mainReward;
    Reward sideReward;  // may be empty
    LevelUpFrameType frameType = LevelUpFrameType::First;
    bool isNewUpgrade = false;  // the main reward introduces something new
  };

  // Presentation of one main-reward type.
  struct LevelUpTypeTheme {
    // Repeats the row's own position in levelUpTypeThemes; the lookup goes by position, so
    // changing this value alone does not move the theme.
    LevelUpRewardType type = LevelUpRewardType::UnlockAutoRoll;
    std::string beforeUnlockSprite;
    std::string icon;
    std::string title;
    std::string description;
    bool isCash = false;
    bool isDice = false;
  };

  // Card frame art.
  struct FrameTheme {
    LevelUpFrameType type = LevelUpFrameType::First;
    std::string artPanelSprite;
    std::string rewardPanelSprite;
    std::string fadePanelSprite;
    std::string rewardPanelFadeSprite;
    std::string sideRewardSprite;
    std::string fadeSideRewardSprite;
  };

  std::vector<LevelUpData> levelUpDatas;            // ascending xpNeeded; at least two
  std::vector<LevelUpTypeTheme> levelUpTypeThemes;  // indexed by LevelUpRewardType
  std::vector<FrameTheme> frameThemes;              // indexed by LevelUpFrameType
  std::string firstTimeRentText;  // description of a rent-target reward on the first level
};

void ReadFields(ObjectReader& r, LevelUpDataSO& v);

}  // namespace game::config
