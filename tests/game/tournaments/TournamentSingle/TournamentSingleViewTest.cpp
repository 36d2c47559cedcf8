// The single tournament's top bar and panel: the count reads the required
// points first, the bar fills by a float division and empties after a
// milestone before the caller goes on, and both views show the milestone's
// reward by the same table.

#include <gtest/gtest.h>

#include "game/rewards/RewardPanel/SpriteKey.h"
#include "tests/game/tournaments/TournamentSingle/TournamentSingleWorld.h"

namespace tournamenttest {
namespace {

using game::config::RewardItems;

class SingleViewTest : public SingleWorld {
 protected:
  game::TournamentSingleViewTop& top() { return *single()._viewTop; }
  float Fill() { return top().milestoneProgressBarAmount->fillAmount; }
};

TEST_F(SingleViewTest, TheBarFillsToTheShareOfTheMilestoneAndEmptiesBeforeGoingOn) {
  BootSingle({SingleTournament("Bar", {100, 200}, 5)});
  game::TournamentSingleViewTop& bar = top();
  const game::config::TournamentSingleDataSO::Theme theme;
  bar.SetProgressPanel(theme, RewardItems::Dice, "10", 35, 100);
  Frame();
  EXPECT_EQ(bar.tournamentAmountText->text(), "100/35");
  EXPECT_FLOAT_EQ(Fill(), 0.35f);

  // The rest of the milestone: the bar reaches 1, then drops to 0 before doAfter.
  float highest = 0;
  float atDoAfter = -1;
  bar.UpdateProgressBar(65, 35, 100, RewardItems::Dice, "10", [&] { atDoAfter = Fill(); });
  EXPECT_EQ(bar.tournamentAmountText->text(), "100/100");
  ASSERT_TRUE(RunUntil(
      [&] {
        highest = std::max(highest, Fill());
        return atDoAfter >= 0;
      },
      5));
  EXPECT_FLOAT_EQ(highest, 1.0f);
  EXPECT_FLOAT_EQ(atDoAfter, 0.0f);

  // Short of the milestone: doAfter runs with the bar at its new share.
  atDoAfter = -1;
  bar.UpdateProgressBar(20, 10, 100, RewardItems::Dice, "10", [&] { atDoAfter = Fill(); });
  ASSERT_TRUE(RunUntil([&] { return atDoAfter >= 0; }, 5));
  EXPECT_FLOAT_EQ(atDoAfter, 0.3f);
}

TEST_F(SingleViewTest, BothViewsShowTheMilestoneRewardByOneTable) {
  BootSingle({SingleTournament("Rewards", {100}, 5)});
  game::TournamentSingleViewTop& bar = top();
  game::TournamentSingleViewPanel& panel = *single()._viewPanel;
  struct Case {
    RewardItems kind;
    const char* text;
    bool cash, dice, megaHeist, album, amount;
  };
  for (const Case& c :
       std::vector<Case>{{RewardItems::Dice, "25", false, true, false, false, true},
                         {RewardItems::Money, "5K", true, false, false, false, true},
                         {RewardItems::PowerUp, "15 دقیقه", false, false, true, false, true},
                         {RewardItems::Album, "2", false, false, false, true, false}}) {
    SCOPED_TRACE(c.text);
    bar.SetMilestoneReward(c.kind, c.text);
    panel.SetMilestoneReward(c.kind, c.text);
    EXPECT_EQ(bar.cashRewardGameobject->activeSelf(), c.cash);
    EXPECT_EQ(bar.diceRewardGameobject->activeSelf(), c.dice);
    EXPECT_EQ(bar.megaHeistRewardGameobject->activeSelf(), c.megaHeist);
    EXPECT_EQ(bar.albumRewardGameobject->activeSelf(), c.album);
    EXPECT_EQ(bar.rewardAmountBG->activeSelf(), c.amount);
    EXPECT_EQ(panel.diceRewardGameobject->activeSelf(), c.dice);
    EXPECT_EQ(panel.albumRewardGameobject->activeSelf(), c.album);
    EXPECT_EQ(panel.bgTextRewardObject->activeSelf(), c.amount);
    if (c.amount) {
      EXPECT_EQ(bar.prizeAmountText->text(), c.text);
    }
  }
  // Album type 2 shows the third album picture; the panel's amount is emptied.
  EXPECT_EQ(game::SpriteKeyOf(bar.albumImage), bar.albumSprites[2]);
  EXPECT_EQ(game::SpriteKeyOf(panel.albumPackImage), panel.albumSprites[2]);
  EXPECT_EQ(panel.tournamenRewardAmountText->text(), "");
  EXPECT_EQ(bar.prizeAmountText->text(), "15 دقیقه") << "the top bar keeps its amount";
}

TEST_F(SingleViewTest, APawnOfTheMilestonesShowsInThePanelAndNoneHidesIt) {
  auto withPawn = SingleTournament("Pawn", {100, 200}, 5);
  withPawn.MilestoneDatas[1].rewards.push_back(
      game::config::Reward(game::config::PawnReward{game::config::PawnType::Penguin}));
  BootSingle({withPawn});
  single()._viewTop->iconButton->onClick.Invoke();
  game::TournamentSingleViewPanel& panel = *single()._viewPanel;
  ASSERT_TRUE(panel.IsShown());
  EXPECT_TRUE(panel.pawnTournamentGameobject->activeSelf());
  EXPECT_FALSE(panel.descriptionText->text().empty());
  panel.ClosePanel();
  RunFor(1);

  config_.Datas[0].MilestoneDatas[1].rewards.pop_back();
  single()._viewTop->iconButton->onClick.Invoke();
  EXPECT_FALSE(panel.pawnTournamentGameobject->activeSelf());
}

}  // namespace
}  // namespace tournamenttest
