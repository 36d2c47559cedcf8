// The friends panel's layouts: the requests tab's states, the timeline's
// claim-all bar, the leaderboard's medals and pinned player row, and the
// profile popup's buttons for the actions it is given; the first invite's
// pawn tells what it is over the panel.

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/Features/Board/IPawnController.h"
#include "game/social/Friends/FriendsController.h"
#include "game/social/Friends/FriendsPanelRows.h"
#include "game/social/Friends/FriendsPanelView.h"
#include "game/social/Friends/ProfileInfoPopup.h"
#include "game/social/Friends/RemoveFriendsPanel.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/ServicePanels/PawnInfoPanelView.h"
#include "tests/support/GameWorld.h"

namespace gametest {
namespace {

using game::AddFriendUserInfo;
using game::LeaderboardUserInfo;

// Most tests hand made-up rows straight to the view or the popup and then read the widgets that
// result, so the expected values come from the test's own input and not from saved game data. The
// helpers build those rows. Taps and clicks mostly call the handlers directly; the last test goes
// through scripted input instead, because it checks two panels stacked on each other.
class FriendsPanelTest : public GameWorld {
 protected:
  // The order matters: the world must exist before the game starts, and the accessors below go
  // through the hub and the opened panel. The extra frame lets the opened panel update once before
  // a test touches it.
  void SetUp() override {
    GameWorld::SetUp();
    StartGame();
    view().OpenPanel();
    Frame();
  }
  game::FriendsController& friends() {
    return *dynamic_cast<game::FriendsController*>(hub()->friendsController);
  }
  game::FriendsPanelView& view() { return *friends().panelView; }
  game::ProfileInfoPopup& popup() { return *view().profilePopup; }
  // A null object counts as hidden. Only the object's own flag is read, so a child under a hidden
  // parent still counts as shown.
  static bool Shown(engine::GameObject* o) { return o && o->activeSelf(); }
  // Fills the tab with callbacks that do nothing, since these tests look only at layout. The last
  // flag, false here, is the one the first invite's test turns on.
  void Requests(std::vector<game::PendingFriendRequest> real, std::vector<AddFriendUserInfo> bots,
                std::vector<AddFriendUserInfo> suggestions) {
    view().SetFriendRequestPart(
        real, bots, suggestions, [](int) {}, [](int) {}, [](const std::string&, bool) {},
        [](int) {}, [](int) {}, "AB12", false, false, false);
  }
  // The rival number is repeated in the name, so Bot(3, false) can be recognised on its row as
  // "bot3".
  static AddFriendUserInfo Bot(int rival, bool suggested) {
    return {"bot" + std::to_string(rival), {}, rival, 100, "", suggested};
  }
  // Net worth falls by one per row, so the rows are already in rank order: index 3 has 997 and
  // rank 4. A playerAt of -1 matches no index and gives a board without the player.
  static std::vector<LeaderboardUserInfo> Board(int n, int playerAt) {
    std::vector<LeaderboardUserInfo> rows;
    for (int i = 0; i < n; ++i) {
      LeaderboardUserInfo row;
      row.Name = "p" + std::to_string(i);
      row.Networth = 1000 - i;
      row.IsPlayer = i == playerAt;
      row.IsFriend = true;
      rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(FriendsPanelTest, TheRequestsTabShowsTheEmptyStateOrOnlyTheHeadingsItHasRowsFor) {
  Requests({}, {}, {});
  EXPECT_TRUE(Shown(view().requestEmptyState));
  EXPECT_FALSE(Shown(view().requestListState));
  EXPECT_TRUE(view().friendRequestItems.empty() && view().friendSuggestItems.empty());
  EXPECT_TRUE(Shown(&view().greenInviteButtonBot->gameObject()));
  EXPECT_FALSE(Shown(view().claimBotPanel));
  EXPECT_EQ(view().inviteCodeTxt->text(), "کد دعوت تو: AB12");

  // Requests only: real before bot, no suggestions heading.
  game::PendingFriendRequest real;
  real.id = "7";
  real.userName = "real";
  Requests({real}, {Bot(3, false)}, {});
  EXPECT_FALSE(Shown(view().requestEmptyState));
  EXPECT_TRUE(Shown(view().requestListState));
  // Fatal on purpose: the lines below index the list and would read past its end if a row were
  // missing.
  ASSERT_EQ(view().friendRequestItems.size(), 2u);
  EXPECT_EQ(view().friendRequestItems[0]->nameTxt->text(), "real");
  EXPECT_EQ(view().friendRequestItems[1]->nameTxt->text(), "bot3");
  EXPECT_TRUE(Shown(view().requestParentTransform));
  EXPECT_FALSE(Shown(view().suggestParentTransform));
  EXPECT_EQ(view().requestParentTransform->transform().GetSiblingIndex(), 0);

  // Suggestions only: below everything, no requests heading.
  Requests({}, {}, {Bot(5, true), Bot(6, true)});
  // Each call replaces the rows of the one before; the two requests shown above must not linger.
  EXPECT_TRUE(view().friendRequestItems.empty());
  EXPECT_EQ(view().friendSuggestItems.size(), 2u);
  EXPECT_FALSE(Shown(view().requestParentTransform));
  EXPECT_TRUE(Shown(view().suggestParentTransform));
  // The rows' buttons carry their position, for input scripts.
  EXPECT_EQ(view().friendSuggestItems[1]->acceptBtn->gameObject().name(), "SuggestInvite1");
}

TEST_F(FriendsPanelTest, TheClaimAllBarShowsTheCountRightToLeftOnlyWithSomethingToClaim) {
  EXPECT_EQ(game::FriendsPanelView::ClaimAllText(3), "دریافت همه ) 3 (");
  game::ReportInfo claimable;
  // An unclaimed report with a reward is what counts as claimable; the plain one keeps its
  // defaults and has no reward.
  claimable.IsAlreadyClaimed = false;
  claimable.Reward = std::make_shared<game::DiceReward>(10);
  game::ReportInfo plain;
  int claims = 0, all = 0;
  // The count of 1 is passed in by the caller and reappears in the bar's text below.
  view().SetTimelinePart(
      {claimable, plain}, false, true, 1,
      [&](int, std::shared_ptr<game::DiceReward>, bool) { ++claims; }, [&] { ++all; });
  ASSERT_EQ(view().timeLineItems.size(), 2u);
  EXPECT_TRUE(Shown(view().claimBotPanel));
  EXPECT_EQ(view().claimAllText->text(), "دریافت همه ) 1 (");
  EXPECT_EQ(view().timeLineItems[0]->diceRewardText->text(), "10 تاس");
  // A row without a reward has no claim button at all, so code that walks the rows must check for
  // null.
  EXPECT_EQ(view().timeLineItems[1]->claimButton, nullptr);  // the plain row
  EXPECT_TRUE(Shown(view().notifIconTimeLine));
  view().timeLineItems[0]->ClickOnClaimButton();
  view().ClickOnClaimAll();
  EXPECT_EQ(claims, 1);
  EXPECT_EQ(all, 1);
  // Null callbacks are allowed when nothing can be claimed. The click below must neither fail on
  // them nor reach the earlier callback, so the total stays at 1.
  view().SetTimelinePart({plain}, false, false, 0, nullptr, nullptr);
  EXPECT_FALSE(Shown(view().claimBotPanel));
  view().ClickOnClaimAll();
  EXPECT_EQ(all, 1);
}

TEST_F(FriendsPanelTest, RanksOneToThreeShowAMedalAndFromFourANumber) {
  view().SetLeaderBoardPartAll(Board(5, -1), false, false);
  ASSERT_EQ(view().leaderBoardItems.size(), 5u);
  // Indexes start at zero, so index 2 is rank three, the last medal, and index 3 is rank four, the
  // first number.
  game::FriendLeaderBoardItem& third = *view().leaderBoardItems[2];
  game::FriendLeaderBoardItem& fourth = *view().leaderBoardItems[3];
  EXPECT_TRUE(third.topRankImage->gameObject().activeSelf());
  EXPECT_FALSE(third.rankTxt->gameObject().activeSelf());
  EXPECT_FALSE(fourth.topRankImage->gameObject().activeSelf());
  EXPECT_TRUE(fourth.rankTxt->gameObject().activeSelf());
  EXPECT_EQ(fourth.rankTxt->text(), "4");
  EXPECT_EQ(fourth.networthTxt->text(), "997");
}

TEST_F(FriendsPanelTest, ThePlayersRowPinsToTheEdgeItIsScrolledPastAndToNeitherInView) {
  // Index 15 of 30 puts the player near the middle, far enough from both ends to be out of view at
  // either one.
  view().SetLeaderBoardPartFriends(Board(30, 15), nullptr, false, false);
  Frame();
  ASSERT_NE(view().playerItem, nullptr);
  auto* top = view().playerRankTopPart;
  auto* bottom = view().playerRankBotPart;
  // Scrolls, lets a frame pass so the rows move, then calls the scroll handler by hand. The result
  // is the pair of top and bottom pinned rows, true where shown.
  auto at = [&](float y) {
    view().rankPartScroll->SetVerticalNormalizedPosition(y);
    Frame();
    view().OnScrollChangedRank({});
    return std::pair{top->gameObject().activeSelf(), bottom->gameObject().activeSelf()};
  };
  // Scrolled to one end the player's row lies beyond the other.
  const auto atTop = at(1);
  const auto atBottom = at(0);
  // The test does not say which end shows which pinned row. Exactly one shown at each end, and a
  // different one each time, is enough to prove they swap.
  EXPECT_NE(atTop, atBottom);
  EXPECT_TRUE(atTop.first != atTop.second);
  EXPECT_TRUE(atBottom.first != atBottom.second);
  // In the middle the row is in view: neither pinned row.
  EXPECT_EQ(at(0.5f), (std::pair{false, false}));
  EXPECT_EQ(top->rankTxt->text(), "16");
  // Once the rows are gone there is nothing to pin.
  view().SetLeaderBoardPartAll(Board(3, -1), false, false);
  // The new board has no player row, so the handler must hide both pinned rows without relying on
  // the row from the previous board.
  view().OnScrollChangedRank({});
  EXPECT_FALSE(top->gameObject().activeSelf() || bottom->gameObject().activeSelf());
}

TEST_F(FriendsPanelTest, ThePopupsButtonsFollowTheActionsItIsGiven) {
  // The first three fields are the input, the last three the button groups expected to be active.
  struct Case {
    bool add, remove, suggested;
    bool pair, addShown, removeShown;
  };
  // The first two cases differ only in the suggested flag: with both actions given, a normal
  // profile shows the paired buttons, while a suggestion shows add alone.
  const Case cases[] = {
      {true, true, false, true, false, false},    {true, true, true, false, true, false},
      {true, false, false, false, true, false},   {false, true, false, false, false, true},
      {false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    int adds = 0, removes = 0;
    // The same popup serves every round, so the flag is set again each time, before the profile
    // that is laid out by it.
    popup().IsSuggestedFriend(c.suggested);
    // The lambdas are wrapped in Action because a lambda and nullptr have no common type for the
    // conditional operator.
    popup().SetProfileInfo(
        game::PlayerPicture{}, "", "name", "120",
        c.add ? game::ProfileInfoPopup::Action([&](auto&) { ++adds; }) : nullptr,
        c.remove ? game::ProfileInfoPopup::Action([&](auto&) { ++removes; }) : nullptr);
    // A failure names its case by three digits: "110" means add and remove given, not suggested.
    SCOPED_TRACE(std::to_string(c.add) + std::to_string(c.remove) + std::to_string(c.suggested));
    EXPECT_EQ(popup().hasRequestGo->activeSelf(), c.pair);
    EXPECT_EQ(popup().addFriendGo->activeSelf(), c.addShown);
    EXPECT_EQ(popup().removeFriendGo->activeSelf(), c.removeShown);
    // Both handlers are called even when their buttons are hidden, so an action that was not given
    // must simply do nothing.
    popup().ClickOnAddFriend();
    popup().ClickOnRemoveFriend();
    EXPECT_EQ(adds, c.add ? 1 : 0);
    // A suggestion's popup keeps no remove action.
    EXPECT_EQ(removes, c.remove && !(c.add && c.suggested) ? 1 : 0);
  }
  EXPECT_EQ(popup().levelText->text(), "120");
  // A friend's remove from the board asks first, and removes on confirmation.
  int removed = 0;
  // The callback is only stored here. ConfirmRemoveFriend opens the question, and the count stays
  // at 0 until the question's own button is clicked.
  popup().GetDeleteFriend([&] { ++removed; }, "name");
  popup().ConfirmRemoveFriend();
  game::RemoveFriendsPanel& confirm = *popup().removeFriendsPanel;
  EXPECT_TRUE(confirm.IsShown());
  EXPECT_EQ(confirm.descriptionText->text(), game::RemoveFriendsPanel::kDescription);
  EXPECT_EQ(removed, 0);
  confirm.ClickOnRemoveFriend();
  EXPECT_EQ(removed, 1);
}

TEST_F(FriendsPanelTest, TheFirstInvitesPawnOpensItsInformationOverThePanel) {
  // Written out in full because the Requests helper fixes the last flag to false, and that flag
  // brings up the first invite's reward.
  view().SetFriendRequestPart(
      {}, {}, {}, [](int) {}, [](int) {}, [](const std::string&, bool) {}, [](int) {}, [](int) {},
      "AB12", false, false, true);
  ASSERT_TRUE(Shown(view().pawnSmallReward));
  // The object's own flag is not enough for a tap; its parents must be active too.
  ASSERT_TRUE(view().pawnSmallReward->activeInHierarchy());
  Script("0.1 tap FriendsFirstInvitePawnInfo\n");
  game::PawnInfoPanelView& info = *game::UiManager::instance()->pawnInfoPanelView;
  ASSERT_TRUE(RunUntil([&] { return info.IsShown(); }, 5));
  // The expected name comes from the pawn's theme, so rewording it keeps the test valid, while
  // offering another pawn breaks it.
  const auto* theme = hub()->pawnController->GetPawnTheme(game::config::PawnType::SewingMachine);
  ASSERT_NE(theme, nullptr);
  EXPECT_EQ(info.pawnNameText->text(), theme->persianName);
  // Running on for a while catches a friends panel that starts to close only after the information
  // has opened.
  RunFor(1);
  EXPECT_TRUE(view().IsShown() && !view().IsClosing()) << "the friends panel stays under it";
  Script("0.1 tap PawnInfoCloseBtn\n");
  ASSERT_TRUE(RunUntil([&] { return !info.IsShown(); }, 5));
  EXPECT_TRUE(view().IsShown());
}

}  // namespace
}  // namespace gametest
