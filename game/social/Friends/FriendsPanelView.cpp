/*
 * Builds and refreshes the friends panel from the records and callbacks passed to it. Start wires
 * the buttons to callbacks held as members, and the Set...Part methods each turn on one tab's
 * section, turn off the others, and rebuild that tab's rows when the rules for its list call for
 * it. Rows come from templates through NewRow and are kept in vectors, which DestroyItems empties
 * before a rebuild and UpdatePicture searches when a picture arrives. The leaderboard also records
 * the player's own row in playerItem, and each scroll compares that row with the viewport to
 * choose which pinned copy to show. Since playerItem points into a built row, it has to be reset
 * whenever the leaderboard rows are destroyed.
 */
#include "game/social/Friends/FriendsPanelView.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Template.h"
#include "engine/ui/Text.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/social/Friends/FriendsPanelRows.h"
#include "game/social/Friends/ProfileInfoPopup.h"

namespace game {
namespace {

// Accepts null, so a layout that leaves an object unassigned loses that piece and the rest of the
// panel still updates.
void Show(engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

// Buttons of a built row take its position in their names, so an input
// script can reach one row ("TimelineClaim0" is the first claim).
void NumberButtons(engine::GameObject* row, int index) {
  std::vector<engine::ui::Button*> buttons;
  row->GetComponentsInChildren<engine::ui::Button>(buttons, true);
  // The index is appended to the current name, so this must run once per built row: a second call
  // with index 0 would turn "TimelineClaim0" into "TimelineClaim00".
  for (engine::ui::Button* button : buttons)
    button->gameObject().SetName(button->gameObject().name() + std::to_string(index));
}

}  // namespace

void FriendsPanelView::Start() {
  // Captures the address of the member function object, not its value. A target assigned or
  // replaced after Start is therefore still the one called, and one that is still empty at the
  // click does nothing.
  auto bind = [](engine::ui::Button* button, const std::function<void()>* action) {
    if (button)
      button->onClick.ReplaceListeners([action] {
        if (*action) (*action)();
      });
  };
  bind(requestBtn, &openRequestTab);
  bind(timeLineBtn, &openTimelineTab);
  // The main leaderboard tab and the friends sub-tab share one target, so the leaderboard opens on
  // friends first.
  bind(leaderBoardBtn, &openLeaderboardFriendsTab);
  bind(leaderBoardFriendsBtn, &openLeaderboardFriendsTab);
  bind(leaderBoardAllBtn, &openLeaderboardAllTab);
  bind(greenInviteButtonBot, &openInvitePanel);
  if (claimAllButton) claimAllButton->onClick.ReplaceListeners([this] { ClickOnClaimAll(); });
  if (closeBtn)
    closeBtn->onClick.ReplaceListeners([this] {
      // ClosePanel is called before onClosed, so whatever the callback opens comes after the close
      // was requested.
      ClosePanel();
      if (onClosed) onClosed();
    });
  if (rankPartScroll)
    scrollListener_ = rankPartScroll->onValueChanged.AddListener(
        [this](engine::Vector2 position) { OnScrollChangedRank(position); });
}

// Creates one row under the parent and hands it the shared profile popup. Returns null when the
// template or parent is missing, or when the created object has no Row component; callers stop
// building at the first null.
template <class Row>
Row* FriendsPanelView::NewRow(const engine::ui::Template& rowTemplate, engine::GameObject* parent) {
  if (!rowTemplate || parent == nullptr) return nullptr;
  engine::GameObject* root = engine::ui::Instantiate(engine(), rowTemplate, parent);
  Row* row = root ? root->GetComponent<Row>() : nullptr;
  if (row) row->popup = profilePopup;
  return row;
}

// Destroys the rows from last to first, at once and not at a later point, so old rows no longer
// sit in the container when new ones are added. Clearing the vector then drops the pointers to
// them.
template <class Row>
void FriendsPanelView::DestroyItems(std::vector<Row*>& rows) {
  for (auto it = rows.rbegin(); it != rows.rend(); ++it)
    if (*it) engine().DestroyImmediate(&(*it)->gameObject());
  rows.clear();
}

// Changes the tab headers and nothing else; the sections belong to the Set...Part methods. None or
// an unknown value returns early and leaves the current headers as they are.
void FriendsPanelView::SwitchTab(FriendsPanelTab tab) {
  if (tab != FriendsPanelTab::AddFriend && tab != FriendsPanelTab::Timeline &&
      tab != FriendsPanelTab::Leaderboard)
    return;
  Show(inviteFriendTileSelected, tab == FriendsPanelTab::AddFriend);
  Show(inviteFriendTileDeSelected, tab != FriendsPanelTab::AddFriend);
  Show(timeLineTileSelected, tab == FriendsPanelTab::Timeline);
  Show(timeLineTileDeSelected, tab != FriendsPanelTab::Timeline);
  Show(leaderBoardTileSelected, tab == FriendsPanelTab::Leaderboard);
  Show(leaderBoardTileDeSelected, tab != FriendsPanelTab::Leaderboard);
}

void FriendsPanelView::SetNotification(bool hasAddFriendNotif, bool hasTimeLineNotif) {
  // Both variants of the request dot get the same flag, so the dot stays right whichever header is
  // showing.
  Show(notifIconRequestSelected, hasAddFriendNotif);
  Show(notifIconRequestNotSelected, hasAddFriendNotif);
  Show(notifIconTimeLine, hasTimeLineNotif);
}

void FriendsPanelView::SetIconNotification(bool on) {
  Show(iconNotif, on);
}

void FriendsPanelView::SetFriendRequestPart(
    const std::vector<PendingFriendRequest>& realRequestedFriend,
    const std::vector<AddFriendUserInfo>& botRequestedFriend,
    const std::vector<AddFriendUserInfo>& suggestedFriend, std::function<void(int)> acceptRequest,
    std::function<void(int)> denyRequest,
    std::function<void(const std::string&, bool)> interactWithRealPlayer,
    std::function<void(int)> inviteSuggested, std::function<void(int)> skipSuggested,
    const std::string& inviteCode, bool hasAddFriendNotif, bool hasTimeLineNotif,
    bool isFirstInvite) {
  if (inviteCodeTxt) inviteCodeTxt->SetText(inviteCode.empty() ? "" : "کد دعوت تو: " + inviteCode);
  SwitchTab(FriendsPanelTab::AddFriend);
  Show(requestSection, true);
  Show(timelineSection, false);
  Show(leaderBoardSection, false);
  if (greenInviteButtonBot) greenInviteButtonBot->gameObject().SetActive(true);
  Show(claimBotPanel, false);
  // r counts real and bot requests together, s the suggestions. With r = 0 and s = 2 the list
  // state is still shown, but the request heading is hidden; the empty state needs both to be 0.
  const std::size_t r = realRequestedFriend.size() + botRequestedFriend.size();
  const std::size_t s = suggestedFriend.size();
  DestroyItems(friendRequestItems);
  DestroyItems(friendSuggestItems);
  if (r + s == 0) {
    Show(requestListState, false);
    Show(haveRequestScrollPanelParent, false);
    Show(requestEmptyState, true);
  } else {
    Show(requestEmptyState, false);
    Show(requestListState, true);
    Show(haveRequestScrollPanelParent, true);
    // One index runs on through real and bot requests: two real ones take 0 and 1, and the first
    // bot takes 2. Button names therefore stay distinct across both groups.
    int index = 0;
    for (const PendingFriendRequest& request : realRequestedFriend) {
      auto* row = NewRow<AddFriendRequestItem>(requestRowTemplate, haveRequestPanelParentTransform);
      if (row == nullptr) break;
      // Copied because the callbacks outlive this loop, while request refers to an element of the
      // caller's vector.
      const std::string id = request.id;
      // UpdatePicture matches rows by this name, so a picture that arrives later can replace the
      // one shown now. Bot rows leave it unset and are passed over.
      row->pictureName = request.userAvatar;
      row->SetItem(
          request.userName,
          pictureOf ? pictureOf(request.userIndexAvatar, request.userAvatar)
                    : PlayerPicture::FromKey(""),
          [interactWithRealPlayer, id] { interactWithRealPlayer(id, true); },
          [interactWithRealPlayer, id] { interactWithRealPlayer(id, false); }, request.netWorth,
          std::to_string(request.userPawnIndex), false);
      NumberButtons(&row->gameObject(), index++);
      friendRequestItems.push_back(row);
    }
    for (const AddFriendUserInfo& bot : botRequestedFriend) {
      auto* row = NewRow<AddFriendRequestItem>(requestRowTemplate, haveRequestPanelParentTransform);
      if (row == nullptr) break;
      const int rival = bot.RivalIndex;
      row->SetItem(
          bot.Name, bot.Profile, [acceptRequest, rival] { acceptRequest(rival); },
          [denyRequest, rival] { denyRequest(rival); }, bot.NetWorth, bot.PawnSprite,
          bot.isSuggested);
      NumberButtons(&row->gameObject(), index++);
      friendRequestItems.push_back(row);
    }
    Show(requestParentTransform, r > 0);
    if (r > 0 && requestParentTransform) requestParentTransform->transform().SetAsFirstSibling();
    if (s == 0) {
      Show(suggestParentTransform, false);
    } else {
      Show(suggestParentTransform, true);
      // Has to run after the request rows are added and before the suggestion rows are, so that
      // the heading ends up between the two groups.
      if (suggestParentTransform) suggestParentTransform->transform().SetAsLastSibling();
      // Numbering restarts at 0, since suggestions are built from their own template.
      int suggestion = 0;
      for (const AddFriendUserInfo& bot : suggestedFriend) {
        auto* row =
            NewRow<AddFriendRequestItem>(suggestRowTemplate, haveRequestPanelParentTransform);
        if (row == nullptr) break;
        const int rival = bot.RivalIndex;
        row->SetItem(
            bot.Name, bot.Profile, [inviteSuggested, rival] { inviteSuggested(rival); },
            [skipSuggested, rival] { skipSuggested(rival); }, bot.NetWorth, bot.PawnSprite, true);
        NumberButtons(&row->gameObject(), suggestion++);
        friendSuggestItems.push_back(row);
      }
    }
  }
  SetNotification(hasAddFriendNotif, hasTimeLineNotif);
  if (!isFirstInvite) {
    Show(firstInvitePanel, false);
    Show(pawnSmallReward, false);
  } else if (!isFirstInviteShown) {
    // Set before the routine starts, so later refreshes of this tab don't play the hint again for
    // the life of this view.
    isFirstInviteShown = true;
    Show(pawnSmallReward, true);
    StartCoroutine(firstInvite_, FirstInviteShowIE(4));
  }
}

void FriendsPanelView::OpenPanelPawnInfo() {
  IUiPanels::Current().ShowPawnInfo(config::PawnType::SewingMachine);
}

// Keeps the hint up for waitTime plus 0.4 s for its closing clip: the call with 4 hides it after
// about 4.4 s.
engine::Routine FriendsPanelView::FirstInviteShowIE(float waitTime) {
  Show(firstInvitePanel, true);
  co_await engine::Wait(waitTime);
  co_await engine::Wait(0.4);  // the closing clip
  Show(firstInvitePanel, false);
}

// The closing parenthesis is placed before the number and the opening one after it, so 3 gives the
// claim-all words followed by ") 3 (".
std::string FriendsPanelView::ClaimAllText(int rewardCount) {
  return "دریافت همه ) " + std::to_string(rewardCount) + " (";
}

void FriendsPanelView::SetTimelinePart(const std::vector<ReportInfo>& reportsInfo,
                                       bool hasAddFriendNotif, bool hasTimeLineNotif,
                                       int rewardCount, ClaimReward claimReward,
                                       std::function<void()> claimAll) {
  SwitchTab(FriendsPanelTab::Timeline);
  Show(timelineSection, true);
  Show(timeLinePanelParentTransform, true);
  Show(requestSection, false);
  Show(haveRequestScrollPanelParent, false);
  Show(leaderBoardSection, false);
  if (greenInviteButtonBot) greenInviteButtonBot->gameObject().SetActive(false);
  // An empty report list skips the rebuild, so rows built earlier stay in place.
  if (!reportsInfo.empty()) {
    DestroyItems(timeLineItems);
    for (std::size_t i = 0; i < reportsInfo.size(); ++i) {
      const ReportInfo& report = reportsInfo[i];
      // Decides both the template and the callback: an unclaimed report gets the claim template
      // with a working action, a claimed one the plain template with an empty action and no dice
      // text.
      const bool claimable = !report.IsAlreadyClaimed;
      auto* row = NewRow<TimeLineReportItem>(
          claimable ? timelineClaimRowTemplate : timelineRowTemplate, timeLinePanelParentTransform);
      if (row == nullptr) break;
      std::function<void()> claim;
      std::string dice;
      if (claimable) {
        if (report.Reward) dice = report.Reward->ShowAmount();
        // The id, reward and flag are captured by value, and the shared pointer keeps the reward
        // alive for as long as the row holds its claim action.
        const int id = report.ItemId;
        const auto reward = report.Reward;
        const bool online = report.OnlineReport;
        claim = [claimReward, id, reward, online] {
          if (claimReward) claimReward(id, reward, online);
        };
      }
      row->pictureName = report.PictureName;
      row->SetItem(report.Name, report.Profile, int(i), report.Description, report.Icon,
                   report.TimePassed,
                   report.IsGoodNews ? timeLineGoodSideColor : timeLineBadSideColor, dice, claim,
                   report.PawnSprite, report.NetWorth);
      NumberButtons(&row->gameObject(), int(i));
      timeLineItems.push_back(row);
    }
  }
  // The bar and its action change together: with no rewards left the action is cleared as well as
  // the bar hidden, so ClickOnClaimAll then does nothing.
  if (rewardCount > 0) {
    claimAllAction = std::move(claimAll);
    if (claimAllText) claimAllText->SetText(ClaimAllText(rewardCount));
    Show(claimBotPanel, true);
  } else {
    claimAllAction = nullptr;
    Show(claimBotPanel, false);
  }
  SetNotification(hasAddFriendNotif, hasTimeLineNotif);
}

void FriendsPanelView::ClickOnClaimAll() {
  // Runs a copy, because the action may lead back to SetTimelinePart, which reassigns
  // claimAllAction; calling the member directly could destroy the function while it is still
  // running.
  if (std::function<void()> action = claimAllAction) action();
}

void FriendsPanelView::ShowLeaderboard(bool friendsTab) {
  SwitchTab(FriendsPanelTab::Leaderboard);
  Show(leaderBoardSection, true);
  Show(leaderBoardFriendsTab, friendsTab);
  Show(leaderBoardAllTab, !friendsTab);
  Show(leaderBoardPanelFriendsParentTransform, friendsTab);
  Show(leaderBoardPanelAllParentTransform, !friendsTab);
  Show(requestSection, false);
  Show(haveRequestScrollPanelParent, false);
  Show(timelineSection, false);
  Show(timeLinePanelParentTransform, false);
  if (greenInviteButtonBot) greenInviteButtonBot->gameObject().SetActive(false);
  Show(claimBotPanel, false);
  engine::GameObject* container =
      friendsTab ? leaderBoardPanelFriendsParentTransform : leaderBoardPanelAllParentTransform;
  // Both leaderboards share one scroll area, so its content must be pointed at the container now
  // visible, or scrolling would move the hidden list.
  if (rankPartScroll && container)
    rankPartScroll->content = container->GetComponent<engine::ui::RectTransform>();
}

// Serves both leaderboards, which share leaderBoardItems, so building one destroys the rows of the
// other. Rank is the position in the list plus one, so the caller must pass the rows already
// sorted. An empty list returns before anything is destroyed.
void FriendsPanelView::BuildLeaderboard(
    const std::vector<LeaderboardUserInfo>& rows, engine::GameObject* parent,
    std::function<void(const LeaderboardUserInfo&)> removeFriendAction) {
  if (rows.empty()) return;
  DestroyItems(leaderBoardItems);
  // Its target was just destroyed with the old rows. It stays null if no new row is the player's,
  // which keeps both pinned rows hidden.
  playerItem = nullptr;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const LeaderboardUserInfo& info = rows[i];
    auto* row = NewRow<FriendLeaderBoardItem>(leaderBoardRowTemplate, parent);
    if (row == nullptr) break;
    // Medals go to the first three places, and to fewer if fewer sprites are set: i = 2 is rank 3
    // and takes the third sprite, i = 3 gets an empty name.
    const std::string medal = i < 3 && i < topRanksSprite.size() ? topRanksSprite[i] : "";
    std::function<void()> remove;
    if (removeFriendAction) {
      // Each row's action holds its own copy of the record, since the caller's vector may be gone
      // by the time of the click.
      const LeaderboardUserInfo copy = info;
      remove = [removeFriendAction, copy] { removeFriendAction(copy); };
    }
    row->pictureName = info.PictureName;
    row->SetItem(info.Name, info.Profile, int(i) + 1, info.Networth, info.RivalIndex, remove,
                 info.IsPlayer, medal, info.removeFriend, info.ActivePawn, info.sendFriendRequest,
                 info.IsFriend, info.IsInvitePending);
    NumberButtons(&row->gameObject(), int(i));
    leaderBoardItems.push_back(row);
    if (info.IsPlayer) {
      // The bar's rectangle is preferred for the visibility test, with the row's own as the
      // fallback. UpdateFloatingRank accepts either when it looks for the owner.
      playerItem = row->barImage ? row->barImage->GetComponent<engine::ui::RectTransform>()
                                 : row->GetComponent<engine::ui::RectTransform>();
      // Both pinned rows are filled now, so scrolling only has to switch them on and off. They get
      // no delete, remove or add actions.
      for (FriendLeaderBoardItem* pinned : {playerRankTopPart, playerRankBotPart})
        if (pinned)
          pinned->SetItem(info.Name, info.Profile, int(i) + 1, info.Networth, info.RivalIndex,
                          nullptr, true, medal, nullptr, info.ActivePawn, nullptr, false, false);
    }
  }
}

void FriendsPanelView::SetLeaderBoardPartFriends(
    const std::vector<LeaderboardUserInfo>& leaderboardUserInfo,
    std::function<void(const LeaderboardUserInfo&)> removeFriendAction, bool hasAddFriendNotif,
    bool hasTimeLineNotif) {
  ShowLeaderboard(true);
  BuildLeaderboard(leaderboardUserInfo, leaderBoardPanelFriendsParentTransform,
                   std::move(removeFriendAction));
  // Places the pinned row for the new list straight away, without waiting for the player to
  // scroll. It must follow BuildLeaderboard, which sets playerItem.
  OnScrollChangedRank({});
  SetNotification(hasAddFriendNotif, hasTimeLineNotif);
}

void FriendsPanelView::SetLeaderBoardPartAll(
    const std::vector<LeaderboardUserInfo>& leaderboardUserInfo, bool hasAddFriendNotif,
    bool hasTimeLineNotif) {
  ShowLeaderboard(false);
  // The null action leaves the rows of the global list without a delete callback.
  BuildLeaderboard(leaderboardUserInfo, leaderBoardPanelAllParentTransform, nullptr);
  OnScrollChangedRank({});
  SetNotification(hasAddFriendNotif, hasTimeLineNotif);
}

// The scroll position is ignored because the test reads the rectangles themselves, which is why
// callers can pass an empty vector. Without an assigned viewport, the scroll area's own rectangle
// is used.
void FriendsPanelView::OnScrollChangedRank(engine::Vector2 /*scrollPos*/) {
  engine::ui::RectTransform* viewport =
      rankPartScroll
          ? (rankPartScroll->viewport ? rankPartScroll->viewport
                                      : rankPartScroll->GetComponent<engine::ui::RectTransform>())
          : nullptr;
  UpdateFloatingRank(playerItem, viewport, playerRankTopPart, playerRankBotPart);
}

void FriendsPanelView::UpdateFloatingRank(engine::ui::RectTransform* item,
                                          engine::ui::RectTransform* viewport,
                                          FriendLeaderBoardItem* playerTopRank,
                                          FriendLeaderBoardItem* playerBotRank) {
  // The player's row is gone with the rows it was built among.
  const bool alive =
      item != nullptr &&
      std::any_of(
          leaderBoardItems.begin(), leaderBoardItems.end(), [item](FriendLeaderBoardItem* row) {
            // Compares addresses without reading through item, so the check holds even if item
            // points to a destroyed row.
            return row && (row->GetComponent<engine::ui::RectTransform>() == item ||
                           (row->barImage &&
                            row->barImage->GetComponent<engine::ui::RectTransform>() == item));
          });
  if (!alive || viewport == nullptr) {
    if (playerTopRank) playerTopRank->gameObject().SetActive(false);
    if (playerBotRank) playerBotRank->gameObject().SetActive(false);
    return;
  }
  // Both are hidden first, so at most one pinned row can be showing afterwards.
  if (playerTopRank) playerTopRank->gameObject().SetActive(false);
  if (playerBotRank) playerBotRank->gameObject().SetActive(false);
  if (IsItemVisibleVertically(item, viewport)) return;
  FriendLeaderBoardItem* pinned = IsAboveViewport(item, viewport) ? playerTopRank : playerBotRank;
  if (pinned) pinned->gameObject().SetActive(true);
}

bool FriendsPanelView::IsItemVisibleVertically(engine::ui::RectTransform* item,
                                               engine::ui::RectTransform* viewport) {
  // Canvas rectangles run top down: the row lies within the viewport's top and bottom.
  const engine::Rect row = item->WorldRect();
  // A partly cut-off row counts as not visible, with half a unit of slack for rounding. In a view
  // from 100 to 500, a row ending at 500.4 is visible, while one from 460 to 510 is not.
  const engine::Rect view = viewport->WorldRect();
  return row.Bottom() <= view.Bottom() + 0.5f && row.Top() >= view.Top() - 0.5f;
}

bool FriendsPanelView::IsAboveViewport(engine::ui::RectTransform* item,
                                       engine::ui::RectTransform* viewport) {
  // Compares centres, with y growing downwards, and is meant for rows already found not fully
  // visible. In a view from 100 to 500 the centre is 300: a row centred at 85 is above and pins at
  // the top, one at 485 pins at the bottom.
  return item->WorldRect().Center().y < viewport->WorldRect().Center().y;
}

void FriendsPanelView::UpdatePicture(const std::string& pictureName, const PlayerPicture& picture) {
  // Rows without a downloadable picture have an empty name, so an empty argument would otherwise
  // match them all and overwrite their avatars.
  if (pictureName.empty()) return;
  for (AddFriendRequestItem* row : friendRequestItems)
    if (row != nullptr && row->pictureName == pictureName) row->SetPicture(picture);
  for (TimeLineReportItem* row : timeLineItems)
    if (row != nullptr && row->pictureName == pictureName) row->SetPicture(picture);
  for (FriendLeaderBoardItem* row : leaderBoardItems)
    if (row != nullptr && row->pictureName == pictureName) row->SetPicture(picture);
}

}  // namespace game
