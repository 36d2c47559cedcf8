#pragma once
// The "CommunityChest" document: the co-operative chest's counters and the
// pending game.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "platform/json/Json.h"

namespace game {

struct CommunityChestJsonData {
  bool FinishedTutorial = false;
  // Chest-tile landings since the last opening, each counted with the dice
  // multiplier in force at the landing.
  int CommunityTilesCount = 0;
  // Cash of a game opened and not yet paid; 0 when none is pending.
  uint64_t CommunityChestReward = 0;
  // Local time from which the chest may be opened; the minimum date at first.
  engine::DateTime CommunityChestClaimTime;
  // Real friends picked in games and not yet reported, in pick order.
  std::vector<std::string> ChosenRealFriendsUserIds;
  // Session count of the last bot-chest roll; -1 = never.
  int BotCommunityChestLastSession = -1;
  // Step reached by the pending game; -1 when none is pending.
  int CommunityChestRewardIndex = -1;
  // False while a crown submission earned in a game is still owed.
  bool SentTournamentPremiumToken = true;
  // The pending game's step rewards went to the reward panel (which keeps
  // them until paid), so a recovery pays the cash alone.
  bool StepRewardsGranted = false;

  bool operator==(const CommunityChestJsonData&) const = default;
};

PLATFORM_JSON_RECORD(CommunityChestJsonData, FinishedTutorial, CommunityTilesCount,
                     CommunityChestReward, CommunityChestClaimTime, ChosenRealFriendsUserIds,
                     BotCommunityChestLastSession, CommunityChestRewardIndex,
                     SentTournamentPremiumToken, StepRewardsGranted)

}  // namespace game
