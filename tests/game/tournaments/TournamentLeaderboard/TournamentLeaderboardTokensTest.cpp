// The daily tournament's scoring in the whole game: raids' tokens fill the
// entry bar (its overflow going on to the milestones), then the milestones,
// whose rewards are committed with the earning and paid once; every award
// holds the roll once and releases it once, whichever path it takes.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

#include "game/core/Features/City/HeistItemType.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardAward.h"
#include "tests/game/tournaments/TournamentWorld.h"
#include "tests/support/RewardPanelDriver.h"

namespace tournamenttest {
namespace {

using game::HeistItemType;

// Boots the whole game with a daily tournament running, writes a chosen tournament state straight
// into the saved document, and then awards tokens, either through ApplyTokens on the model or
// through the controller's GetToken. After an award the tests check three things: the document,
// the pending reward sets, and the count of roll holds, which has to come back to its earlier
// value. The reward panels wait for a tap, so CollectUntil plays the player frame by frame until a
// condition holds. SetState has to come before the award, because it overwrites the progress and
// the score.
class TournamentTokensTest : public TournamentWorld {
 protected:
  void BootRunning() {
    // City 3 is what makes a slot run here; the last test boots with 2 and finds no tournament
    // running.
    Boot([](platform::PlayerPrefs& p) { City(p, 3); });
    ASSERT_TRUE(controller().TournamentIsRunning);
  }
  // The running tournament's milestones (the shipped asset's).
  const std::vector<game::config::TournamentLeaderboardDataSO::MilestoneData>& Milestones() {
    return controller()._model->RunningTournament().milestoneData;
  }
  // Overwrites every progress field the awards touch, so a case inherits nothing from the one
  // before. The total starts at 100 rather than 0, which lets a test tell points added to the
  // score from points left on the bar.
  void SetState(bool entered, int milestone, int onBar, bool finished = false) {
    doc().EnteredTournament = entered;
    doc().CurrentMilestone = milestone;
    doc().CurrentToken = onBar;
    doc().FinishedMilestones = finished;
    doc().TotalToken = 100;
  }
  // Returns copies, so a test can still inspect the sets after collecting has emptied the pending
  // list.
  std::vector<game::PendingRewardSet> SetsOf(const std::string& reason) {
    std::vector<game::PendingRewardSet> sets;
    for (const auto& set : data().GetPendingRewards().Sets)
      if (set.Reason == reason) sets.push_back(set);
    return sets;
  }
  game::RewardManager& Rewards() { return *testsupport::FindRewardPanel(); }
  // Collects every reward panel as it comes, until `done` holds.
  bool CollectUntil(const std::function<bool()>& done, double seconds = 30) {
    // The limit counts game frames at 60 to the second, so the default of 30 seconds allows 1800
    // frames before the wait gives up with false.
    for (int frames = 0; frames < int(seconds * 60); ++frames) {
      game::RewardManager& rewards = Rewards();
      // Taps only when the panel is up, neither its show nor its claim animation is playing, and
      // the button accepts input. A panel already being claimed is therefore not tapped again on
      // the following frames.
      if (testsupport::PanelShown(rewards) && !testsupport::ShowPlaying(rewards) &&
          !testsupport::ClaimPlaying(rewards) && testsupport::CollectInteractable(rewards))
        testsupport::TapCollect(rewards);
      // Checked after the tap and before the next frame, so a condition that already holds returns
      // without advancing the game. It also runs once per frame, which lets a caller sample
      // animations inside it.
      if (done()) return true;
      Frame();
    }
    return false;
  }
};

// The steps of an award on the shipped milestones (10, 20, 35, ...).
TEST_F(TournamentTokensTest, TokensFillTheEntryBarThenTheMilestones) {
  BootRunning();
  game::TournamentLeaderboardModel& model = *controller()._model;
  const int last = int(Milestones().size()) - 1;
  const int lastRequired = Milestones().back().tokenRequired;
  struct Case {
    const char* name;
    bool entered;
    int milestone, onBar;
    bool finished;
    int amount;
    // After the award.
    bool enteredAfter;
    int milestoneAfter, onBarAfter;
    int completedFirst, completedLast;
    bool finishedAfter;
    std::vector<game::TokenAwardStep> steps;
  };
  // Each step reads entryBar, from, add, required, fills. For 30 tokens on a bar at 9 of 10: 1
  // fills the first milestone, 20 of the remaining 29 fill the second, and 9 stay on the bar of
  // 35. A completed index of -1 means no milestone was reached. On the last milestone the bar and
  // index stay where they were and only the finished flag changes, while the whole amount still
  // counts in the total.
  const std::vector<Case> cases = {
      {"bar 3 plus 6: 2 enter, 4 to the first milestone",
       false,
       0,
       3,
       false,
       6,
       true,
       0,
       4,
       -1,
       -1,
       false,
       {{true, 3, 2, 5, true}, {false, 0, 4, 10, false}}},
      {"bar 4 plus 1: the bar fills exactly, a step of 0 follows",
       false,
       0,
       4,
       false,
       1,
       true,
       0,
       0,
       -1,
       -1,
       false,
       {{true, 4, 1, 5, true}, {false, 0, 0, 10, false}}},
      {"bar 1 plus 2 stays locked",
       false,
       0,
       1,
       false,
       2,
       false,
       0,
       3,
       -1,
       -1,
       false,
       {{true, 1, 2, 5, false}}},
      {"two milestones at once",
       true,
       0,
       9,
       false,
       30,
       true,
       2,
       9,
       0,
       1,
       false,
       {{false, 9, 1, 10, true}, {false, 0, 20, 20, true}, {false, 0, 9, 35, false}}},
      {"a milestone filled exactly leaves an empty next bar",
       true,
       0,
       6,
       false,
       4,
       true,
       1,
       0,
       0,
       0,
       false,
       {{false, 6, 4, 10, true}}},
      {"the last milestone with tokens to spare",
       true,
       last,
       lastRequired - 1,
       false,
       10,
       true,
       last,
       lastRequired - 1,
       last,
       last,
       true,
       {{false, lastRequired - 1, 1, lastRequired, true}}},
      {"finished: the score alone",
       true,
       last,
       lastRequired - 1,
       true,
       10,
       true,
       last,
       lastRequired - 1,
       -1,
       -1,
       true,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetState(c.entered, c.milestone, c.onBar, c.finished);
    // Applied to the model directly, so these cases cover the arithmetic alone, without the
    // controller's roll hold or reward panels.
    const game::TokenAward award = game::ApplyTokens(model, c.amount);
    EXPECT_EQ(doc().TotalToken, 100 + c.amount);
    EXPECT_EQ(doc().EnteredTournament, c.enteredAfter);
    EXPECT_EQ(doc().CurrentMilestone, c.milestoneAfter);
    EXPECT_EQ(doc().CurrentToken, c.onBarAfter);
    EXPECT_EQ(doc().FinishedMilestones, c.finishedAfter);
    EXPECT_EQ(award.firstCompleted, c.completedFirst);
    EXPECT_EQ(award.lastCompleted, c.completedLast);
    // The award reports the finish only when it causes it; a tournament that was finished
    // beforehand gives false here although the document's flag stays true.
    EXPECT_EQ(award.finishedMilestones, c.finishedAfter && !c.finished);
    // Fatal on a mismatch, because the loop below indexes both lists by the expected size.
    ASSERT_EQ(award.steps.size(), c.steps.size());
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      EXPECT_EQ(award.steps[i].entryBar, c.steps[i].entryBar) << i;
      EXPECT_EQ(award.steps[i].from, c.steps[i].from) << i;
      EXPECT_EQ(award.steps[i].add, c.steps[i].add) << i;
      EXPECT_EQ(award.steps[i].required, c.steps[i].required) << i;
      EXPECT_EQ(award.steps[i].fills, c.steps[i].fills) << i;
    }
  }
}

TEST_F(TournamentTokensTest, PointsFollowTheRaidTimesTheMultiplier) {
  BootRunning();
  const auto& base = controller()._model->DataSO->baseTournamentData;
  struct Case {
    bool shutdown, shielded;
    HeistItemType item;
    bool mega;
    int points;
    const char* from;
  };
  // The shield matters only for a shutdown. An item value outside the handled kinds earns 0 points
  // and gets the bare label without an item part.
  for (const Case& c : std::vector<Case>{
           {true, true, HeistItemType::Silver, false, base.pointPerShieldShutdown,
            "Shutdown/Shield"},
           {true, false, HeistItemType::Silver, false, base.pointPerShutdown, "Shutdown/Hit"},
           {false, false, HeistItemType::Money, false, base.pointPerMoneyHeist, "Heist/Money"},
           {false, false, HeistItemType::Gold, true, base.pointPerGoldHeist, "MegaHeist/Gold"},
           {false, false, HeistItemType(7), false, 0, "Heist"},
       }) {
    const auto [points, from] = controller().TokenPoints(c.shutdown, c.shielded, c.item, c.mega);
    EXPECT_EQ(points, c.points) << c.from;
    EXPECT_EQ(from, c.from);
  }
  // A money heist at a multiplier of 3 gives 3 x its points.
  SetState(false, 0, 0);
  // The multiplier is applied inside GetToken; TokenPoints above returns the unmultiplied points.
  data().SetGameMultiplier(3);
  controller().GetToken(false, false, HeistItemType::Money, false);
  EXPECT_EQ(doc().TotalToken, 100 + 3 * base.pointPerMoneyHeist);
}

// One hold and one release on every path, a sentinel hold of another flow
// staying in place; the rewards owed are committed with the earning.
TEST_F(TournamentTokensTest, EveryAwardReleasesTheRollExactlyOnce) {
  BootRunning();
  const int last = int(Milestones().size()) - 1;
  const int lastRequired = Milestones().back().tokenRequired;
  struct Case {
    const char* name;
    bool entered;
    int milestone, onBar;
    bool finished;
    int multiplier;  // of a gold heist's 10 points
    int milestoneSets, bigSets;
  };
  // A multiplier of 0 marks the case that uses the 2-point shielded shutdown instead of a heist.
  // The others earn 10 points times the multiplier: from 3 on the entry bar, 2 fill it and 8 go to
  // the first milestone, short of its 10, so no set is owed. Two milestones reached at once still
  // make a single set, and the last milestone adds the big reward as a second one.
  const std::vector<Case> cases = {
      {"entry bar only", false, 0, 0, false, 0, 0, 0},
      {"entry overflow", false, 0, 3, false, 1, 0, 0},
      {"several milestones", true, 0, 9, false, 3, 1, 0},
      {"last milestone plus spare", true, last, lastRequired - 1, false, 1, 1, 1},
      {"finished", true, last, lastRequired - 1, true, 1, 0, 0},
  };
  game::GameManager& gm = *hub();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rewards left over from booting or an earlier case would be counted among this case's sets,
    // so they are collected first.
    ASSERT_TRUE(CollectUntil([&] { return data().GetPendingRewards().Sets.empty(); }));
    SetState(c.entered, c.milestone, c.onBar, c.finished);
    // With this hold in place, a release too many shows up as a count below the held value.
    gm.ForceStopRollDice();  // another flow's hold
    const int held = gm.rollBlockerCount;
    data().SetGameMultiplier(std::max(1, c.multiplier));
    if (c.multiplier == 0)
      controller().GetToken(true, true, HeistItemType::Silver, false);  // 2 points
    else
      controller().GetToken(false, false, HeistItemType::Gold, false);
    EXPECT_EQ(gm.rollBlockerCount, held + 1);
    // Committed at the earning, before any animation.
    EXPECT_EQ(int(SetsOf("TournamentLeaderboard/Milestone").size()), c.milestoneSets);
    EXPECT_EQ(int(SetsOf("TournamentLeaderboard/BigReward").size()), c.bigSets);
    // Waits for both the release and the payment, since either may come first.
    ASSERT_TRUE(CollectUntil(
        [&] { return gm.rollBlockerCount == held && data().GetPendingRewards().Sets.empty(); }));
    // Runs on after the release so that a late second one would still be caught.
    RunFor(3);
    EXPECT_EQ(gm.rollBlockerCount, held);
    gm.ContinueRollDice(false);
    EXPECT_EQ(gm.rollBlockerCount, 0);
  }
}

// The slot rolls over while the last milestone's two panels wait: the award
// still releases the roll once, and both rewards are paid.
TEST_F(TournamentTokensTest, ARolloverWhileTheLastMilestonesPanelsWaitReleasesTheRollOnce) {
  BootRunning();
  const int last = int(Milestones().size()) - 1;
  // One token short of the last milestone, so the heist completes it and owes both the milestone's
  // reward and the big one.
  SetState(true, last, Milestones().back().tokenRequired - 1);
  game::GameManager& gm = *hub();
  gm.ForceStopRollDice();  // another flow's hold
  const int held = gm.rollBlockerCount;
  const int dice = data().GetTotalDice();
  controller().GetToken(false, false, HeistItemType::Gold, false);
  ASSERT_EQ(data().GetPendingRewards().Sets.size(), 2u);
  // Puts the expiry one second in the past, so the slot counts as over when the tournament is
  // disabled and activated again while both sets are still uncollected.
  doc().ExpireTime = controller()._model->Now() - engine::TimeSpan::FromSeconds(1);
  controller().DisableTournament();
  controller().ActivateTournamentIfTriggered();
  // The earning had finished the milestones; a cleared flag shows that the document now belongs to
  // another slot.
  EXPECT_FALSE(doc().FinishedMilestones) << "a new slot";
  ASSERT_TRUE(CollectUntil(
      [&] { return gm.rollBlockerCount == held && data().GetPendingRewards().Sets.empty(); }));
  RunFor(3);
  EXPECT_EQ(gm.rollBlockerCount, held);
  EXPECT_GT(data().GetTotalDice(), dice);
}

TEST_F(TournamentTokensTest, SeveralMilestonesPayTheirSummedRewardsInOneBoxPanel) {
  BootRunning();
  // Milestones 0 (10 dice) and 1 (cash) at once, the summed first rewards in Box style.
  SetState(true, 0, 9);
  data().SetGameMultiplier(3);
  controller().GetToken(false, false, HeistItemType::Gold, false);
  const auto sets = SetsOf("TournamentLeaderboard/Milestone");
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].Style, int(game::RewardStyle::Box));
  // Moves past both milestones at the earning, before their panel is collected.
  EXPECT_EQ(controller().nextClaimableMilestoneIndex, 2);
  // Read after the earning and before collecting, so the difference of 10 shows that the dice are
  // paid by the collection and not when the set is committed.
  const int dice = data().GetTotalDice();
  ASSERT_TRUE(CollectUntil([&] { return data().GetPendingRewards().Sets.empty(); }));
  EXPECT_EQ(data().GetTotalDice() - dice, 10);
}

