// The community chest's rules: the claim times, the friends of the cells, the
// helpers of the draw, the bot chests, the landing and the recovery of a game
// cut short.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/social/CommunityChest/CommunityChestInBoard.h"
#include "game/social/CommunityChest/CommunityChestPanels.h"
#include "tests/game/social/CommunityChest/CommunityChestWorld.h"

namespace chesttest {
namespace {

using engine::DateTime;
using game::CommunityChestController;

DateTime At(int day, int hour, int minute = 0) {
  // 2026-12-07 is a Monday.
  return DateTime(2026, 12, 7 + day, hour, minute, 0);
}

TEST(CommunityChestClaimTime, NextIsTheFirstMomentAfterNowAtTheOldTimeOfDay) {
  const struct {
    DateTime claim, now, next;
  } cases[] = {
      {At(0, 10), At(3, 12), At(4, 10)},     // Monday 10:00 opened Thursday 12:00
      {At(0, 10), At(0, 10), At(1, 10)},     // opened at the claim time itself
      {At(0, 10), At(0, 9, 59), At(0, 10)},  // before it (never opens, but stays)
      {At(0, 10), At(1, 9, 59), At(1, 10)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CommunityChestController::NextClaimTime(c.claim, c.now).ToString(), c.next.ToString())
        << c.now.ToString();
  EXPECT_EQ(CommunityChestController::TutorialClaimTime(At(0, 14, 37)).ToString(),
            At(1, 14).ToString());
}

TEST(CommunityChestHelpers, SelectRandomKAndShuffle) {
  engine::Random rng(7);
  const std::vector<int> list = {1, 2, 3, 4};
  EXPECT_EQ(CommunityChestController::SelectRandomK(list, 4, rng), list);
  EXPECT_EQ(CommunityChestController::SelectRandomK(list, 9, rng), list);
  EXPECT_TRUE(CommunityChestController::SelectRandomK(list, 0, rng).empty());
  EXPECT_TRUE(CommunityChestController::SelectRandomK(list, -2, rng).empty());
  for (int round = 0; round < 20; ++round) {
    std::vector<int> two = CommunityChestController::SelectRandomK(list, 2, rng);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(two[0], two[1]);
    std::vector<int> shuffled = list;
    CommunityChestController::Shuffle(shuffled, rng);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, list);
  }
}

class CommunityChestRulesTest : public CommunityChestWorld {};

TEST_F(CommunityChestRulesTest, CellsTakeRealFriendsFirstThenBotsOrADrawnMix) {
  StartGame();
  const struct {
    int real, bots, minReal, maxReal, friends;
  } cases[] = {
      {8, 0, 8, 8, 8},   // eight real friends and a key
      {3, 2, 3, 3, 5},   // five friends and four keys
      {9, 0, 9, 9, 9},   // a is forced to 9: no key
      {14, 0, 9, 9, 9},  //
      {12, 3, 6, 9, 9},  // a drawn below 6 is raised to 6
  };
  for (const auto& c : cases) {
    SetFriends(c.real, c.bots);
    for (int round = 0; round < 30; ++round) {
      const auto cells = chest().GetCommunityChestSceneFriends();
      ASSERT_EQ(int(cells.size()), c.friends) << c.real << "/" << c.bots;
      const int real =
          int(std::count_if(cells.begin(), cells.end(), [](auto& f) { return f.isReal; }));
      EXPECT_GE(real, c.minReal) << c.real << "/" << c.bots;
      EXPECT_LE(real, c.maxReal) << c.real << "/" << c.bots;
      // Real friends come first.
      for (int i = 0; i < real; ++i) EXPECT_TRUE(cells[std::size_t(i)].isReal);
    }
  }
  // Eight real friends keep their saved order.
  SetFriends(8, 0);
  const auto cells = chest().GetCommunityChestSceneFriends();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(cells[std::size_t(i)].userId, "real-" + std::to_string(i));
}

TEST_F(CommunityChestRulesTest, LandingAddsTheMultiplierAndTheTutorialWaitsForALaterCity) {
  StartGame();
  SetFriends(0, 3);
  const uint64_t before = chest().TotalRewardSoFar();
  data().SetGameMultiplier(5);
  chest().EnteredCommunityChestTile();
  EXPECT_EQ(doc().CommunityTilesCount, 5);
  const uint64_t tile = (chest().TotalRewardSoFar() - before) / 5;
  EXPECT_GT(tile, 0u);
  // The first city only counts.
  EXPECT_FALSE(doc().FinishedTutorial);
  EXPECT_TRUE(hub()->canRollAgain);

  data().SetCityLevel(1);
  chest().EnteredCommunityChestTile();
  hub()->canRollAgain = false;  // the gate the landing keeps closed
  RunFor(1.5);
  EXPECT_FALSE(doc().FinishedTutorial);
  // Before the tap the open button is not there; the tutorial's tap finishes it.
  ASSERT_NE(chest().boardChest, nullptr);
  EXPECT_TRUE(bool(chest().boardChest->tutorialAction));
  chest().boardChest->OnChestTap();
  EXPECT_TRUE(doc().FinishedTutorial);
  EXPECT_TRUE(hub()->canRollAgain);
  const DateTime now = data().Clock().Now();
  EXPECT_EQ(doc().CommunityChestClaimTime.ToString(),
            CommunityChestController::TutorialClaimTime(now).ToString());
  EXPECT_FALSE(bool(chest().boardChest->tutorialAction));
}

TEST_F(CommunityChestRulesTest, NotEnoughFriendsPanelShowsTheCountAndTheFill) {
  StartGame();
  auto& panel = *chest()._viewNotEnoughFriendPanel;
  panel.SetPanel(7, 10, 1234567);
  EXPECT_EQ(panel.remainFriend->text(), "- 7 از 10 -");
  EXPECT_FLOAT_EQ(panel.friendFillImage->fillAmount, 0.7f);
  EXPECT_EQ(panel.reward->text(), "1234567");
  EXPECT_EQ(game::CommunityChestInBoard::AmountText(1234567), " 567,234,1 <sprite=0>");
}

TEST_F(CommunityChestRulesTest, BotChestsRollBySessions) {
  StartGame();
  auto& rows = const_cast<game::config::CommunityChestDataSO&>(*chest()._model->DataSO);
  rows.botCommunityChests = {{3, 1000, 3, 1.0f}};
  const auto entries = [&] {
    return friends()._model->DataJson->BotCommunityChestTimelines.size();
  };
  SetFriends(0, 2);
  doc().BotCommunityChestLastSession = -1;
  chest().CheckForBotCommunityChest();
  EXPECT_EQ(doc().BotCommunityChestLastSession, -1);
  SetFriends(0, 3);
  data().SetTotalSessionCount(10);
  const std::size_t start = entries();
  chest().CheckForBotCommunityChest();
  EXPECT_EQ(doc().BotCommunityChestLastSession, 10);
  EXPECT_EQ(entries(), start + 1);
  data().SetTotalSessionCount(12);
  chest().CheckForBotCommunityChest();
  EXPECT_EQ(doc().BotCommunityChestLastSession, 10);
  data().SetTotalSessionCount(13);
  chest().CheckForBotCommunityChest();
  EXPECT_EQ(doc().BotCommunityChestLastSession, 13);
  EXPECT_EQ(entries(), start + 2);
}

// A game cut short after two friend steps: its cash and the rewards of steps
// 1 and 2 (the game never pays step 0), or only the cash once the game had
// handed its step rewards to the reward panel.
TEST_F(CommunityChestRulesTest, RecoveryPaysTheCashAndOnlyTheStepRewardsNotYetHandedOver) {
  StartGame();
  for (bool handedOver : {false, true}) {
    MakeReady();
    doc().CommunityChestReward = 3000;
    doc().CommunityChestRewardIndex = 2;
    doc().StepRewardsGranted = handedOver;
    const std::size_t before = data().GetPendingRewards().Sets.size();
    chest().CheckIfExitedInScene();
    const auto sets = data().GetPendingRewards().Sets;
    ASSERT_EQ(sets.size(), before + 1);
    const game::PendingRewardSet& set = sets.back();
    EXPECT_EQ(set.Reason, CommunityChestController::kMissedReason);
    std::vector<std::string> kinds;
    for (const auto& item : set.Items) kinds.push_back(item.ItemType);
    const std::vector<std::string> expected =
        handedOver ? std::vector<std::string>{"Money"}
                   : std::vector<std::string>{"Money", "Dice", "AlbumPack"};
    EXPECT_EQ(kinds, expected) << handedOver;
    EXPECT_EQ(set.Items.front().CashAmount, 3000u);
    if (!handedOver) {
      EXPECT_EQ(set.Items[1].DiceAmount, 20);  // step 1, not step 0's 10
    }
    EXPECT_EQ(doc().CommunityChestReward, 0u);
    EXPECT_EQ(doc().CommunityChestRewardIndex, -1);
  }
}

TEST_F(CommunityChestRulesTest, ARecoveryRunsEvenWithTooFewFriends) {
  StartGame([](platform::PlayerPrefs&) {});
  MakeReady(0, 1);
  doc().CommunityChestReward = 500;
  doc().CommunityChestRewardIndex = 0;
  const std::size_t before = data().GetPendingRewards().Sets.size();
  chest().Initialize();
  EXPECT_EQ(data().GetPendingRewards().Sets.size(), before + 1);
  EXPECT_EQ(doc().CommunityChestReward, 0u);
}

TEST_F(CommunityChestRulesTest, ATapOpensThePanelThatFitsOrNothing) {
  StartGame();
  // Before the tutorial nothing opens.
  SetFriends(0, 3);
  chest().OpenCommunityChestPanel();
  EXPECT_FALSE(chest()._viewMainPanel->IsShown());
  MakeReady(0, 1);
  chest().OpenCommunityChestPanel();
  EXPECT_TRUE(chest()._viewNotEnoughFriendPanel->IsShown());
  chest()._viewNotEnoughFriendPanel->CompleteClose();
  MakeReady(0, 3);
  doc().CommunityChestClaimTime = data().Clock().Now().AddHours(2);
  chest().OpenCommunityChestPanel();
  EXPECT_TRUE(chest()._viewMainPanel->IsShown());
  EXPECT_EQ(chest()._viewMainPanel->reward->text(), std::to_string(chest().TotalRewardSoFar()));
  chest()._viewMainPanel->CompleteClose();
  // Without a connection the tap shows the notice and opens nothing.
  hub()->canRollAgain = true;
  bool answered = false, connected = true;
  chest().TapOpen([&](bool c) {
    answered = true;
    connected = c;
  });
  ASSERT_TRUE(RunUntil([&] { return answered; }, 30));
  EXPECT_FALSE(connected);
  EXPECT_FALSE(chest()._viewMainPanel->IsShown());
}

}  // namespace
}  // namespace chesttest

