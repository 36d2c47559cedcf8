// The premium contest's panel for a signed-up player: the queued crowns are
// sent first; then the real prizes' names and the standings are fetched side
// by side, and the standings fill the panel with the player's true rank.
// A refused or unsent crown does not keep the panel closed: it opens with
// what the backend holds and says that the latest crowns are still pending.

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/backend/Server/ApiEndpoints.h"
#include "game/backend/Server/ReplyRecords.h"
#include "game/backend/Server/ServerRequestHandler.h"
#include "game/core/Data/OnlinePlayerInfo.h"
#include "game/core/Features/Social/IFriendsController.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/tournaments/Records/LeaderboardRequests.h"
#include "game/tournaments/Records/LeaderboardRows.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumController.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumView.h"
#include "game/ui/Notice/NoticeManager.h"
#include "game/ui/Notice/WaitingPanelController.h"
#include "game/ui/Timer/TimerManager.h"
#include "platform/device/DeviceInfo.h"

namespace game {
namespace {

// Drives the open board from the opening chain to invites and prize taps. OpenPanel starts two
// independent fetches once the crown sending has reported; the standings callback shows the view,
// while the prize names wait in _premiumTournamentRewards for a tap on a rank.
// BuildOnlineLeaderboardUsers also serves the finish view of an ended contest. The fetch and tap
// callbacks capture a raw this, so they test a weak copy of alive_ before they touch a member. Ids
// of invited players gather in inviteSent, which the next row building reads.
constexpr const char* kPremium = "premium";

// Null without a GameManager or without its waiting panel, so callers test the result.
WaitingPanelController* Waiting() {
  GameManager* hub = GameManager::instance();
  return hub ? hub->waitingPanel : nullptr;
}

}  // namespace

void TournamentPremiumController::OpenPanel() {
  std::weak_ptr<bool> alive = alive_;
  SendAllPendingCrownTokens([this, alive](bool sent) {
    if (auto live = alive.lock(); !live || !*live) return;
    if (!sent) engine::Log::Warning("Could not send pending crown token to server");
    // Not awaited, and no callback is needed: the board may open before the names arrive, and
    // until then a tap on a prize simply finds no name.
    StartCoroutine(GetTournamentPremiumRewards(nullptr));
    StartCoroutine(GetLeaderboardRankingFromServer(
        [this, alive, sent](std::optional<TournamentLeaderBoardData> data) {
          if (auto live = alive.lock(); !live || !*live) return;
          // Closed before the data is looked at, so a failed fetch does not leave the waiting
          // panel over the notice.
          if (WaitingPanelController* waiting = Waiting()) waiting->CloseWaitingPanel();
          if (!data || _viewPanel == nullptr) {
            engine::Log::Warning("Leaderboard premium data null!");
            ShowNotice(sent ? kStandingsFailed : kCheckConnection);
            return;
          }
          SetLeaderboardPanel(*data);
          // Set on both outcomes: the empty text removes a pending message that an earlier opening
          // may have left on the same view.
          if (_viewPanel->statusText) _viewPanel->statusText->SetText(sent ? "" : kCrownsPending);
          _viewPanel->OpenPanel();
        }));
  });
}

// Reports through onComplete at most once, and not at all if the controller died during the
// request. A reply that does not parse keeps the names of an earlier fetch, while a failed request
// drops them.
engine::Routine TournamentPremiumController::GetTournamentPremiumRewards(
    std::function<void(bool)> onComplete) {
  // Lets callers pass an empty function, as OpenPanel does.
  auto complete = [onComplete](bool ok) {
    if (onComplete) onComplete(ok);
  };
  if (!Online()) {
    complete(false);
    co_return;
  }
  // Shared between this routine and both callbacks. They set it before the alive test, so a dead
  // controller still counts as answered and the check after the wait does not touch the caller.
  auto answered = std::make_shared<bool>(false);
  std::weak_ptr<bool> alive = alive_;
  engine::Routine request = requests_->GetRequest(
      endpoints_->GetTournamentPremiumRewards(),
      [this, alive, complete, answered](const ServerReply& reply) {
        *answered = true;
        if (auto live = alive.lock(); !live || !*live) return;
        std::string error;
        auto parsed = ReadReplyRecord<TournamentRewards>(reply, &error);
        if (!parsed) {
          engine::Log::Warning("Tournament premium rewards json parse failed: ", error);
          complete(false);
          return;
        }
        _premiumTournamentRewards = parsed->data.rewards;
        complete(true);
      },
      [this, alive, complete, answered](const std::string& error) {
        *answered = true;
        if (auto live = alive.lock(); !live || !*live) return;
        engine::Log::Warning("Get tournament premium rewards failed: ", error);
        _premiumTournamentRewards.reset();
        complete(false);
      },
      true);
  co_await request;
  // Covers a request that ended without running either callback; the caller would otherwise hear
  // nothing.
  if (!*answered) complete(false);
}

// Not a coroutine itself: without services it calls onCompleted at once, before returning an empty
// routine. onCompleted is called untested here, so it must not be empty.
engine::Routine TournamentPremiumController::GetLeaderboardRankingFromServer(
    std::function<void(std::optional<TournamentLeaderBoardData>)> onCompleted) {
  if (requests_ == nullptr || endpoints_ == nullptr) {
    onCompleted(std::nullopt);
    return engine::Routine();
  }
  return FetchLeaderboard(*requests_,
                          ApiEndpoints::Format(endpoints_->LeaderBoardRanking(), {kPremium}),
                          "Get leaderboard premium failed: ",
                          "Leaderboard premium json parse failed: ", std::move(onCompleted));
}

// The player's id, name and XP come from the local store, but the score comes from the reply, so
// the row shows the crowns the backend has counted.
std::pair<int, std::vector<TournamentLeaderBoardUserView>>
TournamentPremiumController::BuildOnlineLeaderboardUsers(const TournamentLeaderBoardData& data) {
  DataManager& store = _model->dataManager();
  LeaderboardRowSource source;
  source.playerId = store.GetServerUserId();
  source.playerName = store.GetUserName();
  source.playerXp = store.GetXP();
  source.playerScore = data.current.tokenAmount;
  source.pictureFolder = DataManager::TempProfile::TournamentPremium;
  if (GameManager* hub = GameManager::instance(); hub && hub->friendsController)
    for (const OnlinePlayerInfo& info : hub->friendsController->GetRealFriends())
      source.known.push_back(info.userId);
  // Invites sent from this controller count as known beside the real friends, so a rebuilt list
  // takes them into account before any friend list changes.
  source.known.insert(source.known.end(), inviteSent.begin(), inviteSent.end());
  // The position goes to the prize table unchanged and counts from zero: position 0 gives the
  // prize of rank 1, and a position past the table gives an empty list.
  source.prizes = [this](int position) {
    const config::RewardList rewards = _model->GetTournamentRankReward(position);
    return RankPrizesOf(&rewards);
  };
  std::weak_ptr<bool> alive = alive_;
  // Called with a row's entry, it returns that row's invite action. The id and name are copied,
  // because the entry is just a reference and the tap comes later.
  source.invite = [this, alive](const LeaderboardUserData& entry) {
    return [this, alive, id = entry.userId, name = entry.userName](ProfileInfoPopup*) {
      if (auto live = alive.lock(); live && *live) InvitePlayer(id, name);
    };
  };
  return BuildLeaderboardRows(data, source);
}

void TournamentPremiumController::SetLeaderboardPanel(const TournamentLeaderBoardData& data) {
  if (_viewPanel == nullptr) return;
  auto [index, rows] = BuildOnlineLeaderboardUsers(data);
  const int rank = ShownRank(data, _model->dataManager().GetServerUserId(), index);
  engine::Log::Info("Premium contest standings: ", rows.size(), " rows");
  std::weak_ptr<bool> alive = alive_;
  // The index is capped at 100: 40 stays 40, 250 becomes 100. The null is the collect action,
  // which the finish view fills in; a board opened here has nothing to collect.
  _viewPanel->SetPanelLeaderBoard(std::move(rows), rank, std::min(index, 100), nullptr,
                                  [this, alive](int prize) {
                                    if (auto live = alive.lock(); live && *live)
                                      OpenRewardPopUp(prize);
                                  });
  // The text is computed once per filling; TimeRemaining stops at zero, so an ended contest shows
  // no negative time.
  if (_viewPanel->timerText)
    _viewPanel->timerText->SetText(kRemainingTime +
                                   TimerManager::FormatTime(_model->TimeRemaining(), 2));
}

void TournamentPremiumController::InvitePlayer(const std::string& userId, const std::string& name) {
  WaitingPanelController* waiting = Waiting();
  if (waiting) waiting->OpenWaitingPanel("");
  // SendInviteRequest also reports false when offline, so InviteOutcome gets a result after the
  // waiting panel has been opened.
  StartCoroutine(SendInviteRequest(
      userId, InviteOutcome(waiting, alive_, userId, name, [this](const std::string& id) {
        inviteSent.push_back(id);
        if (_viewPanel) _viewPanel->InviteSent();
      })));
}

engine::Routine TournamentPremiumController::SendInviteRequest(
    std::string userId, std::function<void(bool)> onCompleted) {
  if (!Online()) {
    ShowNotice(kCheckConnection);
    onCompleted(false);
    return engine::Routine();
  }
  std::weak_ptr<bool> alive = alive_;
  return PostInvite(
      *requests_, ApiEndpoints::Format(endpoints_->InGameInvite(), {userId}),
      [this, alive](const std::string& error) {
        if (auto live = alive.lock(); live && *live) ShowNotice(error);
      },
      std::move(onCompleted));
}

// The index counts from zero: with three names 0 to 2 are valid and 3 gives nullopt. So does any
// index while no names are stored. The negative test comes first, as the later cast to size_t
// would turn -1 into a huge number.
std::optional<std::string> TournamentPremiumController::GetPremiumRewardName(int index) const {
  if (index < 0 || !_premiumTournamentRewards ||
      index >= static_cast<int>(_premiumTournamentRewards->size()))
    return std::nullopt;
  return (*_premiumTournamentRewards)[static_cast<std::size_t>(index)];
}

void TournamentPremiumController::OpenRewardPopUp(int index) {
  const std::optional<std::string> name = GetPremiumRewardName(index);
  if (!name || rewardInfoPanel == nullptr) return;
  rewardInfoPanel->SetPremiumRewardInfo(*name);
}

}  // namespace game
