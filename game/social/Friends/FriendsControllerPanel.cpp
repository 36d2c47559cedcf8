// The friends panel's tabs as the controller fills them.

#include "engine/core/Log.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/social/Friends/FriendsController.h"
#include "game/social/Friends/FriendsPanelView.h"
#include "game/ui/Notice/WaitingPanelController.h"

namespace game {

// Resets the view's first-invite flag, opens the panel only if it isn't shown yet, and lands on
// the request tab.
void FriendsController::ShowFriendsPanel() {
  if (!Ready() || panelView == nullptr) return;
  panelView->isFirstInviteShown = false;
  if (!panelView->IsShown()) panelView->OpenPanel();
  OpenRequestTab();
}

// Rebuilds the whole tab from the current data. Each callback below changes the data and then
// calls this method again, so an answered row disappears without the view having to edit its own
// list.
void FriendsController::OpenRequestTab() {
  if (!Ready() || panelView == nullptr) return;
  std::vector<AddFriendUserInfo> bots, suggestions;
  // RequestTabRows returns requests and suggestions in one list; this splits them and keeps the
  // order within each group.
  for (AddFriendUserInfo& row : RequestTabRows())
    (row.isSuggested ? suggestions : bots).push_back(std::move(row));
  // True only while nobody has been invited successfully and no invitee is waiting; a single entry
  // in either turns it off.
  const bool firstInvite = Doc().FriendsInvitedCount == 0 && Doc().PendingInvitees.empty();
  panelView->SetFriendRequestPart(
      _model->PendingInvites, bots, suggestions,
      [this](int rival) {
        AcceptBotFriendInvite(rival, CalculateBotNetWorth(rival));
        OpenRequestTab();
      },
      [this](int rival) {
        RemoveBotFriendInvite(rival);
        OpenRequestTab();
      },
      [this](const std::string& id, bool accept) {
        AnswerRealRequest(id, accept);
        OpenRequestTab();
      },
      [this](int rival) {
        AcceptSuggestedBotFriend(rival);
        OpenRequestTab();
      },
      [this](int rival) {
        RemoveSuggestedBotFriend(rival);
        OpenRequestTab();
      },
      Doc().InviteCode, _model->HasNewFriendRequestOrSuggestion(), Doc().HasNewTimeline,
      firstInvite);
  SendVevivedivNavigationEvent(FriendsPanelTab::AddFriend);
  CheckIconNotification();
}

void FriendsController::OpenLeaderboardFriendsTab() {
  if (!Ready() || panelView == nullptr) return;
  panelView->SetLeaderBoardPartFriends(
      FriendsLeaderboardRows(),
      [](const LeaderboardUserInfo& row) {
        // The removal behind the waiting cover; the row's own action does it.
        if (GameManager* hub = GameManager::instance(); hub && hub->waitingPanel)
          hub->waitingPanel->OpenWaitingPanel("");
        // For a bot this starts RemoveBotFriend, for a real friend RemoveFriendIE, as set in
        // FriendsLeaderboardRows.
        if (row.removeFriend) row.removeFriend();
      },
      _model->HasNewFriendRequestOrSuggestion(), Doc().HasNewTimeline);
  SendVevivedivNavigationEvent(FriendsPanelTab::Leaderboard);
}

void FriendsController::OpenLeaderboardAllTab() {
  if (!Ready() || panelView == nullptr) return;
  panelView->SetLeaderBoardPartAll(GlobalLeaderboardRows(),
                                   _model->HasNewFriendRequestOrSuggestion(), Doc().HasNewTimeline);
  // Both leaderboard tabs report the same name, so switching between them sends no event.
  SendVevivedivNavigationEvent(FriendsPanelTab::Leaderboard);
}

}  // namespace game
