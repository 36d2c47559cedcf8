/*
 * Turns enum values into log text by using the value as an index into a fixed table, and falls
 * back to the number itself when the value lies past the end. The order of the strings is
 * therefore the contract: each must stand at the position of its enum value. The tables take their
 * length from the counts in the header, so a new value needs both a larger count and a string.
 */
#include "game/ui/Sound/SoundTypeNames.h"

#include <array>

namespace game {
namespace {

// clang-format off
constexpr std::array<const char*, kSoundTypeCount> kSoundNames = {
    "General_CloseBtn",
    "General_CollectBtn",
    "Heist_Silver",
    "Heist_Money",
    "Heist_Ring",
    "Heist_Tiers",
    "Heist_MegaHeist",
    "Heist_MegaHeist2",
    "Heist_Win",
    "Heist_WinRing",
    "Shutdown_ShieldAttack",
    "Shutdown_Successful",
    "MoneyParticle_SpreadingMoneyBoard",
    "MoneyParticle_SpreadingMoneySceneSmall",
    "MoneyParticle_SpreadingMoneySceneBig",
    "Dice_FromShield",
    "Dice_Reward",
    "Dice_Rolling",
    "LevelUp_CardReward",
    "LevelUp_Part1",
    "LevelUp_Part2",
    "LevelUp_RevealingNextReward",
    "Board_RentReward",
    "Board_RevealingChanceCard",
    "Board_Shield",
    "Board_Tiles",
    "Board_LoseMoney",
    "Jail_Rolling",
    "Jail_SuccessRolling",
    "Jail_AfterSuccessRolling",
    "Jail_Exit",
    "Jail_Whistle",
    "Menu_ShieldTopBar",
    "Menu_CountingMoney",
    "Build_UpgradeCard",
    "Build_NavigatingTo",
    "Change_Multiplier",
    "Change_Multiplier_Max",
    "Tournament_Board_Landing",
    "Tournament_Milestone",
    "Tournament_Milestone2",
    "Tournament_MilestoneFill",
    "Tournament_Rewardbar_1x",
    "Tournament_Rewardbar_2x3x",
    "Tournament_Rewardbar_5x",
    "Tournament_Rewardbar_10x20x",
    "RewardPanel_Box_Open",
    "RewardPanel_Box_Pop",
    "RewardPanel_FireBalls",
    "Album_OpenPack",
    "Album_MoveUpCard",
    "Album_RevealingCard",
    "Album_DesapearingNewCard",
    "Album_MoveCardToChest",
    "RewardPanel_Chest_Open",
    "RewardPanel_Chest_Open_Pop",
    "RewardPanel_Chest_Pop",
    "General_OpenPop",
    "Roll_Matched",
    "CashGrab_Grabed_GoldCash",
    "CashGrab_Grabed_Cash",
    "CashGrab_Intro",
    "ColorWheel_Open",
    "ColorWheel_ClickOnBtn",
    "ColorWheel_Spin",
    "ColorWheel_Reward",
    "HouseToken_Landing",
    "LevelUp_Door_SFX",
    "LevelUp_Intro",
    "LevelUp_NextLevel",
    "LevelUp_Unlock_New_Card",
    "LevelUp_Unlock_Pop_New_Card",
    "LevelUp_Scissor",
    "specialJump_StartJump",
    "specialJump_StartFall",
    "specialJump_EndJumpAndFall",
    "throwRentIconSfx",
    "CommunityChest_Intro",
    "CommunityChest_Outro",
    "CommunityChest_ChestLanding",
    "CommunityChest_PlayerPlacement",
    "CommunityChest_StartButton",
    "CommunityChest_PlayerChoice",
    "CommunityChest_PlayerGoingUp",
    "CommunityChest_MoneyAddition",
    "CommunityChest_keyLanding",
    "CommunityChest_ChestUnlock",
};
// The value 3 gives "Heist_Scene". A string too many does not compile, but one too few leaves a
// null pointer at the end, which must not reach std::string.
constexpr std::array<const char*, kMusicTypeCount> kMusicNames = {
    "Main_Scene",
    "MegaHeist_Loading",
    "Heist_Loading",
    "Heist_Scene",
    "Heist_Winnig",
    "Shutdown_Loading",
    "Shutdown_Scene",
    "Build_CompleteTown",
    "CommunityChest",
};
// clang-format on

}  // namespace

std::string SoundTypeName(SoundType type) {
  // A negative value turns into a huge unsigned number here, so the single upper bound test
  // rejects it too.
  const auto i = static_cast<std::size_t>(type);
  // The fallback converts the enum again as int, so -1 shows as "-1" and not as the huge index.
  // With 87 names, 86 is the last value that has one and 87 shows as "87".
  return i < kSoundNames.size() ? kSoundNames[i] : std::to_string(static_cast<int>(type));
}

std::string MusicTypeName(MusicType type) {
  const auto i = static_cast<std::size_t>(type);
  // The last name belongs to 8; a value of 9 shows as "9".
  return i < kMusicNames.size() ? kMusicNames[i] : std::to_string(static_cast<int>(type));
}

}  // namespace game