namespace chesttest {
namespace {

// The shipped configuration plays; one the mini-game cannot play disables the
// chest (logged) instead of failing, and so does a missing one.
TEST_F(CommunityChestRulesTest, AConfigurationTheGameCannotPlayDisablesTheChest) {
  StartGame();
  const game::config::CommunityChestDataSO& shipped = *data().CommunityChestDataSO;
  EXPECT_EQ(game::CommunityChestModel::Invalid(shipped), "");
  game::config::CommunityChestDataSO oneStep = shipped;
  oneStep.stepsData.resize(1);
  game::config::CommunityChestDataSO noCrowns = shipped;
  for (auto& step : noCrowns.stepsData) step.rewards.clear();
  game::config::CommunityChestDataSO noBots = shipped;
  noBots.botCommunityChests.clear();
  for (const auto* bad : {&oneStep, &noCrowns, &noBots})
    EXPECT_NE(game::CommunityChestModel::Invalid(*bad), "");

  const auto* kept = data().CommunityChestDataSO;
  data().CommunityChestDataSO = nullptr;
  game::CommunityChestModel missing(data());
  EXPECT_FALSE(missing.Enabled());
  data().CommunityChestDataSO = &noCrowns;
  game::CommunityChestModel unplayable(data());
  EXPECT_FALSE(unplayable.Enabled());
  data().CommunityChestDataSO = kept;
}

}  // namespace
}  // namespace chesttest
