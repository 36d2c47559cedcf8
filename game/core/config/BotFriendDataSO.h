/*
 * Declares the data behind simulated friends as plain structs with zero defaults, plus the enum
 * that names what sets a trigger off. EnumTraits lists that enum's values by name, and ReadFields
 * fills the whole asset through an ObjectReader.
 */
#pragma once
// Simulated bot friends: when they are suggested or send requests, how invited bots answer, how
// their net worth starts and grows, and the invite milestones.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/config/EnumTraits.h"
#include "game/core/config/RewardConfig.h"
#include "game/core/config/ScriptableObject.h"

namespace game::config {

// A forward declaration is enough, since the reader is only passed by reference here.
class ObjectReader;

// The numbers are written out so that adding or moving an enumerator doesn't shift the others.
enum class BotFriendCondition : int32_t {
  CompleteTutorial = 0,
  ReachCity = 1,
  CollectCash = 2,
  OpenFriendPanel = 3,
  EnterDay = 4,
};

template <>
struct EnumTraits<BotFriendCondition> {
  static constexpr std::string_view name = "BotFriendCondition";
  // A new condition has to be added here as well as in the enum, or this table won't contain it.
  // The array takes its length from the list, so there is no count to update.
  static constexpr std::array values = {
      GAME_CONFIG_ENUM_VALUE(BotFriendCondition, CompleteTutorial),
      GAME_CONFIG_ENUM_VALUE(BotFriendCondition, ReachCity),
      GAME_CONFIG_ENUM_VALUE(BotFriendCondition, CollectCash),
      GAME_CONFIG_ENUM_VALUE(BotFriendCondition, OpenFriendPanel),
      GAME_CONFIG_ENUM_VALUE(BotFriendCondition, EnterDay),
  };
};

struct BotFriendDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "BotFriendDataSO";

  struct BotFriendTrigger {
    BotFriendCondition condition = BotFriendCondition::CompleteTutorial;
    int32_t conditionAmount = 0;  // threshold
    int32_t friendCount = 0;      // bots the trigger adds
  };

  struct BotInvitationInfo {
    int32_t minFriendCount = 0;
    // Because -1 means no limit, test for it before comparing; a plain count <= maxFriendCount
    // would reject every count from 0 up.
    int32_t maxFriendCount = 0;  // -1: no upper bound
    int32_t responseTimeInHour = 0;
    float successRate = 0;  // in [0, 1]
  };

  // The order of these entries matters, as it decides which part of the draw falls to which entry.
  struct BotUpgradeProgress {
    float chance = 0;  // share of a uniform draw, cumulative in order
    int32_t extraNetworth = 0;
  };

  struct InviteReward {
    int32_t inviteCount = 0;
    RewardList rewards;
  };

  std::vector<BotFriendTrigger> botFriendSuggestions;
  std::vector<BotFriendTrigger> botFriendRequests;
  std::vector<InviteReward> inviteRewards;
  std::vector<BotInvitationInfo> botInvitationInfos;
  // Left at the default of 0, a multiplier yields 0 whatever it is applied to, so both need a
  // value in the data.
  float botStartingNetworthMinMultiplier = 0;
  float botStartingNetworthMaxMultiplier = 0;
  std::vector<BotUpgradeProgress> botProgressionAfterUpgradeItems;
  int32_t botProgressionAfterUpgradeCount = 0;
  int32_t botProgressionLessThanThreeDaysCount = 0;
  int32_t botProgressionLessThanThreeDaysMinNetworth = 0;
  int32_t botProgressionLessThanThreeDaysMaxNetworth = 0;
  int32_t botProgressionAfterThreeDaysCount = 0;
  float botProgressionAfterThreeDaysMinMultiplier = 0;
  float botProgressionAfterThreeDaysMaxMultiplier = 0;
};

void ReadFields(ObjectReader& r, BotFriendDataSO& v);

}  // namespace game::config
