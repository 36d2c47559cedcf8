#pragma once
// The daily leaderboard tournaments: their names, art, milestones and big rewards, and the points
// and rank prizes they share.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/RewardConfig.h"
#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct TournamentLeaderboardDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "TournamentLeaderboardDataSO";

  struct Theme {
    std::string Token2DSprite;
    std::string TournamentIconSprite;
    std::string TournamentIconBGSprite;
    std::string TournamentPanelBgSprite;
    std::string TournamentPanelTopSprite;
    std::string TournamentPanelTitleSprite;
    std::string TournamentBigRewardBGSprite;
    std::string IconFillBarSprite;
  };

  struct MilestoneData {
    int32_t tokenRequired = 0;
    RewardList rewards;
  };

  struct TournamentData {
    std::string name;         // event name in analytics
    std::string persianName;  // shown to the player
    Theme ThemeObjects;
    RewardList bigReward;  // its first dice reward is paid
    std::vector<MilestoneData> milestoneData;
  };

  struct RankReward {
    std::string rank;  // label, not read
    RewardList rewards;
  };

  struct BaseTournamentData {
    int32_t pointPerShieldShutdown = 0;
    int32_t pointPerShutdown = 0;
    int32_t pointPerCoinHeist = 0;
    int32_t pointPerMoneyHeist = 0;
    int32_t pointPerDiamondHeist = 0;
    int32_t pointPerGoldHeist = 0;
    std::vector<RankReward> rankRewards;  // element i is the prize of rank i + 1
  };

  std::vector<TournamentData> tournamentData;  // the tournaments the slots cycle through
  BaseTournamentData baseTournamentData;
  std::string rewardPanelBigRewardHeader;
};

void ReadFields(ObjectReader& r, TournamentLeaderboardDataSO& v);

}  // namespace game::config
