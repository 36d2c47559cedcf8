// The tournaments as a player of the fourth city meets them against the
// local backend: rolls steered onto the railroads play real raids by taps
// (a shutdown or a heist, as the board draws), their tokens enter the daily
// slot, fill its milestones and reach the backend signed; then a tap on each
// tournament's icon opens its panel with the standings the backend holds and
// the player's true rank.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/input/EventSystem.h"
#include "engine/input/InputScript.h"
#include "engine/ui/TapTarget.h"
#include "engine/ui/UiSystem.h"
#include "game/board/Board/DiceManager.h"
#include "game/city/Heist/HeistManager.h"
#include "game/city/Heist/HeistRewardManager.h"
#include "game/city/Shutdown/ShutdownManager.h"
#include "game/city/Shutdown/ShutdownRewardManager.h"
#include "game/city/Shutdown/ShutdownTargetScript.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/config/TournamentLeaderboardDataSO.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumView.h"
#include "game/ui/Panels/BasePanel.h"
#include "game/ui/Panels/PanelManager.h"
#include "game/ui/Transitions/TransitionPanelManager.h"
#include "tests/game/tournaments/TournamentPremium/PremiumWorld.h"
#include "tests/support/RewardPanelDriver.h"

namespace premiumtest {
namespace {

constexpr const char* kDailyPath = "/v0/leaderboards/daily";

class TournamentsPlayTest : public PremiumWorld {
 protected:
  // Taps reach the game through the UI and event systems, as in the window.
  void SetUp() override {
    PremiumWorld::SetUp();
    auto* ui = engine().Adopt(std::make_unique<engine::ui::UiSystem>(engine(), nullptr));
    engine().Adopt(std::make_unique<engine::EventSystem>(engine(), ui));
  }
  void TearDown() override {
    script_.reset();
    PremiumWorld::TearDown();
  }
  // Taps the named button now, as an input script's "tap" line does.
  void Tap(const std::string& name) {
    const double now = engine().clock().unscaledTime();
    auto parsed = engine::ParseInputScript(std::to_string(now) + " tap " + name + "\n");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    script_ = std::make_unique<engine::InputScriptPlayer>(engine(), parsed.events);
  }
  bool RollButtonLive() {
    return engine::ui::FindTapTarget(*engine().ui(), "BtnRollDice").has_value();
  }
  std::string OpenPanels() {
    std::string names;
    if (hub()->panelManager)
      for (game::BasePanel* p : hub()->panelManager->GetActivePanelList())
        names += p->PanelId + " ";
    return "open panels: " + names;
  }
  game::DiceManager& dice() { return *dynamic_cast<game::DiceManager*>(hub()->diceManager); }
  game::RewardManager& rewards() { return *testsupport::FindRewardPanel(); }
  bool BoardIdle() {
    return hub()->canRollAgain && hub()->rollBlockerCount == 0 && hub()->SceneNotChanging() &&
           !testsupport::RewardsShowing(rewards()) && !notice().IsShown();
  }
  // Rolls onto the next railroad (5 tiles from the start, then 10 a roll)
  // and plays the raid the board draws by taps, up to the award's end.
  void PlayRaid(bool* shutdown) {
    const int at = data().GetCharacterTileIndex();
    const int steps = ((5 - at) % 10 + 10) % 10 == 0 ? 10 : ((5 - at) % 10 + 10) % 10;
    dice().SetRollNumber1(steps == 10 ? 4 : steps / 2);
    dice().SetRollNumber2(steps == 10 ? 6 : steps - steps / 2);
    // The roll button takes the tap once nothing lies over it.
    ASSERT_TRUE(AwaitReal([&] { return RollButtonLive(); }, 30)) << OpenPanels();
    Tap("BtnRollDice");
    auto heist = [&] { return dynamic_cast<game::HeistManager*>(hub()->heistManager().Get()); };
    auto shut = [&] {
      return dynamic_cast<game::ShutdownManager*>(hub()->shutDownManager().Get());
    };
    ASSERT_TRUE(AwaitReal(
        [&] { return (heist() && heist()->EntranceDone()) || (shut() && shut()->TargetsShown()); },
        60));
    *shutdown = shut() != nullptr;
    if (*shutdown) {
      ASSERT_TRUE(
          AwaitReal([&] { return !game::UiManager::instance()->transitions->IsCovering(); }));
      Tap("ShutdownTarget" + std::to_string(shut()->createdTargets.at(0)->buildingIndex));
      ASSERT_TRUE(AwaitReal([&] {
        return shut()->shutdownRewardManager->IsShown() &&
               shut()->shutdownRewardManager->collectButton->interactable();
      }));
      Tap("ShutdownCollectBtn");
    } else {
      for (int box = 0; box < 12 && !heist()->won; ++box) {
        Tap("HeistBox" + std::to_string(box));
        ASSERT_TRUE(AwaitReal([&] { return script_->Finished(); }));
        RunFor(0.3);
      }
      ASSERT_TRUE(heist()->won);
      ASSERT_TRUE(AwaitReal([&] {
        return heist()->rewardManager->IsShown() &&
               heist()->rewardManager->collectBtn->interactable();
      }));
      Tap("HeistCollectBtn");
    }
    // Back on the board, the award and every reward panel it opened collected.
    ASSERT_TRUE(AwaitReal(
        [&] {
          if (testsupport::PanelShown(rewards()) && !testsupport::ShowPlaying(rewards()) &&
              !testsupport::ClaimPlaying(rewards()) && testsupport::CollectInteractable(rewards()))
            testsupport::TapCollect(rewards());
          return heist() == nullptr && shut() == nullptr && BoardIdle() &&
                 !data().Prefs().HasKey(game::TournamentLeaderboardController::kOwedTokenKey);
        },
        60));
  }
  void RunFor(double seconds) {
    const double until = engine().clock().unscaledTime() + seconds;
    AwaitReal([&] { return engine().clock().unscaledTime() >= until; });
  }