TEST_F(TournamentTokensTest, AMilestoneWithoutRewardsDoesNotHoldTheBoard) {
  BootRunning();
  // A configuration slip: no milestone has rewards.
  auto slip = *controller()._model->DataSO;
  for (auto& tournament : slip.tournamentData)
    for (auto& milestone : tournament.milestoneData) milestone.rewards.clear();
  controller()._model->DataSO = &slip;
  SetState(true, 0, 9);
  EXPECT_FALSE(controller().GetRewardTypeAndAmount().has_value());
  controller().GetToken(false, false, HeistItemType::Gold, false);
  EXPECT_TRUE(SetsOf("TournamentLeaderboard/Milestone").empty());
  // Progress does not depend on a reward: the milestone is passed even though no set was committed
  // for it.
  EXPECT_EQ(doc().CurrentMilestone, 1);
  // Nothing is tapped during this time, so the roll has to be released without any panel being
  // collected.
  RunFor(6);
  EXPECT_EQ(hub()->rollBlockerCount, 0);
  EXPECT_TRUE(hub()->canRollAgain);
}

TEST_F(TournamentTokensTest, FillingTheEntryBarOpensTheIconsLockAfterTheTokensAreSaved) {
  BootRunning();
  SetState(false, 0, 3);
  auto& icon = *controller()._viewIcon;
  ASSERT_TRUE(icon.lockBg->activeSelf());
  // From 3 of 5, two points fill the bar and the other two go on to the first milestone.
  controller().GetToken(true, false, HeistItemType::Silver, false);  // 4 points: the bar fills
  EXPECT_TRUE(doc().EnteredTournament) << "saved at the earning, before any animation";
  float smallest = 1, largestIcon = 1;
  bool shrankWhileShown = false;
  // The condition doubles as a sampler: on each frame until the roll is released it records the
  // lock's and the icon's scales, which the final state alone would not reveal.
  ASSERT_TRUE(CollectUntil([&] {
    const float scale = icon.lockBg->transform().localScale->x;
    // Counts the shrinking only while the lock is still active, so a scale changed after hiding it
    // would not pass.
    if (icon.lockBg->activeSelf() && scale < 1) shrankWhileShown = true;
    smallest = std::min(smallest, scale);
    largestIcon = std::max(largestIcon, icon.iconButton->gameObject().transform().localScale->x);
    return hub()->rollBlockerCount == 0;
  }));
  EXPECT_TRUE(shrankWhileShown) << "the lock shrinks away";
  EXPECT_LT(smallest, 0.5f);
  EXPECT_GT(largestIcon, 1.05f) << "the icon pops as its bar moves";
  EXPECT_FALSE(icon.lockBg->activeSelf());
  EXPECT_FLOAT_EQ(icon.lockBg->transform().localScale->x, 1.0f) << "ready for the next slot";
}

TEST_F(TournamentTokensTest, TokensAreIgnoredWhileNoSlotRuns) {
  Boot([](platform::PlayerPrefs& p) { City(p, 2); });
  ASSERT_FALSE(controller().TournamentIsRunning);
  controller().GetToken(true, false, HeistItemType::Silver, false);
  EXPECT_EQ(hub()->rollBlockerCount, 0);
  // SetState is not used here, so the score starts at 0 and not at 100.
  EXPECT_EQ(doc().TotalToken, 0);
}

}  // namespace
}  // namespace tournamenttest
