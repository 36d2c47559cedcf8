// The real friends: the refresh behind the friends button, the tabs' rows,
// the backend's friends endpoints and the readers of their replies.

#include <algorithm>

#include "engine/core/Log.h"
#include "game/backend/Server/APIManager.h"
#include "game/backend/Server/ApiEndpoints.h"
#include "game/backend/Server/CheckConnection.h"
#include "game/backend/Server/ReplyRecords.h"
#include "game/backend/Server/ServerRequestHandler.h"
#include "game/core/Features/Board/IPawnController.h"
#include "game/core/Features/Ui/IUiNoticePanel.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/social/Friends/EnterInviteCodePanelView.h"
#include "game/social/Friends/FriendReplyCheck.h"
#include "game/social/Friends/FriendsController.h"
#include "game/ui/Notice/NoticeManager.h"
#include "game/ui/Notice/WaitingPanelController.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {
namespace {

// How long the waiting panel stays up at least.
constexpr double kMinimumWaitSeconds = 1.0;
// Backend user ids are short tokens of letters, digits, "-" and "_".
constexpr std::size_t kMaxUserIdLength = 64;

// The id ends up in a request path through ApiEndpoints::Format or Append, so a character such as
// "/" or "?" would change which endpoint is called. An empty id and one of 65 characters are
// refused; one of 64 still passes.
bool ValidId(const std::string& id) {
  if (id.empty() || id.size() > kMaxUserIdLength) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
  });
}

// A reply is logged by its size only: it carries other players' data.
std::string ReplySize(const std::string& reply) {
  return std::to_string(reply.size()) + " bytes";
}

// Turns a tab into the name the navigation events carry. None and a value outside the enum both
// come out as "None".
const char* TabName(FriendsController::FriendsPanelTab tab) {
  switch (tab) {
    case FriendsController::FriendsPanelTab::AddFriend:
      return "AddFriend";
    case FriendsController::FriendsPanelTab::Timeline:
      return "Timeline";
    case FriendsController::FriendsPanelTab::Leaderboard:
      return "Leaderboard";
    case FriendsController::FriendsPanelTab::None:
      break;
  }
  return "None";
}

}  // namespace

// ---- The friends button -------------------------------------------------------

void FriendsController::OpenFriendsPanel() {
  if (!Ready()) {
    ShowNotice("دوستان در دسترس نیست.");
    return;
  }
  if (refreshing) return;  // the waiting panel is up; this tap changes nothing
  // The first visit asks for a friend's invite code first.
  if (Doc().IsFirstTimeEnter && enterInviteCodePanel != nullptr) {
    enterInviteCodePanel->OpenPanel();
    return;
  }
  // Set before the routine starts, so a second tap during the refresh leaves at the check above.
  // AfterAskForInvitedFriendsPanel clears it as its last step.
  refreshing = true;
  if (GameManager* hub = GameManager::instance(); hub && hub->waitingPanel)
    hub->waitingPanel->OpenWaitingPanel("");
  StartCoroutine(refresh_, AfterAskForInvitedFriendsPanel());
}

