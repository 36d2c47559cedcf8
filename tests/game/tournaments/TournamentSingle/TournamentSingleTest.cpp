// The single tournament in the whole game: tokens on the board, a landing's
// points through the milestones (their rewards committed with the points and
// paid once through the reward panel), the tournament's end by its last
// milestone or by time, the windows missed while the game was closed, and
// the placement rules of new tokens.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/board/TileAction/ChanceTileScript.h"
#include "game/board/TileAction/CommunityChestTileScript.h"
#include "game/board/TileAction/RailroadTileScript.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/tournaments/TournamentSingle/TournamentSingleAward.h"
#include "tests/game/tournaments/TournamentSingle/TournamentSingleWorld.h"
#include "tests/support/RewardPanelDriver.h"

namespace tournamenttest {
namespace {

using game::SingleAwardStep;

// A plain linear search; the list needs no order and an empty one gives false.
bool Holds(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Adds nothing to the shared world; the separate name only groups these tests.
class SingleTournamentTest : public SingleWorld {};

// The table calls ApplyPoints on the model directly, without a landing, so it checks the
// arithmetic apart from tokens, reward panels and roll holds.
TEST_F(SingleTournamentTest, PointsFillTheMilestonesTheLandingReaches) {
  struct Case {
    const char* name;
    std::vector<int> milestones;
    // The state before the landing: the index of the running milestone, the points already on its
    // bar, and the points to add.
    int milestone, onBar, points;
    // After the landing.
    int milestoneAfter, onBarAfter, first, last;
    // When this is true, the milestone stays at its last index with an empty bar, and the points
    // left over are dropped.
    bool completed;
    // One entry for each bar that is touched: where its fill starts and how much goes in. The adds
    // sum to the landing's points unless the tournament ends, as in the second case, where 10 +
    // 100 is 10 short of 120.
    std::vector<std::pair<int, int>> steps;  // from, add
  };
  // In the first case 10 points top up 40 to 50, 100 fill the second bar and 10 start the third,
  // so milestones 0 to 1 are completed and index 2 runs. A landing that completes none gives -1
  // for both first and last.
  const std::vector<Case> cases = {
      {"40 + 120 over 50/100/200: two milestones, 10 carried",
       {50, 100, 200},
       0,
       40,
       120,
       2,
       10,
       0,
       1,
       false,
       {{40, 10}, {0, 100}, {0, 10}}},
      {"40 + 120 over 50/100: the last milestone ends it, 10 dropped",
       {50, 100},
       0,
       40,
       120,
       1,
       0,
       0,
       1,
       true,
       {{40, 10}, {0, 100}}},
      {"below the milestone", {50, 100}, 0, 20, 10, 0, 30, -1, -1, false, {{20, 10}}},
      {"a milestone filled exactly leaves an empty next bar",
       {50, 100},
       0,
       40,
       10,
       1,
       0,
       0,
       0,
       false,
       {{40, 10}, {0, 0}}},
      {"from a later milestone", {50, 100, 200}, 1, 90, 15, 2, 5, 1, 1, false, {{90, 10}, {0, 5}}},
  };
  // The boot needs some tournament to run; each case below replaces it in place, which saves
  // booting the game again.
  BootSingle({SingleTournament("Table", {50}, 10)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    config_.Datas[0] = SingleTournament("Table", c.milestones, 10);
    // ApplyPoints writes its result into the document, so both values are set anew or a case would
    // start from what the previous one left.
    doc().CurrentMilestone = c.milestone;
    doc().CurrentToken = c.onBar;
    const game::SingleAward award = game::ApplyPoints(*single()._model, c.points);
    EXPECT_EQ(doc().CurrentMilestone, c.milestoneAfter);
    EXPECT_EQ(doc().CurrentToken, c.onBarAfter);
    EXPECT_EQ(award.firstCompleted, c.first);
    EXPECT_EQ(award.lastCompleted, c.last);
    EXPECT_EQ(award.completedTournament, c.completed);
    // An assertion and not an expectation, because the loop below indexes both lists by the
    // table's size.
    ASSERT_EQ(award.steps.size(), c.steps.size());
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      EXPECT_EQ(award.steps[i].from, c.steps[i].first) << "step " << i;
      EXPECT_EQ(award.steps[i].add, c.steps[i].second) << "step " << i;
    }
  }
}

TEST_F(SingleTournamentTest, TheModelDerivesItsValuesFromTheRunningMilestone) {
  BootSingle({SingleTournament("Derived", {50, 100, 200}, 10)});
  game::TournamentSingleModel& model = *single()._model;
  doc().CurrentMilestone = 2;
  doc().CurrentToken = 10;
  // Both completed milestones count, not only those below the current one less one.
  EXPECT_EQ(model.TotalTokensCollected(), 50 + 100 + 10);
  // 350 is the sum of all three milestones, 50 + 100 + 200; the 10 taken off are the points on the
  // current bar.
  EXPECT_EQ(model.TotalTokens(), 350 - 10);
  EXPECT_EQ(model.MilestoneTokenRequired(), 200);
  EXPECT_TRUE(model.IsLastMilestone());

  // The index is that of the last milestone filled once the received points are added. 40 + 120 =
  // 160 covers 50 + 100, giving 1. When the current bar is not filled the answer is the milestone
  // before it: 45 of 50 gives -1, and 99 of 100 at milestone 1 gives 0. 500 points, more than the
  // total of 350, give -1 as well.
  struct Claim {
    int milestone, onBar, receive, expected;
  };
  for (const Claim& c : std::vector<Claim>{
           {0, 40, 120, 1}, {0, 40, 5, -1 + 0}, {0, 0, 500, -1}, {1, 0, 99, 0}, {1, 0, 100, 1}}) {
    doc().CurrentMilestone = c.milestone;
    doc().CurrentToken = c.onBar;
    EXPECT_EQ(model.GetLastClaimableMilestoneIndex(c.receive), c.expected)
        << c.milestone << " " << c.onBar << " + " << c.receive;
  }
  // An index past the end is answered with 0 and a log line, so a caller gets a number and not a
  // failure.
  EXPECT_EQ(model.GetMilestoneTokenRequired(7), 0);
  EXPECT_TRUE(LogContains("Milestone index 7 is out of bounds."));

  // The index wraps when it is read and counts a round.
  doc().CurrentTournament = 1;
  // The list holds one tournament, so index 1 is past its end. The first read writes back 0 and
  // raises the round from 4 to 5; the second finds a valid index and must leave the round alone.
  doc().CurrentRound = 4;
  EXPECT_EQ(model.CurrentTournament(), 0);
  EXPECT_EQ(doc().CurrentRound, 5);
  EXPECT_EQ(model.CurrentTournament(), 0);
  EXPECT_EQ(doc().CurrentRound, 5);
}

TEST_F(SingleTournamentTest, ALandingOverTwoMilestonesPaysOneBoxPanelAndCarriesTheRest) {
  BootSingle({SingleTournament("Two", {50, 100, 200}, 40)});
  // The multiplier has to be set before the landing, which turns 40 points a token into 120. With
  // 40 on the bar that makes 160: 50 and 100 are filled and 10 are carried.
  data().SetGameMultiplier(3);
  doc().CurrentToken = 40;
  std::vector<int> raised;
  // The listener records each call, so a second raise of the event would show as a second entry in
  // the comparison at the end.
  single().OnTournamentRewardReceived.AddListener([&raised](int tile) { raised.push_back(tile); });
  const int pawnTile = board().PawnTileIndex();

  // No frame runs between this call and the checks below, so what they find was done inside the
  // call and did not wait for an animation or a panel.
  single().GetTokenAction();
  // Committed at the landing: the points and one set for both milestones.
  EXPECT_EQ(doc().CurrentMilestone, 2);
  EXPECT_EQ(doc().CurrentToken, 10);
  const auto sets = SetsOf("TournamentSingle/Milestone");
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].Style, int(game::RewardStyle::Box));
  ASSERT_EQ(sets[0].Items.size(), 1u);
  EXPECT_EQ(sets[0].Items[0].DiceAmount, 20) << "both milestones' dice, summed";
  // The landing takes one hold on the roll, however many milestones it completes; it is given back
  // once the rewards are collected.
  EXPECT_EQ(hub()->rollBlockerCount, 1);

