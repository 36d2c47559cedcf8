// The community chest's mini-game played in the window: the curtain, the
// scene over the board, the presses on the start button, the friend steps,
// the key, the step rewards, the reward screen and the way back, with the
// cash and the step rewards paid once.

#include <gtest/gtest.h>

#include <set>

#include "engine/ui/Button.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/GamePlay/Management/SceneController.h"
#include "game/social/CommunityChest/CommunityTransitionPanel.h"
#include "tests/game/social/CommunityChest/CommunityChestWorld.h"
#include "tests/support/KillChildPlay.h"
#include "tests/support/RewardPanelDriver.h"
#include "tests/support/VevivedivRecorder.h"

namespace chesttest {
namespace {

using game::CommunityChestSceneView;
using game::SceneType;

struct Outcome {
  int presses = 0;
  int stepReached = 0;
  uint64_t base = 0;
  uint64_t cashGained = 0;
  int diceGained = 0;
  int rewardPanels = 0;  // the reward panel showed (once per item shown)
  int helpers = 0;
  std::vector<std::vector<int>> draws;
};

class CommunityChestGameTest : public CommunityChestWorld {
 protected:
  game::RewardManager& panel() { return *testsupport::FindRewardPanel(); }
  bool RewardScreenShown() {
    return view() && view()->rewardManager && view()->rewardManager->IsShown();
  }

  // Opens the ready chest and presses until the reward screen, collecting
  // every reward panel on the way, then collects and returns to the board.
  Outcome Play() {
    Outcome out;
    const uint64_t money = data().GetTotalMoney();
    const int dice = data().GetTotalDice();
    chest().OpenCommunityChestPanel();
    out.base = chest().baseRewardAmount;
    EXPECT_TRUE(RunUntil([&] { return StartClickable(); }, 30)) << "the start button";
    testsupport::RewardPanelPlayer player;
    for (int guard = 0; guard < 20 && !RewardScreenShown(); ++guard) {
      Script("0 tap CommunityChestStartBtn\n");
      RunFor(0.1);
      ++out.presses;
      EXPECT_FALSE(StartClickable()) << "a press leaves the button unclickable";
      RunUntil(
          [&] {
            player.Frame(panel(), [&](char s) { out.rewardPanels += s == 'r'; });
            return StartClickable() || RewardScreenShown();
          },
          60);
      out.draws.push_back(view()->lastDraw);
    }
    out.stepReached = chest().multiplierIndex;
    out.helpers = int(chest().friendsWhoHelpedInScene.size());
    EXPECT_TRUE(RewardScreenShown());
    Script("0 tap CommunityChestCollectBtn\n");
    EXPECT_TRUE(RunUntil(
        [&] {
          return scenes().ActiveScene() == SceneType::Board && hub()->canRollAgain &&
                 chest().sceneView == nullptr;
        },
        30))
        << "back on the board";
    RunFor(2);
    out.cashGained = data().GetTotalMoney() - money;
    out.diceGained = data().GetTotalDice() - dice;
    return out;
  }

