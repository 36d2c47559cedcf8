#pragma once
// The single-player token tournaments in the order they run: names, art, milestones, big rewards,
// durations and token values.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/RewardConfig.h"
#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct TournamentSingleDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "TournamentSingleDataSO";

  struct Theme {
    std::string Token3D;
    std::string Token2DSprite;
    std::string TournamentPanelBgSprite;
    std::string TournamentPanelMenuBgSprite;
    std::string TournamentPanelTopSprite;
    std::string TournamentPanelTitleSprite;
    std::string TournamentIconSprite;
    std::string TournamentIconBGSprite;
    std::string TournamentBigRewardBGSprite;
    std::string TournamentTileSprite;
  };

  struct MilestoneData {
    int32_t TokenRequired = 0;  // points after the previous milestone
    RewardList rewards;         // never empty; the first is shown
  };

  struct TournamentData {
    std::string Name;         // name in analytics
    std::string PersianName;  // display name
    Theme ThemeObjects;
    std::vector<MilestoneData> MilestoneDatas;
    RewardList BigReward;  // one cash, one dice and one pawn reward
    int32_t DurationHours = 0;
    int32_t PointPerToken = 0;  // before the multiplier
    int32_t TokenOnBoard = 0;
  };

  std::vector<TournamentData> Datas;
  std::string rewardPanelBigRewardHeader;
};

void ReadFields(ObjectReader& r, TournamentSingleDataSO& v);

}  // namespace game::config