// Brings the lists up to date and then shows the panel. The steps are awaited one after another,
// so each reader has stored its reply before ShowFriendsPanel builds the rows. Without a
// connection the whole block of requests is skipped and the panel opens with what the device
// already holds.
engine::Routine FriendsController::AfterAskForInvitedFriendsPanel() {
  const double t0 = Data().Clock().unscaledTime();
  bool online = false;
  if (connection_ != nullptr && CanRequest()) {
    // The callback writes into the local "online" by reference. That holds because the probe is
    // awaited here, while this routine's frame is still alive.
    engine::Routine probe = connection_->CheckInternetIE([&online](bool ok) { online = ok; });
    co_await probe;
  }
  if (online) {
    APIManager* api = APIManager::instance();
    // A player without a token is logged in as a guest first; the push and the fetches below come
    // after that login has ended.
    if (api != nullptr && Data().GetUserAuthToken().empty()) {
      engine::Routine login = api->GuestAuthIE(nullptr);
      co_await login;
    }
    if (api != nullptr) {
      engine::Routine push = api->PushGameData(nullptr);
      co_await push;
    }
    // These calls pass no completion callback: the await itself keeps the order. A fetch that
    // fails is logged and the next one still runs.
    engine::Routine timeline = GetTimelineIE(nullptr);
    co_await timeline;
    engine::Routine friends = GetOnlineFriendsIE(nullptr);
    co_await friends;
    engine::Routine global = GetGlobalLeaderboardIE(nullptr);
    co_await global;
    engine::Routine pending = GetPendingInvitesIE(nullptr);
    co_await pending;
    engine::Routine code = GetInviteCodeIE(nullptr);
    co_await code;
  }
  // A quick refresh is stretched so that the waiting panel doesn't just flash: after 0.3 seconds
  // of work the routine waits another 0.7, after 1.4 seconds it doesn't wait.
  const double waited = Data().Clock().unscaledTime() - t0;
  if (waited < kMinimumWaitSeconds) co_await engine::WaitRealtime(kMinimumWaitSeconds - waited);
  // Runs before ShowFriendsPanel, so anything the bot trigger changes in the lists is already
  // there when the rows are built.
  OnFriendsPanelOpened();
  // This sets currentPanelTab to AddFriend, so the same call at the end of OpenRequestTab finds no
  // change and sends no second "open".
  SendVevivedivNavigationEvent(FriendsPanelTab::AddFriend);
  CloseWaitingPanel();
  ShowFriendsPanel();
  refreshing = false;
}

void FriendsController::OnFriendsPanelOpened() {
  if (!Ready()) return;
  // The trigger gets the count with this opening included: with 4 stored, 5 is saved and 5 is
  // passed on.
  const int count = _model->FriendsPanelOpenedCount() + 1;
  _model->SetFriendsPanelOpenedCount(count);
  CheckBotFriendTrigger(config::BotFriendCondition::OpenFriendPanel, count);
}

void FriendsController::OnFriendsPanelClosed() {
  Vevivediv::SendNavigationEvent("close", TabName(currentPanelTab));
  currentPanelTab = FriendsPanelTab::None;
}

// Keeps the "open" and "close" events paired through currentPanelTab. Going from AddFriend to
// Timeline sends "close" AddFriend, then "open" Timeline; coming from None sends the "open" alone.
void FriendsController::SendVevivedivNavigationEvent(FriendsPanelTab newPanelTab) {
  // The tabs are rebuilt after many button presses, and each rebuild calls this method again.
  // Without this check every rebuild would be reported as a new visit.
  if (newPanelTab == currentPanelTab) return;
  if (currentPanelTab != FriendsPanelTab::None)
    Vevivediv::SendNavigationEvent("close", TabName(currentPanelTab));
  Vevivediv::SendNavigationEvent("open", TabName(newPanelTab));
  currentPanelTab = newPanelTab;
}

void FriendsController::ShowNotice(const std::string& text) {
  NoticeManager* notice = IUiNoticePanel::Current().noticeManager();
  if (notice != nullptr)
    notice->SetNoticeInfo(text, "باشه", nullptr, nullptr, NoticeButtonColor::Green);
}

void FriendsController::CloseWaitingPanel() {
  if (GameManager* hub = GameManager::instance(); hub && hub->waitingPanel)
    hub->waitingPanel->CloseWaitingPanel();
}

// ---- The tabs' rows -------------------------------------------------------------

std::vector<AddFriendUserInfo> FriendsController::RequestTabRows() {
  std::vector<AddFriendUserInfo> rows;
  if (!Ready()) return rows;
  // Builds one row from a rival index and leaves out an index that has no rival. These bots aren't
  // friends yet, so their net worth is calculated here, while FriendsLeaderboardRows reads the
  // value stored with the friend.
  auto add = [&](int index, bool suggested) {
    const auto* rival = Rival(index);
    if (rival == nullptr) return;
    rows.push_back({rival->persianName, PlayerPicture::FromKey(rival->profileSprite), index,
                    CalculateBotNetWorth(index), PawnSprite(rival->pawnIndex), suggested});
  };
  for (int index : Doc().RequestedFriendBotIndexes) add(index, false);
  for (int index : Doc().SuggestedFriendBotIndexes) add(index, true);
  return rows;
}