  void ExpectDrawsValid(const Outcome& out) {
    for (const auto& draw : out.draws) {
      EXPECT_GE(draw.size(), 15u);
      EXPECT_LE(draw.size(), 19u);
      for (std::size_t i = 1; i < draw.size(); ++i) EXPECT_NE(draw[i], draw[i - 1]);
    }
  }
};

// The tester's value 3: three friends, then a key; steps 1 to 3 pay their
// rewards once, the cash is the jackpot times step 3's multiplier.
TEST_F(CommunityChestGameTest, TesterValueThreeGivesThreeFriendsThenAKey) {
  StartGame();
  MakeReady(0, 5);
  data().SetTestCommunityChestProgress(3);
  const Outcome out = Play();
  EXPECT_EQ(out.presses, 4);
  EXPECT_EQ(out.stepReached, 3);
  EXPECT_EQ(out.helpers, 3);
  EXPECT_EQ(out.cashGained, out.base * uint64_t(chest()._model->GetMultiplier(3)));
  EXPECT_GE(out.rewardPanels, 1);
  EXPECT_EQ(out.diceGained, 20 + 50);  // steps 1 and 3; step 0's dice are not paid
  ExpectDrawsValid(out);
  EXPECT_EQ(doc().CommunityChestReward, 0u);
  EXPECT_EQ(doc().CommunityChestRewardIndex, -1);
  EXPECT_TRUE(doc().SentTournamentPremiumToken);
  EXPECT_EQ(doc().CommunityTilesCount, 0);
  EXPECT_GT(doc().CommunityChestClaimTime, data().Clock().Now());
  EXPECT_TRUE(data().GetPendingRewards().Sets.empty());
}

TEST_F(CommunityChestGameTest, AKeyOnTheFirstPressPaysTheJackpotAlone) {
  StartGame();
  MakeReady(0, 3);
  data().SetTestCommunityChestProgress(0);
  const Outcome out = Play();
  EXPECT_EQ(out.presses, 1);
  EXPECT_EQ(out.stepReached, 0);
  EXPECT_EQ(out.helpers, 0);
  EXPECT_EQ(out.cashGained, out.base);
  EXPECT_EQ(out.rewardPanels, 0);
  EXPECT_EQ(out.diceGained, 0);
}

// With no scene to switch to, the opened chest puts its curtain away and gives
// the board its turn back instead of leaving the curtain on screen.
TEST_F(CommunityChestGameTest, ARefusedSceneLoadClosesTheCurtainAndGivesTheTurnBack) {
  StartGame();
  MakeReady(3, 3);
  game::ISceneController* scenes = hub()->sceneController;
  hub()->sceneController = nullptr;
  chest().OpenCommunityChestPanel();
  EXPECT_FALSE(hub()->canRollAgain) << "the board holds while the chest opens";
  bool curtainShown = false;
  EXPECT_TRUE(RunUntil(
      [&] {
        curtainShown = curtainShown || chest().transitionPanel->IsShown();
        return curtainShown && !chest().transitionPanel->IsShown() && hub()->canRollAgain;
      },
      10));
  EXPECT_TRUE(curtainShown);
  EXPECT_EQ(view(), nullptr) << "no mini-game scene";
  hub()->sceneController = scenes;
}

// Nine friends and no key: every press finds a friend up to the last step. A
// friend found turns into a key, so the draws are steered onto friends to keep
// the outcome independent of the random source.
TEST_F(CommunityChestGameTest, NineFriendsPlayToTheLastStep) {
  StartGame();
  MakeReady(9, 0);
  const int last = chest()._model->StepCount() - 1;
  data().SetTestCommunityChestProgress(last);
  const Outcome out = Play();
  EXPECT_EQ(out.presses, last);
  EXPECT_EQ(out.stepReached, last);
  EXPECT_EQ(out.cashGained, out.base * uint64_t(chest()._model->GetMultiplier(last)));
  EXPECT_GE(out.rewardPanels, 1);
  ExpectDrawsValid(out);
  // The real helpers wait for their report (no backend here).
  EXPECT_EQ(int(doc().ChosenRealFriendsUserIds.size()), last);
}

TEST_F(CommunityChestGameTest, TheGamesAnalyticsCountTheFriendsAndNeverNameTheirIds) {
  testsupport::VevivedivRecorder sdk;
  StartGame();
  MakeReady(3, 2);
  data().SetTestCommunityChestProgress(2);
  const Outcome out = Play();
  ASSERT_EQ(out.stepReached, 2);
  for (const auto& e : sdk.Events()) {
    const std::string all = e.dto.Name + e.dto.Body + e.dto.Extras;
    EXPECT_EQ(all.find("real-"), std::string::npos) << e.dto.Name << ": " << all;
  }
  const auto enter = sdk.Body("CommunityChest/Enter")["Body"];
  EXPECT_EQ(enter["StartingFriendsCount"], 5);
  EXPECT_EQ(enter["ListOfFriends"]["RealFriends"], 3);
  EXPECT_EQ(enter["ListOfFriends"]["BotFriends"], 2);
  const auto exit = sdk.Body("CommunityChest/Exit")["Body"];
  EXPECT_EQ(exit["FriendsWhoHelped"], 2) << "two friend steps";
  EXPECT_EQ(int(exit["Helpers"]["RealFriends"]) + int(exit["Helpers"]["BotFriends"]), 2);
}

TEST_F(CommunityChestGameTest, AQuitWithTheGameOpenUnloadsTheBoardAndTheChestsScene) {
  StartGame();
  MakeReady();
  chest().OpenCommunityChestPanel();
  ASSERT_TRUE(RunUntil([&] { return StartClickable(); }, 30));
  const std::shared_ptr<game::CommunityChestJsonData> saved = data().CommunityChestJson;
  ASSERT_TRUE(saved);
  // As the process ends: every scene goes, the board's before the chest's.
  engine().scenes().UnloadEverything();
  EXPECT_NE(saved->CommunityChestReward, 0u) << "the open game waits for the next start";
}

TEST_F(CommunityChestGameTest, TheLastStepWithoutStepRewardsPaysTheCashAlone) {
  StartGame();
  auto& so = const_cast<game::config::CommunityChestDataSO&>(*chest()._model->DataSO);
  for (auto& step : so.stepsData) step.rewards.clear();
  MakeReady(0, 9);
  data().SetTestCommunityChestProgress(100);
  const Outcome out = Play();
  const int last = chest()._model->StepCount() - 1;
  EXPECT_EQ(out.stepReached, last);
  EXPECT_EQ(out.rewardPanels, 0);
  EXPECT_EQ(out.cashGained, out.base * uint64_t(chest()._model->GetMultiplier(last)));
}

TEST(CommunityChestStartButton, APointerUpAfterAPressChangesNothing) {
  game::CommunityChestSceneStartButton button;
  int presses = 0;
  button.onPress = [&] { ++presses; };
  button.PointerDown();
  EXPECT_EQ(presses, 0) << "not clickable before its login";
  button.SetIdleUp();
  button.PointerDown();
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(button.isPressed);
  EXPECT_FALSE(button.clickable);
  button.PointerUp();
  EXPECT_TRUE(button.isPressed);
  EXPECT_FALSE(button.clickable);
  button.PointerDown();
  EXPECT_EQ(presses, 1);
  button.SetEnable(true);
  EXPECT_TRUE(button.clickable);
  EXPECT_FALSE(button.isPressed);
}

TEST(CommunityChestDraw, HighlightsSlowDownAndAFriendStepWaitsForTheBar) {
  EXPECT_DOUBLE_EQ(CommunityChestSceneView::HighlightDelay(0, 15), 0.08);
  EXPECT_DOUBLE_EQ(CommunityChestSceneView::HighlightDelay(14, 15), 0.3);
  EXPECT_LT(CommunityChestSceneView::HighlightDelay(5, 15),
            CommunityChestSceneView::HighlightDelay(6, 15));
  EXPECT_DOUBLE_EQ(CommunityChestSceneView::BarWait(3), 0.5);
}

}  // namespace
}  // namespace chesttest