  Pump();
  const auto pickup = recorder_->Body("Gameplay/Pickup/TSToken");
  EXPECT_EQ(pickup["PickupCount"], 120);
  EXPECT_EQ(pickup["Base"], 40);
  EXPECT_EQ(pickup["Multiplier"], 3);
  const auto update = recorder_->Body("LiveOps/SingleTournament/Two/Update")["Body"];
  EXPECT_EQ(update["CurrentTokens"], 10);
  EXPECT_EQ(update["Milestone"], 2);
  // 50 + 100 from the completed milestones and 10 on the current bar.
  EXPECT_EQ(update["TotalTokensCollected"], 160);

  // The wait includes the event itself, so the comparison below cannot run while the list is still
  // empty.
  ASSERT_TRUE(CollectUntil([&] { return Settled() && !raised.empty(); }));
  // Two more seconds give a late second event or release the time to show up.
  RunFor(2);
  EXPECT_EQ(hub()->rollBlockerCount, 0);
  EXPECT_EQ(raised, std::vector<int>{pawnTile}) << "the board's flow goes on once";
  EXPECT_EQ(doc().CurrentToken, 10);
}

// 40 + 120 points fill 50 and then 100, the last milestone, so one landing both pays the
// milestones and closes the tournament.
TEST_F(SingleTournamentTest, TheLastMilestoneEndsTheTournamentWithItsBigRewardAndStartsTheNext) {
  BootSingle(
      {SingleTournament("First", {50, 100}, 120), SingleTournament("Second", {30, 60}, 5, 7, 2)});
  doc().CurrentToken = 40;
  // Read before the landing, as the base for the sum checked after all panels are collected.
  const int dice = data().GetTotalDice();

  single().GetTokenAction();
  EXPECT_EQ(SetsOf("TournamentSingle/Milestone").size(), 1u);
  // The big reward is a set of its own beside the milestones' set, so two sets are pending after
  // this one landing.
  ASSERT_EQ(SetsOf("TournamentSingle/BigReward").size(), 1u);
  EXPECT_EQ(doc().CurrentTournament, 1);
  EXPECT_EQ(doc().CurrentMilestone, 0);
  EXPECT_EQ(doc().CurrentToken, 0) << "the spare 10 points stay with the ended tournament";
  // A tournament ended by its last milestone is followed at once: the next one's 7 hours count
  // from now, not from the time the first would have run out.
  EXPECT_EQ(doc().ExpireTime, single()._model->Now().AddHours(7));
  EXPECT_EQ(doc().TokenTilesIndex.size(), 2u);
  EXPECT_EQ(single().tokenCreatedObj.size(), 2u);
  Pump();
  EXPECT_EQ(recorder_->Body("LiveOps/SingleTournament/First/End")["Body"]["Milestone"], 1);
  EXPECT_EQ(recorder_->Body("LiveOps/SingleTournament/Second/Start")["Body"]["Round"], 0);
  // The landing that ends a tournament reports End in place of Update.
  EXPECT_EQ(recorder_->Count("LiveOps/SingleTournament/First/Update"), 0);

  ASSERT_TRUE(CollectUntil([&] { return Settled(); }))
      << data().GetPendingRewards().Sets.size() << " sets left, roll held "
      << hub()->rollBlockerCount << ", showing " << testsupport::RewardsShowing(Rewards());
  RunFor(2);
  // 20 dice are 10 for each of the two milestones, and 300 come with the big reward.
  EXPECT_EQ(data().GetTotalDice(), dice + 20 + 300);
  EXPECT_EQ(hub()->rollBlockerCount, 0);
}

// 60 points fill the milestone of 50 and leave a panel to collect, while the tournament has only
// three seconds to run.
TEST_F(SingleTournamentTest, ATimeOutWhileAMilestonePanelWaitsStillReleasesTheRollOnce) {
  BootSingle({SingleTournament("Late", {50, 100}, 60), SingleTournament("Next", {50}, 5)},
             engine::TimeSpan::FromSeconds(3));
  single().GetTokenAction();
  ASSERT_EQ(hub()->rollBlockerCount, 1);
  // The countdown ends with the panel still waiting.
  RunFor(5);
  // The change to the next tournament does not wait for the player to collect the panel.
  EXPECT_EQ(doc().CurrentTournament, 1);
  EXPECT_EQ(recorder_->Count("LiveOps/SingleTournament/Late/End"), 1);
  // The time-out neither adds a hold nor releases the one the waiting panel still needs.
  EXPECT_EQ(hub()->rollBlockerCount, 1);
  ASSERT_TRUE(CollectUntil([&] { return Settled(); }))
      << data().GetPendingRewards().Sets.size() << " sets, held " << hub()->rollBlockerCount
      << " showing " << testsupport::RewardsShowing(Rewards()) << " shown "
      << testsupport::PanelShown(Rewards());
  RunFor(2);
  EXPECT_EQ(hub()->rollBlockerCount, 0);
  EXPECT_TRUE(hub()->canRollAgain);
  // This line would be logged by a release with no hold left, so its absence shows that the
  // time-out and the panel did not both release the roll.
  EXPECT_FALSE(LogContains("ContinueRollDice without an outstanding hold"));
}

// Windows follow one another without a gap. The first tournament ends at its saved time, the
// second and third pass in the 96 hours after that, and the fourth window, the first tournament
// again, is running when the game returns.
TEST_F(SingleTournamentTest, TwoWindowsMissedWhileClosedSendOneEndTwoMissedAndOneStart) {
  BootSingle();
  const engine::DateTime firstEnd = doc().ExpireTime;
  const int tournaments = int(single()._model->DataSO->Datas.size());
  ASSERT_EQ(tournaments, 3) << "the shipped cycle of three 48-hour tournaments";
  Restart(
      engine::TimeSpan::FromHours(48 + 96 + 1), [](platform::PlayerPrefs& p) { City(p, 2); },
      false);
  ASSERT_TRUE(single().TournamentIsRunning);
  Pump();
  const auto names = recorder_->Names();
  // The tournament's name stands between prefix and suffix, so matching both ends counts a kind of
  // event across the whole cycle.
  auto count = [&names](const std::string& suffix) {
    return std::count_if(names.begin(), names.end(), [&suffix](const std::string& n) {
      return n.starts_with("LiveOps/SingleTournament/") && n.ends_with(suffix);
    });
  };
  EXPECT_EQ(count("/End"), 1);
  EXPECT_EQ(count("/Missed"), 2);
  EXPECT_EQ(count("/Start"), 1);
  // The schedule keeps to the first start; the cycle wrapped into round 1.
  EXPECT_EQ(doc().ExpireTime, firstEnd.AddHours(96 + 48));
  EXPECT_EQ(doc().CurrentTournament, 0);
  EXPECT_EQ(doc().CurrentRound, 1);
  // The duration is reported in seconds.
  EXPECT_EQ(
      recorder_->Named("LiveOps/SingleTournament/LuckyStars/Missed").at(0).body["Body"]["Duration"],
      48 * 3600);
}

TEST_F(SingleTournamentTest, ASavedEndFromLongAgoStartsTheNextTournamentNowAfterAFewReports) {
  BootSingle({SingleTournament("Old", {50}, 5, 1)});
  // The running tournament is stopped first, so that the activation below has to work from the
  // saved end.
  single().DisableTournament();
  // With windows of one hour, catching up from the earliest date would mean millions of steps; the
  // limit of 1000 bounds both the loop and the reports.
  doc().ExpireTime = engine::DateTime::MinValue();
  single().ActivateTournamentIfTriggered(false);
  EXPECT_TRUE(single().TournamentIsRunning);
  // Past the limit the old schedule is given up, and the hour counts from now.
  EXPECT_EQ(doc().ExpireTime, single()._model->Now().AddHours(1));
  EXPECT_TRUE(LogContains("more than 1000 tournaments went by; the next one starts now"));
  Pump();
  EXPECT_EQ(recorder_->Count("LiveOps/SingleTournament/Old/Missed"), 1000);
}

TEST_F(SingleTournamentTest, NewTokensKeepOffTheTilesTheRulesExclude) {
  // The tournament itself asks for no tokens, so the draws below are the only ones, and the saved
  // rent count is there to give the rent rule tiles to be tested on.
  BootSingle({SingleTournament("Tiles", {50}, 5, 10, 0)}, engine::TimeSpan::FromHours(10),
             [](platform::PlayerPrefs& p) { p.SetInt("BoardRentCount", 6); });
  game::BoardManager& b = board();
  const int pawn = b.PawnTileIndex();
  const std::vector<int> old = {12};
  std::set<int> drawn;
  // Many draws are gathered into one set, so a forbidden tile that turns up in only one of them is
  // still caught.
  for (int round = 0; round < 40; ++round) {
    // Each draw starts with no saved token tiles, so an earlier state cannot narrow its choice.
    doc().TokenTilesIndex.clear();
    const std::vector<int> tiles = single().GenerateNewTokenTile(40, old);
    drawn.insert(tiles.begin(), tiles.end());
    for (std::size_t i = 0; i < tiles.size(); ++i)
      for (std::size_t j = 0; j < tiles.size(); ++j)
        if (i != j) {
          EXPECT_NE(std::abs(tiles[i] - tiles[j]), 1) << "neighbouring tokens";
        }
  }
  // With nothing drawn, every exclusion below would hold without proving anything.
  ASSERT_FALSE(drawn.empty());
  struct Excluded {
    const char* why;
    // Tells whether the rule covers a tile. Some rules go by the tile's class, others by its state
    // or index; the old token on 12 also bars 11 and 13.
    std::function<bool(const game::BoardTile&)> is;
  };
  const std::vector<Excluded> rules = {
      {"corner", [](const game::BoardTile& t) { return t.isCorner; }},
      {"railroad",
       [](const game::BoardTile& t) { return dynamic_cast<const game::RailroadTileScript*>(&t); }},
      {"chance",
       [](const game::BoardTile& t) { return dynamic_cast<const game::ChanceTileScript*>(&t); }},
      {"community chest",
       [](const game::BoardTile& t) {
         return dynamic_cast<const game::CommunityChestTileScript*>(&t);
       }},
      {"shield", [](const game::BoardTile& t) { return t.HasShield(); }},
      {"rent target", [](const game::BoardTile& t) { return t.HasRent(); }},
      {"the pawn's tile", [pawn](const game::BoardTile& t) { return t.TileIndex == pawn; }},
      {"an old token tile or its neighbour",
       [](const game::BoardTile& t) { return t.TileIndex >= 11 && t.TileIndex <= 13; }},
  };
  for (const Excluded& rule : rules) {
    int found = 0;
    for (const game::BoardTile* tile : b.tiles) {
      if (!rule.is(*tile)) continue;
      ++found;
      EXPECT_FALSE(drawn.count(tile->TileIndex)) << rule.why << ": tile " << tile->TileIndex;
    }
    // A rule that matches no tile would pass unchecked, so each must find at least one.
    EXPECT_GT(found, 0) << "the board has no " << rule.why << " tile to test";
  }
}

TEST_F(SingleTournamentTest, ShieldsNeverTakeATokenTileNorOneSavedForAToken) {
  BootSingle({SingleTournament("Shields", {50}, 5, 10, 4)});
  ASSERT_EQ(doc().TokenTilesIndex.size(), 4u);
  for (int tile : doc().TokenTilesIndex) EXPECT_FALSE(board().IsShieldableTile(tile)) << tile;
  // A saved token tile whose token is not placed yet (a start) is kept too.
  const int saved = doc().TokenTilesIndex.front();
  single().DisableTournament();
  doc().TokenTilesIndex = {saved};
  EXPECT_FALSE(board().IsShieldableTile(saved));
  // The other direction: shields already on the board must not stand on the saved token tile
  // either.
  for (int shield : data().GetShieldedTilesIndex())
    EXPECT_FALSE(Holds(doc().TokenTilesIndex, shield));
}

TEST_F(SingleTournamentTest, TheSecondCityHasNoTournamentAndTheThirdStartsItWithoutTheBar) {
  // City levels count from zero: 1 is the second city and 2 the third.
  Boot([](platform::PlayerPrefs& p) { City(p, 1); }, false);
  EXPECT_FALSE(single().TournamentIsRunning);
  EXPECT_FALSE(single()._viewTop->IsShown());
  EXPECT_TRUE(single().tokenCreatedObj.empty());
  EXPECT_TRUE(doc().TokenTilesIndex.empty());

  data().SetCityLevel(2);
  // Raising the level is followed by an explicit activation, which places the tokens but leaves
  // the top bar to the separate call below.
  single().ActivateTournamentIfTriggered(true);
  EXPECT_TRUE(single().TournamentIsRunning);
  EXPECT_FALSE(single()._viewTop->IsShown()) << "the city map still covers the board";
  EXPECT_EQ(int(single().tokenCreatedObj.size()), single()._model->Running().TokenOnBoard);
  single().ActiveTopPanel(true);
  EXPECT_TRUE(single()._viewTop->IsShown());
}

TEST_F(SingleTournamentTest, TheIconOpensThePanelOnlyWhileTheBoardIsIdle) {
  BootSingle({SingleTournament("Panel", {50, 100}, 5)});
  doc().CurrentToken = 35;
  game::TournamentSingleViewPanel& panel = *single()._viewPanel;
  // The click itself still arrives; the closed roll is what keeps the panel shut, and the same
  // click works once it is open again.
  hub()->canRollAgain = false;
  single()._viewTop->iconButton->onClick.Invoke();
  EXPECT_FALSE(panel.IsShown());
  hub()->canRollAgain = true;
  single()._viewTop->iconButton->onClick.Invoke();
  Frame();
  EXPECT_TRUE(panel.IsShown());
  // The milestone's requirement comes first and the points on the bar second; the fill is 35 / 50
  // = 0.7.
  EXPECT_EQ(panel.tournamenFillAmountText->text(), "50/35");
  EXPECT_FLOAT_EQ(panel.tournamenFillBarImage->fillAmount, 0.7f);
  EXPECT_EQ(panel.tournamentHowManayItemOnTileText->text(), "5");
  EXPECT_EQ(panel.tournamenDiceBigRewardAmountText->text(), "300");
  EXPECT_EQ(panel.multiPlierText->text(), "1");
  EXPECT_FALSE(panel.pawnTournamentGameobject->activeSelf()) << "no milestone offers a pawn";
}

}  // namespace
}  // namespace tournamenttest
