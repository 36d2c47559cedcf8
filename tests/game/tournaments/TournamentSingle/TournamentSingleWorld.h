#pragma once
// The whole game offline in the third city with the single tournament
// running, and a tournament configuration of the test's own.

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/Board/BoardManager.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/Data/TournamentSingleJsonData.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/tournaments/TournamentSingle/TournamentSingleController.h"
#include "game/tournaments/TournamentSingle/TournamentSingleViewPanel.h"
#include "game/tournaments/TournamentSingle/TournamentSingleViewTop.h"
#include "tests/game/tournaments/TournamentWorld.h"
#include "tests/support/RewardPanelDriver.h"

namespace tournamenttest {

using SingleData = game::config::TournamentSingleDataSO;

// A tournament named `name` of milestones paying 10 dice each (the first
// milestone's first reward is what the views show).
inline SingleData::TournamentData SingleTournament(const std::string& name,
                                                   const std::vector<int>& milestones,
                                                   int pointPerToken, int durationHours = 10,
                                                   int tokenOnBoard = 3) {
  SingleData::TournamentData t;
  t.Name = name;
  t.PersianName = name;
  t.ThemeObjects.TournamentPanelTitleSprite = name + "/title";
  for (int required : milestones)
    t.MilestoneDatas.push_back({required, {game::config::Reward(game::config::DiceReward{10})}});
  t.BigReward = {game::config::Reward(game::config::CashReward{5000}),
                 game::config::Reward(game::config::DiceReward{300}),
                 game::config::Reward(game::config::PawnReward{game::config::PawnType::Dog})};
  t.DurationHours = durationHours;
  t.PointPerToken = pointPerToken;
  t.TokenOnBoard = tokenOnBoard;
  return t;
}

class SingleWorld : public TournamentWorld {
 protected:
  // Boots in the third city; with `tournaments`, they replace the shipped
  // cycle and the first of them starts afresh (ten hours from now unless
  // `expireIn` says otherwise).
  void BootSingle(std::vector<SingleData::TournamentData> tournaments = {},
                  engine::TimeSpan expireIn = engine::TimeSpan::FromHours(10),
                  std::function<void(platform::PlayerPrefs&)> more = {}) {
    Boot(
        [&more](platform::PlayerPrefs& p) {
          City(p, 2);
          if (more) more(p);
        },
        false);
    ASSERT_TRUE(single().TournamentIsRunning);
    if (tournaments.empty()) return;
    config_.Datas = std::move(tournaments);
    config_.rewardPanelBigRewardHeader = "big/header";
    single().DisableTournament();
    single()._model->DataSO = &config_;
    doc() = game::TournamentSingleJsonData{};
    doc().IsFirstTimeActivated = true;
    doc().ExpireTime = single()._model->Now() + expireIn;
    single().ActivateTournamentIfTriggered(false);
    Frame();
    recorder_->Clear();
  }
  // A few frames, for the analytics events to arrive.
  void Pump() {
    for (int i = 0; i < 3; ++i) Frame();
  }

  game::TournamentSingleController& single() {
    return *dynamic_cast<game::TournamentSingleController*>(hub()->tournamentSingleController);
  }
  game::TournamentSingleJsonData& doc() { return *single()._model->DataJson; }
  game::BoardManager& board() { return *dynamic_cast<game::BoardManager*>(hub()->boardManager); }
  game::RewardManager& Rewards() { return *testsupport::FindRewardPanel(); }
  std::vector<game::PendingRewardSet> SetsOf(const std::string& reason) {
    std::vector<game::PendingRewardSet> sets;
    for (const auto& set : data().GetPendingRewards().Sets)
      if (set.Reason == reason) sets.push_back(set);
    return sets;
  }
  // Collects every reward panel as it comes, until `done` holds.
  bool CollectUntil(const std::function<bool()>& done, double seconds = 30) {
    for (int frames = 0; frames < int(seconds * 60); ++frames) {
      game::RewardManager& rewards = Rewards();
      if (testsupport::PanelShown(rewards) && !testsupport::ShowPlaying(rewards) &&
          !testsupport::ClaimPlaying(rewards)) {
        // A pawn's reveal is skipped with its button.
        if (testsupport::ShownStyle(rewards) == game::RewardStyle::Pawn) {
          if (testsupport::SkipPawnButton(rewards)->interactable())
            testsupport::SkipPawnButton(rewards)->onClick.Invoke();
        } else if (testsupport::CollectInteractable(rewards)) {
          testsupport::TapCollect(rewards);
        }
      }
      if (done()) return true;
      Frame();
    }
    return false;
  }
  bool Settled() {
    return data().GetPendingRewards().Sets.empty() && !testsupport::RewardsShowing(Rewards()) &&
           hub()->rollBlockerCount == 0;
  }

  SingleData config_;
};

}  // namespace tournamenttest