  std::unique_ptr<engine::InputScriptPlayer> script_;
};

TEST_F(TournamentsPlayTest, RaidsFromTheFourthCityReachTheBackendAndBothPanelsOpenByTap) {
  StartServers();
  // Milestones of 10 tokens paying 50 dice each, 10 points a raid.
  static game::config::TournamentLeaderboardDataSO tournament;
  Boot([](platform::PlayerPrefs& p) {
    Player()(p);
    p.SetInt("CustomDiceTest", 1);
    p.SetInt("TotalDice", 100);
    p.SetInt("SeeShutdownTutorial", 1);
  });
  ASSERT_TRUE(AwaitLogin());
  ASSERT_TRUE(AwaitReal([] { return !game::TournamentPremiumTimeManager::IsFetching(); }));
  // The contest's popup of its standings first.
  game::TournamentPremiumView& popup = *premium()._viewPanel;
  ASSERT_TRUE(AwaitReal([&] {
    if (notice().IsShown()) notice().ButtonOk->onClick.Invoke();
    if (popup.IsShown() && !popup.IsClosing()) popup.ClosePanel();
    return pdoc().SeenPopup && BoardIdle() && !popup.IsShown();
  }));
  tournament = *data().tournamentLeaderboardDataSO;
  auto& base = tournament.baseTournamentData;
  base.pointPerShutdown = base.pointPerShieldShutdown = base.pointPerCoinHeist =
      base.pointPerMoneyHeist = base.pointPerDiamondHeist = base.pointPerGoldHeist = 10;
  for (auto& t : tournament.tournamentData) {
    t.milestoneData.clear();
    for (int m = 0; m < 20; ++m)
      t.milestoneData.push_back({10, {game::config::Reward(game::config::DiceReward{50})}});
  }
  data().tournamentLeaderboardDataSO = &tournament;
  controller()._model->DataSO = &tournament;
  ASSERT_TRUE(controller().TournamentIsRunning);

  const int diceBefore = data().GetTotalDice();
  int shutdowns = 0, heists = 0;
  for (int raid = 0; raid < 3; ++raid) {
    bool shutdown = false;
    PlayRaid(&shutdown);
    if (HasFatalFailure()) return;
    ++(shutdown ? shutdowns : heists);
  }
  ASSERT_TRUE(AwaitQuiet());
  EXPECT_TRUE(doc().EnteredTournament);
  EXPECT_EQ(doc().TotalToken, 30) << "three raids of 10 tokens each, once";
  // 5 tokens enter, 25 complete two milestones of 10 and put 5 on the third.
  EXPECT_EQ(doc().CurrentMilestone, 2);
  EXPECT_EQ(doc().CurrentToken, 5);
  // Each roll costs a die (the multiplier is 1).
  EXPECT_EQ(data().GetTotalDice(), diceBefore - 3 + 100) << "each milestone's dice once";
  const auto posts = relay_->Posts(kDailyPath);
  ASSERT_FALSE(posts.empty());
  EXPECT_EQ(posts.back().value("tokenAmount", 0), 30) << "the whole score went out";
  EXPECT_EQ(posts.back().value("key", std::string()).size(), 64u) << "signed";
  EXPECT_GT(controller().onlineRank, 0) << "the backend took it";

  Tap("BtnTournamentLeaderboard");
  ASSERT_TRUE(AwaitReal([&] { return panel().IsShown() && !panel().IsClosing(); }));
  ASSERT_TRUE(AwaitQuiet());
  EXPECT_EQ(panel().view, game::TournamentLeaderboardViewPanel::View::Rank);
  const auto own = std::find_if(panel().shownRows.begin(), panel().shownRows.end(),
                                [](auto& r) { return r.IsPlayer; });
  ASSERT_NE(own, panel().shownRows.end());
  EXPECT_EQ(own->Score, 30) << "the backend's score of the player";
  EXPECT_EQ(panel().shownPlayerRank, controller().onlineRank) << "the true rank";
  EXPECT_GT(panel().shownRows.size(), 1u) << "the backend's bots are listed too";
  panel().exitButton->onClick.Invoke();
  ASSERT_TRUE(AwaitReal([&] { return !panel().IsShown(); }));

  premium().SendShopPurchaseCrownToken(45000);  // 3 crowns
  ASSERT_TRUE(AwaitQuiet());
  Tap("tournamentPremiumIcon");
  game::TournamentPremiumView& view = *premium()._viewPanel;
  ASSERT_TRUE(AwaitReal([&] { return view.IsShown() && !view.IsClosing(); }));
  ASSERT_TRUE(AwaitQuiet());
  EXPECT_TRUE(view.panel->activeSelf());
  const auto crowned = std::find_if(view.shownRows.begin(), view.shownRows.end(),
                                    [](auto& r) { return r.IsPlayer; });
  ASSERT_NE(crowned, view.shownRows.end());
  EXPECT_EQ(crowned->Score, BackendCrowns()) << "the backend's crowns of the player";
  EXPECT_EQ(crowned->Score, 3);
  EXPECT_GT(view.shownRows.size(), 1u);
  EXPECT_GT(view.shownPlayerRank, 0);
  RecordProperty("raids",
                 std::to_string(shutdowns) + " shutdowns, " + std::to_string(heists) + " heists");
}

}  // namespace
}  // namespace premiumtest