// The player's row for both leaderboards, read from the data on this device rather than from a
// backend reply. Without a pawn controller ActivePawn keeps its default.
LeaderboardUserInfo FriendsController::PlayerRow() {
  LeaderboardUserInfo row;
  row.Name = Data().GetUserName();
  row.Profile = OwnPicture();
  row.Networth = Data().GetXP();
  row.IsPlayer = true;
  GameManager* hub = GameManager::instance();
  if (hub != nullptr && hub->pawnController != nullptr)
    row.ActivePawn = PawnSprite(static_cast<int>(hub->pawnController->GetActivePawnType()));
  return row;
}

std::vector<LeaderboardUserInfo> FriendsController::FriendsLeaderboardRows() {
  std::vector<LeaderboardUserInfo> rows;
  if (!Ready()) return rows;
  for (const auto& bot : Doc().BotFriends) {
    // A bot friend whose rival is not found still gets a row, with an empty name and picture, so
    // its net worth and its remove action stay in the list.
    const auto* rival = Rival(bot.Index);
    LeaderboardUserInfo row;
    row.Name = rival != nullptr ? rival->persianName : "";
    row.Profile = PlayerPicture::FromKey(rival != nullptr ? rival->profileSprite : "");
    row.RivalIndex = bot.Index;
    row.Networth = bot.Networth;
    row.ActivePawn = rival != nullptr ? PawnSprite(rival->pawnIndex) : "";
    row.IsFriend = true;
    // The action can run long after this loop, when the BotFriends entry may have moved or gone.
    // It therefore captures a copy of the index, not the reference "bot".
    const int index = bot.Index;
    row.removeFriend = [this, index] { StartCoroutine(RemoveBotFriend(index)); };
    rows.push_back(std::move(row));
  }
  // The place of this line matters, because the stable sort below settles ties by insertion order.
  // With a bot, the player and a real friend all at 500, the three come out in just that order.
  rows.push_back(PlayerRow());
  for (const auto& player : Doc().OnlineFriends) {
    LeaderboardUserInfo row;
    row.Name = player.userName;
    row.RealUserId = player.userId;
    row.Profile = PictureOf(player.userIndexAvatar, player.userAvatar);
    row.PictureName = player.userAvatar;
    row.Networth = player.netWorth;
    row.ActivePawn = PawnSprite(player.userPawnIndex);
    row.IsFriend = true;
    // Copied for the same reason as the bot's index: the next friends reply replaces the whole
    // list that "player" refers to.
    const std::string id = player.userId;
    row.removeFriend = [this, id] { StartCoroutine(RemoveFriendIE(id)); };
    rows.push_back(std::move(row));
  }
  // Highest first; equal values keep bots, then the player, then real friends.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a.Networth > b.Networth; });
  return rows;
}

