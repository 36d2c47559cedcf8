// The daily tournament's panel: the locked view before entering, and once
// entered the standings of the local backend with the player's true rank,
// rows from a row pool, invitations only for strangers.

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/Data/OnlinePlayerInfo.h"
#include "game/core/Features/City/HeistItemType.h"
#include "game/core/Features/City/INextHeistController.h"
#include "game/core/Features/Social/IFriendsController.h"
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardAward.h"
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardViewIcon.h"
#include "tests/game/tournaments/TournamentWorld.h"
#include "tests/support/RewardPanelDriver.h"

namespace tournamenttest {
namespace {

// Stands in for the hub's friends list with one friend whose id is "friend"; a row carrying that
// id must lose its invitation.
struct FakeFriends : game::IFriendsController {
  std::vector<game::OnlinePlayerInfo> GetRealFriends() override {
    game::OnlinePlayerInfo info;
    info.userId = "friend";
    return {info};
  }
};

game::LeaderboardUserData Entry(const std::string& id, int score) {
  game::LeaderboardUserData e;
  e.userId = id;
  e.userName = "بازیکن " + id;
  e.tokenAmount = score;
  return e;
}

// `listed` rivals, the player among them at `playerAt` (-1: not listed), and the backend's rank.
game::TournamentLeaderBoardData Standings(int listed, int playerAt, int rank,
                                          bool withList = true) {
  game::TournamentLeaderBoardData data;
  // The rank is stored apart from the list and need not agree with it, which lets a case put the
  // player at rank 150 or at rank 8 behind five rivals.
  data.current.rank = rank;
  data.current.tokenAmount = 7;
  // Leaving here keeps top100 unset, which is a different input from a list that is present but
  // empty.
  if (!withList) return data;
  data.top100.emplace();
  // Scores fall by one per place from 1000, so the list is already in rank order. With playerAt at
  // -1 no index matches and "me" stays out of it.
  for (int i = 0; i < listed; ++i)
    data.top100->push_back(Entry(i == playerAt ? "me" : "u" + std::to_string(i), 1000 - i));
  return data;
}

// The offline tests hand made-up standings straight to the controller, so ranks and row counts are
// exact; the last test takes them from the local backend instead.
class TournamentPanelTest : public TournamentWorld {
 protected:
  // The saved user id "me" is the one Standings gives the player's entry, which is how a listed
  // row can be recognised as the player's own.
  void BootOffline() {
    Boot([](platform::PlayerPrefs& p) {
      City(p, 3);
      p.SetString("ServerUserId", "me");
    });
    ASSERT_TRUE(controller().TournamentIsRunning);
  }
  void Tap() { controller()._viewIcon->iconButton->onClick.Invoke(); }
  game::RewardManager& Rewards() { return *testsupport::FindRewardPanel(); }
  // Polls until done() holds, tapping collect on the way. A tap waits until the panel's show and
  // claim animations are over and its button accepts input; done() is asked after the tap, so what
  // the tap changes at once counts in the same poll.
  bool CollectUntil(const std::function<bool()>& done) {
    return AwaitReal([&] {
      game::RewardManager& rewards = Rewards();
      if (testsupport::PanelShown(rewards) && !testsupport::ShowPlaying(rewards) &&
          !testsupport::ClaimPlaying(rewards) && testsupport::CollectInteractable(rewards))
        testsupport::TapCollect(rewards);
      return done();
    });
  }
};

TEST_F(TournamentPanelTest, RowsShowTheBackendsRankAndItsPrizes) {
  BootOffline();
  game::TournamentLeaderboardModel& model = *controller()._model;
  // Three numbers are kept apart here: the built index, the rank shown to the player and the
  // zero-based position that selects the prizes. Mixing them up goes unnoticed when the player is
  // listed, since index 2, rank 3 and position 2 then agree.
  struct Case {
    const char* name;
    game::TournamentLeaderBoardData data;
    std::size_t rows;
    int index;      // as built
    int shownRank;  // the player's
    int prizeOf;    // position whose prizes the player's row carries
    bool pinned;    // the own row is pinned under the list
  };
  // Rank 8 behind a list of five tells them apart: the own row is appended as the sixth, index 5,
  // yet the panel must show rank 8 and carry the prizes of position 7. At rank 150 behind 100 rows
  // the index is 149 although there are just 101 rows.
  const std::vector<Case> cases = {
      {"rank 150 outside the top 100", Standings(100, -1, 150), 101, 149, 150, 149, true},
      {"rank 8 outside a list of 5", Standings(5, -1, 8), 6, 5, 8, 7, true},
      {"no list, rank 7", Standings(0, -1, 7, false), 1, 0, 7, 6, true},
      {"no list, rank 120", Standings(0, -1, 120, false), 1, 119, 120, 119, false},
      {"listed third", Standings(12, 2, 3), 12, 2, 3, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto [index, rows] = controller().BuildOnlineLeaderboardUsers(c.data, 7);
    EXPECT_EQ(index, c.index);
    ASSERT_EQ(rows.size(), c.rows);
    // The own row is found by its flag, because the built index can lie past the end of the rows,
    // as 149 does among 101.
    const auto own = std::find_if(rows.begin(), rows.end(), [](auto& r) { return r.IsPlayer; });
    ASSERT_NE(own, rows.end());
    EXPECT_EQ(own->RankDiceReward, model.GetTournamentRankDiceRewardAmount(c.prizeOf));
    // The index alone can't give the rank: index 5 stands for rank 8 in the second case, so the
    // standings are passed along with it.
    EXPECT_EQ(controller().ShownPlayerRank(c.data, index), c.shownRank);
    controller().SetLeaderboardPanel(c.data);
    EXPECT_EQ(panel().shownPlayerRank, c.shownRank);
    EXPECT_EQ(panel().myRankPinned, c.pinned);
    // The cases share one panel and need 101, 6, 1, 1 and 12 rows in turn, so the pool has to
    // shrink and then grow again.
    EXPECT_EQ(panel().ranksElemans.size(), c.rows) << "the pool fits the rows";
    // Counting the children of the content as well shows that no surplus row from a longer list
    // stays in the scroll view.
    EXPECT_EQ(panel().rowsList->content->gameObject().transform().childCount(), int(c.rows));
  }
  // Outside the list the fault would have shown rank 6 with position 5's prizes.
  EXPECT_NE(model.GetTournamentRankDiceRewardAmount(5), model.GetTournamentRankDiceRewardAmount(7));
}

TEST_F(TournamentPanelTest, FriendsAndInvitedPlayersOfferNoInvitation) {
  BootOffline();
  FakeFriends friends;
  hub()->friendsController = &friends;
  // "u2" is the id Standings gives the third row, so that row stands for a player who was invited
  // earlier.
  controller().inviteSent = {"u2"};
  // The rows are "me", "u1", "u2" and "u3"; the second is renamed to the friend's id below, which
  // leaves "u3" as the stranger.
  game::TournamentLeaderBoardData data = Standings(4, 0, 1);
  (*data.top100)[1].userId = "friend";
  auto [index, rows] = controller().BuildOnlineLeaderboardUsers(data, 0);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_FALSE(rows[0].InviteAction) << "the player";
  EXPECT_FALSE(rows[1].InviteAction) << "a friend";
  EXPECT_FALSE(rows[2].InviteAction) << "invited before";
  EXPECT_TRUE(rows[3].InviteAction) << "a stranger";
  // The same standings go through the panel, where a row without an invite action has to hide its
  // button.
  controller().SetLeaderboardPanel(data);
  EXPECT_FALSE(panel().ranksElemans[1].inviteButton->gameObject().activeSelf());
  EXPECT_TRUE(panel().ranksElemans[3].inviteButton->gameObject().activeSelf());
  // The fake is a local of this test and is destroyed before the fixture and its hub, so the hub
  // must not keep pointing to it.
  hub()->friendsController = nullptr;
}

TEST_F(TournamentPanelTest, TheIconOpensTheLockedViewOnlyWhileTheBoardIsIdle) {
  BootOffline();
  // Stopping the dice makes the board busy; ContinueRollDice below lifts this again, and the same
  // tap then opens the panel.
  hub()->ForceStopRollDice();
  Tap();
  RunFor(1);
  EXPECT_FALSE(panel().IsShown()) << "a tap while the board is busy is ignored";
  hub()->ContinueRollDice(false);
  // Entering takes 5 tokens, so with 2 in hand the summary must ask for the remaining 3.
  doc().CurrentToken = 2;
  Tap();
  RunFor(1);
  ASSERT_TRUE(panel().IsShown());
  EXPECT_EQ(panel().view, game::TournamentLeaderboardViewPanel::View::Locked);
  EXPECT_EQ(panel().rankSummaryText->text(), "با دریافت 3 توکن وارد تورنومنت شو");
  // Opening the panel is recorded in the document and also clears the notice dot on the icon.
  EXPECT_TRUE(doc().HasOpenedPanel);
  EXPECT_FALSE(controller()._viewIcon->noticeDot->activeSelf());
}

TEST_F(TournamentPanelTest, TheIconsBarShineSweepsAlongTheBarWhileEachStepFills) {
  BootOffline();
  game::TournamentLeaderboardViewIcon& icon = *controller()._viewIcon;
  ASSERT_NE(icon.barShine, nullptr);
  EXPECT_FALSE(icon.barShine->gameObject().activeSelf()) << "no shine while the bar rests";
  auto shining = [&] { return icon.barShine->gameObject().activeSelf(); };
  // A milestone bar that fills, then the next one part of the way.
  icon.StartCoroutine(icon.PlayAward({{false, 2, 3, 5, true}, {false, 0, 4, 5, false}}));
  // Where each step leaves the bar: the first starts at 2 and adds 3 of 5, so it ends full; the
  // second starts at 0 and adds 4 of 5, so it ends at 0.8.
  const float fills[] = {1.0f, 0.8f};
  for (int s = 0; s < 2; ++s) {
    ASSERT_TRUE(RunUntil(shining, 5)) << "step " << s;
    // The shine starts at the bar's left end and moves right as the bar fills.
    std::vector<float> xs;
    // Samples are an eighth of the fill time apart and stop at 40, about five fill times, so a
    // shine that never hides fails the check below instead of looping forever.
    for (int i = 0; i < 40 && shining(); ++i) {
      xs.push_back(icon.barShine->rectTransform()->anchoredPosition->x);
      RunFor(icon.fillBarDuration / 8);
    }
    ASSERT_GE(xs.size(), 5u) << "step " << s << ": shown while the bar moves";
    ASSERT_FALSE(shining()) << "step " << s << ": hidden once the bar stops";
    for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_GE(xs[i], xs[i - 1]) << "step " << s;
    // The bounds are looser than the bar's ends, because the first sample comes after the shine
    // has appeared and the last one before it hides.
    EXPECT_LT(xs.front(), -40.0f) << "from the left end";
    EXPECT_GT(xs.back(), 30.0f) << "to the right end";
    EXPECT_FLOAT_EQ(icon.tournamentFillBarIconImage->fillAmount, fills[s]) << "step " << s;
  }
  RunFor(2);
  EXPECT_FALSE(shining());
}

TEST_F(TournamentPanelTest, TheRulesListEachRaidsPointsAndTheGoldRowOnlyWhileAMegaHeistRuns) {
  BootOffline();
  struct MegaHeist : game::INextHeistController {
    bool active = false;
    bool IsMegaHeistActive() override { return active; }
  };
  static MegaHeist mega;  // outlives the hub whatever the test's end
  // A static keeps its state when the test is repeated in the same process, so each run starts
  // from an inactive heist.
  mega = {};
  game::INextHeistController* real = hub()->nextHeistController;
  hub()->nextHeistController = &mega;
  const auto& base = controller()._model->DataSO->baseTournamentData;
  // The panel is opened and closed once per pass, so the gold row has to follow the heist's state
  // at each opening, not just at the first.
  for (bool active : {false, true}) {
    SCOPED_TRACE(active ? "mega heist" : "no mega heist");
    mega.active = active;
    Tap();
    RunFor(1);
    ASSERT_TRUE(panel().IsShown());
    EXPECT_EQ(panel().view, game::TournamentLeaderboardViewPanel::View::Locked);
    EXPECT_TRUE(panel().InfoPanel->activeSelf()) << "the locked view shows the rules";
    EXPECT_FALSE(panel().rankPanel->activeSelf());
    EXPECT_FALSE(panel().infoButton->gameObject().activeSelf());
    // The expected points are read from the tournament's own data, so changing the configured
    // values doesn't break this test.
    EXPECT_EQ(panel().smallHeistGivenTokenCount->text(), std::to_string(base.pointPerCoinHeist));
    EXPECT_EQ(panel().bigHeistGivenTokenCount->text(), std::to_string(base.pointPerMoneyHeist));
    EXPECT_EQ(panel().diamondHeistGivenTokenCount->text(),
              std::to_string(base.pointPerDiamondHeist));
    EXPECT_EQ(panel().atackOnSheildGivenTokenCount->text(),
              std::to_string(base.pointPerShieldShutdown));
    EXPECT_EQ(panel().atackSuccessfullGivenTokenCount->text(),
              std::to_string(base.pointPerShutdown));
    EXPECT_EQ(panel().megaHeistRow->activeSelf(), active);
    EXPECT_EQ(panel().megaHeistGivenTokenCount->text(),
              active ? std::to_string(base.pointPerGoldHeist) : "");
    panel().exitButton->onClick.Invoke();
    RunFor(1);
    EXPECT_FALSE(panel().IsShown());
  }
  hub()->nextHeistController = real;
}

TEST_F(TournamentPanelTest, TheRankViewSwitchesToTheRulesAndOpensItsPrizeViewsByTheirButtons) {
  BootOffline();
  // Entry and tokens are written straight into the document and the panel is opened directly, so
  // the rank view is reached without an award or a backend.
  doc().EnteredTournament = true;
  doc().CurrentToken = 3;
  controller().SetLeaderboardPanel(Standings(5, 0, 1));
  panel().OpenPanel();
  RunFor(1);
  auto& p = panel();
  const int required = controller()._model->MilestoneTokenRequired();
  EXPECT_TRUE(p.rankPanel->activeSelf());
  EXPECT_FALSE(p.InfoPanel->activeSelf());
  EXPECT_FLOAT_EQ(p.tournamenFillBarImage->fillAmount, 3.0f / float(required));
  EXPECT_NE(p.infoText->text().find(std::to_string(required - 3) + " باقی مانده"),
            std::string::npos);

  // The rank view closes before the rules open; a tap meanwhile is ignored.
  p.infoButton->onClick.Invoke();
  // A tenth of a second is still within the closing of the rank view, so the second tap lands in
  // the middle of the switch.
  RunFor(0.1);
  EXPECT_TRUE(p.rankPanel->activeSelf());
  p.infoButton->onClick.Invoke();
  RunFor(0.6);
  EXPECT_TRUE(p.InfoPanel->activeSelf());
  EXPECT_FALSE(p.rankPanel->activeSelf());
  EXPECT_TRUE(p.isInfoActive);
  ASSERT_TRUE(p.buttonDeActiveInfo->gameObject().activeSelf());
  p.buttonDeActiveInfo->onClick.Invoke();
  RunFor(0.6);
  EXPECT_TRUE(p.rankPanel->activeSelf());
  EXPECT_FALSE(p.InfoPanel->activeSelf());
  EXPECT_FALSE(p.buttonDeActiveInfo->gameObject().activeSelf());

  // The next milestone's prize, then the big reward: each closes a second after its button.
  struct PrizeCase {
    engine::ui::Button* open;
    engine::GameObject* view;
    engine::ui::Button* close;
    engine::ui::Text* text;
  };
  for (const PrizeCase& c : {PrizeCase{p.extraRewardPanelButton, p.extraRewardPanel,
                                       p.closeExtraRewardButton, p.rewardAmountExtraPanel},
                             PrizeCase{p.bigRewardButton, p.bigRewardPanel, p.closeBigRewardButton,
                                       p.tournamenDiceBigRewardAmountText}}) {
    SCOPED_TRACE(c.view->name());
    c.open->onClick.Invoke();
    EXPECT_TRUE(c.view->activeSelf());
    EXPECT_FALSE(c.text->text().empty());
    c.close->onClick.Invoke();
    // Half a second falls before the one-second close; the further 0.7 brings the total to 1.2
    // seconds, safely after it.
    RunFor(0.5);
    EXPECT_TRUE(c.view->activeSelf()) << "still closing";
    RunFor(0.7);
    EXPECT_FALSE(c.view->activeSelf());
    EXPECT_FALSE(c.close->gameObject().activeSelf());
  }

  // Milestones finished: all collected, the bar full, no next prize.
  doc().FinishedMilestones = true;
  // The panel is already open, so the standings are set again to make it take up the changed
  // document. The test leaves CurrentToken at 3, so the full bar has to come from the finished
  // milestones.
  controller().SetLeaderboardPanel(Standings(5, 0, 1));
  const int total = int(controller()._model->RunningTournament().milestoneData.size());
  EXPECT_EQ(p.infoText->text(),
            std::to_string(total) + " از " + std::to_string(total) + " جایزه دریافت شده است");
  EXPECT_FLOAT_EQ(p.tournamenFillBarImage->fillAmount, 1.0f);
  EXPECT_FALSE(p.extraRewardPanelButton->interactable());
}

TEST_F(TournamentPanelTest, RaidTokensReachTheBackendAndThePanelShowsItsStandings) {
  StartBackend();
  Boot([](platform::PlayerPrefs& p) { City(p, 3); });
  // Login and synchronisation come before the award, so the slot is bound to the backend's
  // tournament by the time there is a score to submit.
  ASSERT_TRUE(AwaitLogin());
  ASSERT_TRUE(Sync());
  // A gold heist: 10 tokens, 5 enter the slot, 5 go to the first milestone.
  controller().GetToken(false, false, game::HeistItemType::Gold, false);
  ASSERT_TRUE(CollectUntil([&] { return hub()->rollBlockerCount == 0; }));
  ASSERT_TRUE(AwaitQuiet());
  EXPECT_TRUE(doc().EnteredTournament);
  // The total keeps all 10 tokens, including the 5 that were used to enter the slot.
  EXPECT_EQ(doc().TotalToken, 10);
  EXPECT_GT(controller().onlineRank, 0) << "the signed score was taken";

  Tap();
  // The standings now come from the backend, so the test waits in real time for the panel to open
  // instead of running a fixed span of frames.
  ASSERT_TRUE(AwaitReal([&] { return panel().IsShown() && !panel().IsClosing(); }));
  EXPECT_EQ(panel().view, game::TournamentLeaderboardViewPanel::View::Rank);
  const auto own = std::find_if(panel().shownRows.begin(), panel().shownRows.end(),
                                [](auto& r) { return r.IsPlayer; });
  ASSERT_NE(own, panel().shownRows.end());
  EXPECT_EQ(own->Score, 10) << "the backend's score of the player";
  EXPECT_EQ(panel().shownPlayerRank, controller().onlineRank);
  EXPECT_GT(panel().shownRows.size(), 1u) << "the backend's bots are listed too";
}

}  // namespace
}  // namespace tournamenttest