// The rows keep the order in which the backend listed the players; nothing is sorted here.
// IsFriend and IsInvitePending are worked out anew on each build, from the friends list and from
// the invites already sent.
std::vector<LeaderboardUserInfo> FriendsController::GlobalLeaderboardRows() {
  std::vector<LeaderboardUserInfo> rows;
  if (!Ready()) return rows;
  // Until a ranking has been stored, the tab shows the player's own row instead of an empty list.
  if (Doc().GlobalLeaderboard.empty()) {
    rows.push_back(PlayerRow());
    return rows;
  }
  const auto& friends = Doc().OnlineFriends;
  for (const auto& player : Doc().GlobalLeaderboard) {
    LeaderboardUserInfo row;
    row.Name = player.userName;
    row.RealUserId = player.userId;
    row.Networth = player.netWorth;
    row.ActivePawn = PawnSprite(player.userPawnIndex);
    // ServerUserId is stored from the same reply as the ranking, in SaveGlobalLeaderboard, so both
    // sides of this comparison are backend ids.
    row.IsPlayer = player.userId == Doc().ServerUserId;
    // The player's own row shows the picture on this device, never a download.
    if (row.IsPlayer) {
      row.Profile = OwnPicture();
    } else {
      row.Profile = PictureOf(player.userIndexAvatar, player.userAvatar);
      row.PictureName = player.userAvatar;
    }
    row.IsFriend = std::any_of(friends.begin(), friends.end(),
                               [&](const auto& f) { return f.userId == player.userId; });
    row.IsInvitePending =
        std::find(globalLeaderboardInvitesSent.begin(), globalLeaderboardInvitesSent.end(),
                  player.userId) != globalLeaderboardInvitesSent.end();
    const std::string id = player.userId;
    row.removeFriend = [this, id] { StartCoroutine(RemoveFriendIE(id)); };
    // A friend, or a player with an invite under way, gets no request action, so the same invite
    // can't be started again from a newly built row.
    if (!row.IsFriend && !row.IsInvitePending) {
      row.sendFriendRequest = [this, id] {
        if (GameManager* hub = GameManager::instance(); hub && hub->waitingPanel)
          hub->waitingPanel->OpenWaitingPanel("");
        // SendFriendRequestIE reports false on its early exits too, so the waiting panel opened
        // above is closed again in those cases. The id is remembered only on success, which leaves
        // a failed invite free to be tried again.
        StartCoroutine(SendFriendRequestIE(id, [this, id](bool ok) {
          CloseWaitingPanel();
          if (ok) globalLeaderboardInvitesSent.push_back(id);
        }));
      };
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Takes the request off the local list first and tells the backend afterwards. If the call fails
// it is only logged; the next pending-invites reply replaces the list with whatever the backend
// still holds.
void FriendsController::AnswerRealRequest(const std::string& id, bool accept) {
  if (!Ready()) return;
  auto& pending = _model->PendingInvites;
  auto found =
      std::find_if(pending.begin(), pending.end(), [&](const auto& r) { return r.id == id; });
  if (found == pending.end()) {
    engine::Log::Warning("Could not find pending friend request for id ", id);
  } else {
    // Erased at once rather than on the reply, because OpenRequestTab rebuilds the tab right after
    // this method returns and would otherwise show the answered request again.
    pending.erase(found);
  }
  StartCoroutine(InteractWithFriendRequest(id, accept));
}

// ---- Backend --------------------------------------------------------------------

engine::Routine FriendsController::FetchAndRead(std::string url, const char* successLog,
                                                const char* failureLog, ReplyReader read,
                                                std::function<void()> onFailure,
                                                std::function<void(bool)> onCompleted) {
  // Shared by the GET endpoints. A delivered reply goes to the member function "read", and
  // onCompleted gets that reader's result, so a reply that arrives but can't be read still counts
  // as false. The log texts are kept as bare pointers and must outlive the request; the callers
  // pass string literals.
  engine::Routine request = requests_->GetRequest(
      std::move(url),
      [this, successLog, read, onCompleted](const ServerReply& reply) {
        engine::Log::Info(successLog, ReplySize(reply));
        const bool wasRead = (this->*read)(reply);
        if (onCompleted) onCompleted(wasRead);
      },
      [failureLog, onFailure, onCompleted](const std::string& error) {
        engine::Log::Warning(failureLog, error);
        // Runs before onCompleted, so a completion callback already sees the state the failure
        // leaves behind.
        if (onFailure) onFailure();
        if (onCompleted) onCompleted(false);
      },
      true);
  co_await request;
}

// There is no failure action here, nor in the leaderboard and timeline fetches: a failed request
// leaves the last stored list in place. GetPendingInvitesIE differs and clears its list.
engine::Routine FriendsController::GetOnlineFriendsIE(std::function<void(bool)> onCompleted) {
  if (!Ready() || !CanRequest()) co_return;
  engine::Routine fetch =
      FetchAndRead(endpoints_->GetFriends(), "Get Friends Successful: ", "Get Friends Failed: ",
                   &FriendsController::SaveOnlineFriends, nullptr, std::move(onCompleted));
  co_await fetch;
}

engine::Routine FriendsController::GetGlobalLeaderboardIE(std::function<void(bool)> onCompleted) {
  if (!Ready() || !CanRequest()) co_return;
  engine::Routine fetch = FetchAndRead(
      endpoints_->GlobalRanking(), "Global Leaderboard Successful: ", "Global Leaderboard Failed: ",
      &FriendsController::SaveGlobalLeaderboard, nullptr, std::move(onCompleted));
  co_await fetch;
}

engine::Routine FriendsController::GetTimelineIE(std::function<void(bool)> onCompleted) {
  if (!Ready() || !CanRequest()) co_return;
  engine::Routine fetch =
      FetchAndRead(endpoints_->GetTimeline(), "Get Timeline Successful: ", "Get Timeline Failed: ",
                   &FriendsController::SaveTimeline, nullptr, std::move(onCompleted));
  co_await fetch;
}

engine::Routine FriendsController::GetPendingInvitesIE(std::function<void(bool)> onCompleted) {
  if (!Ready() || !CanRequest()) co_return;
  // A failed request empties the real requests, as an unreadable reply does.
  engine::Routine fetch = FetchAndRead(
      endpoints_->GetPendingInvites(), "Get Pending Invites Successful: ",
      "Get Pending Invites Failed: ", &FriendsController::SavePendingInvites,
      [this] { _model->PendingInvites.clear(); }, std::move(onCompleted));
  co_await fetch;
}

// Sends the answer for one real request. The id is checked first because Format puts it into the
// path of the accept or decline endpoint.
engine::Routine FriendsController::InteractWithFriendRequest(std::string id, bool accept) {
  const char* verb = accept ? "Accept" : "Decline";
  if (!ValidId(id)) {
    engine::Log::Warning(verb, " pending request: the request id is not valid");
    co_return;
  }
  if (!Ready() || !CanRequest()) co_return;
  const std::string url = ApiEndpoints::Format(
      accept ? endpoints_->AcceptPendingRequest() : endpoints_->DeclinePendingRequest(), {id});
  engine::Routine request = requests_->PostRequest(
      url, "{}",
      [this, verb, id](const std::string& reply) {
        engine::Log::Info(verb, " pending request for ", id, " Successful: ", ReplySize(reply));
        // An answer can change both the timeline and the friends list, so both are fetched again.
        // The pending list needs no fetch, as AnswerRealRequest has already removed the entry.
        StartCoroutine(GetTimelineIE(nullptr));
        StartCoroutine(GetOnlineFriendsIE(nullptr));
      },
      [verb, id](const std::string& error) {
        engine::Log::Warning(verb, " pending request for ", id, " Failed: ", error);
      },
      true);
  co_await request;
}

engine::Routine FriendsController::SendFriendRequestIE(std::string userId,
                                                       std::function<void(bool)> onCompleted) {
  // The early exits call onCompleted(false) as well. The leaderboard's callback closes the waiting
  // panel, which would otherwise stay up after a refused id or without a connection.
  if (!ValidId(userId)) {
    engine::Log::Warning("Send friend request failed: the user id is not valid");
    if (onCompleted) onCompleted(false);
    co_return;
  }
  if (!Ready() || !CanRequest()) {
    if (onCompleted) onCompleted(false);
    co_return;
  }
  engine::Routine request = requests_->PostRequest(
      ApiEndpoints::Format(endpoints_->InGameInvite(), {userId}), "{}",
      [onCompleted](const std::string& reply) {
        engine::Log::Info("Send friend request succeeded: ", ReplySize(reply));
        if (onCompleted) onCompleted(true);
      },
      [this, onCompleted](const std::string& error) {
        engine::Log::Warning("Send friend request failed: ", error);
        ShowNotice(error);
        if (onCompleted) onCompleted(false);
      },
      true);
  co_await request;
}

// The friends tab opens the waiting panel before it starts this routine, and the last line closes
// it. An invalid id or a missing connection therefore falls through to the end instead of
// returning early.
engine::Routine FriendsController::RemoveFriendIE(std::string friendUserId) {
  const double t0 = Data().Clock().unscaledTime();
  if (!ValidId(friendUserId)) {
    engine::Log::Warning("Remove Friend Failed: the user id is not valid");
  } else if (Ready() && CanRequest()) {
    engine::Routine request = requests_->DeleteRequest(
        ApiEndpoints::Append(endpoints_->RemoveFriend(), friendUserId),
        [this, friendUserId](const std::string& reply) {
          engine::Log::Info("Remove Friend Successful: ", ReplySize(reply));
          // The friend is removed from the stored list only once the backend has confirmed it.
          // After a failure the list is unchanged and the player sees the error.
          std::erase_if(Doc().OnlineFriends,
                        [&](const auto& f) { return f.userId == friendUserId; });
        },
        [this](const std::string& error) {
          engine::Log::Warning("Remove Friend Failed: ", error);
          ShowNotice(error);
        },
        "", true);
    co_await request;
  }
  const double waited = Data().Clock().unscaledTime() - t0;
  // Same minimum as in the refresh: a removal that took 0.2 seconds waits 0.8 more before the
  // panel closes.
  if (waited < kMinimumWaitSeconds) co_await engine::WaitRealtime(kMinimumWaitSeconds - waited);
  CloseWaitingPanel();
}

bool FriendsController::SaveOnlineFriends(const ServerReply& json) {
  std::string error;
  // Checked before the parse, so a reply without a "friends" array is turned away here and can't
  // replace the stored list. The nullptr stands for no enclosing object; SaveGlobalLeaderboard
  // names "data" in that place.
  if (!HasArrayMember(json, nullptr, "friends", &error)) {
    engine::Log::Warning("Failed to Deserialize OnlineFriends Response: ", error);
    return false;
  }
  auto parsed = ReadReplyRecord<GetFriendsResponse>(json, &error);
  if (!parsed) {
    engine::Log::Warning("Failed to parse JSON response: ", error);
    return false;
  }
  Doc().OnlineFriends = std::move(parsed->friends);
  // An invite is no longer pending once its receiver is a friend. Without this, a friend removed
  // later would still be shown as invited and could not be invited again from the ranking.
  std::erase_if(globalLeaderboardInvitesSent, [this](const std::string& id) {
    return std::any_of(Doc().OnlineFriends.begin(), Doc().OnlineFriends.end(),
                       [&](const auto& f) { return f.userId == id; });
  });
  return true;
}

// Unlike the other readers, this one empties its list when the reply can't be read, so no old
// request stays on show to be answered.
bool FriendsController::SavePendingInvites(const ServerReply& json) {
  std::string error;
  std::optional<PendingFriendRequestResponse> parsed;
  // The parse runs only if the array is there. Either step can fill "error", so one check on
  // "parsed" covers both failures.
  if (HasArrayMember(json, nullptr, "friends", &error))
    parsed = ReadReplyRecord<PendingFriendRequestResponse>(json, &error);
  if (!parsed) {
    engine::Log::Warning("Failed to parse Pending Invites: ", error);
    _model->PendingInvites.clear();
    return false;
  }
  _model->PendingInvites = std::move(parsed->friends);
  return true;
}

bool FriendsController::SaveGlobalLeaderboard(const ServerReply& json) {
  std::string error;
  if (!HasArrayMember(json, "data", "global", &error)) {
    engine::Log::Warning("Failed to Deserialize GlobalLeaderboard Response: ", error);
    return false;
  }
  auto parsed = ReadReplyRecord<GetGlobalLeaderboardResponse>(json, &error);
  if (!parsed) {
    engine::Log::Warning("Failed to parse JSON response: ", error);
    return false;
  }
  // The list and the player's own id are replaced together, after both checks have passed, so a
  // rejected reply changes neither of them.
  Doc().GlobalLeaderboard = std::move(parsed->data.global);
  Doc().ServerUserId = parsed->data.userId;
  return true;
}

}  // namespace game
