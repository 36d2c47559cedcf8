// The daily tournament's exchanges with the backend: the synchronisation of
// the slot, the signed score submission, and the finished slots' standings
// with their prizes.

#include <algorithm>

#include "engine/core/Log.h"
#include "game/backend/Server/APIManager.h"
#include "game/backend/Server/ApiEndpoints.h"
#include "game/backend/Server/ReplyRecords.h"
#include "game/backend/Server/ServerRequestHandler.h"
#include "game/core/Data/OnlinePlayerInfo.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/Features/Social/IFriendsController.h"
#include "game/core/Features/Ui/INotificationManager.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/Features/Ui/IUiRewardPanel.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/rewards/RewardEntity/AlbumReward.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardEntity/DiceReward.h"
#include "game/rewards/RewardEntity/LiveOpsReward.h"
#include "game/rewards/RewardEntity/PawnReward.h"
#include "game/rewards/RewardEntity/PowerUpReward.h"
#include "game/rewards/RewardEntity/RewardFactory.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardManagerAlbumPack.h"
#include "game/rewards/RewardPanel/RewardManagerDice.h"
#include "game/rewards/RewardPanel/RewardManagerLiveOps.h"
#include "game/rewards/RewardPanel/RewardManagerMoney.h"
#include "game/rewards/RewardPanel/RewardManagerPawnLocked.h"
#include "game/rewards/RewardPanel/RewardManagerPowerup.h"
#include "game/tournaments/Records/LeaderboardRows.h"
#include "game/tournaments/Records/MilestoneRewardSet.h"
#include "game/tournaments/Records/TournamentResultFetch.h"
#include "game/tournaments/Records/TournamentSignature.h"
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardController.h"
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardViewIcon.h"
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardViewPanel.h"
#include "game/ui/Panels/ReservePanelInfo.h"
#include "platform/device/DeviceInfo.h"

namespace game {
namespace {

constexpr TournamentResultLog kDailyResultLog{
    engine::LogLevel::Warning, "Get leader board History successful: ",
    "Get leader board History failed: ", "Could not find the tournament you were looking for. "};

}  // namespace

// The pointers are tested before device_ is used, so a controller whose services are not set
// counts as offline instead of crashing. A true result also allows the caller to dereference
// requests_ and endpoints_, which the request methods do without a check of their own.
bool TournamentLeaderboardController::Online() const {
  return requests_ != nullptr && endpoints_ != nullptr && device_ != nullptr &&
         device_->NetworkReachable();
}

// Asks the backend for the active slot and binds the saved document to it. The reply handler
// leaves its outcome in gotDataFromServer, and the coroutine reads that flag once the request is
// over. For a player who has entered, the synchronisation goes on into a score submission, whose
// result then becomes the answer; otherwise a bound slot alone answers true.
engine::Routine TournamentLeaderboardController::GetOnlineTournamentData(
    std::function<void(bool)> onComplete) {
  auto complete = [onComplete](bool result) {
    if (onComplete) onComplete(result);
  };
  // The slot is fetched with the login's token, as the premium contest is: a
  // login in progress is waited for first.
  engine::Routine login = APIManager::WaitForLogin();
  co_await login;
  if (!Online()) {
    complete(false);
    co_return;
  }
  // Cleared before the request, so that a true left by an earlier synchronisation cannot pass for
  // the success of this one.
  gotDataFromServer = false;
  engine::Routine request = requests_->GetRequest(
      ApiEndpoints::Format(endpoints_->LeaderboardActiveTournament(), {kDaily}),
      [this](const ServerReply& reply) {
        engine::Log::Info("Get active leader board data successful: ",
                          ServerRequestHandler::ParsedReplyForLog(reply));
        std::string error;
        auto parsed = ReadReplyRecord<TournamentResponse>(reply, &error);
        if (!parsed) {
          engine::Log::Warning("Active Leaderboard json parse failed: ", error);
          gotDataFromServer = false;
          return;
        }
        // With no model there is nothing to bind. The flag is still false here, so the coroutine
        // reports a failure.
        if (!_model) return;
        const Tournament& tournament = parsed->data.tournament;
        std::string& bound = _model->CurrentOnlineTournamentId();
        // An empty id means that no slot is bound yet, and the backend's slot is adopted. The same
        // id only refreshes the end time. A different id means that the bound slot has ended and
        // has to be closed before another one is taken.
        if (bound.empty() || bound == tournament._id) {
          bound = tournament._id;
          // The end is kept in the model's own time: the backend supplies only the remaining span,
          // so a device clock that is wrong does not move the end. With endAt 12:00:00, serverTime
          // 11:50:00 and a local time of 11:47:00, ExpireTime becomes 11:57:10, ten minutes and
          // the ten extra seconds from now.
          _model->ExpireTime() = _model->Now() + (tournament.endAt - parsed->data.serverTime) +
                                 engine::TimeSpan::FromSeconds(10);
          StartSlotCountdown();
          // The old finish notification is reset before a new one is scheduled for the refreshed
          // end, and only a player who has entered gets the new one.
          if (GameManager* hub = GameManager::instance(); hub && hub->notificationManager)
            hub->notificationManager->ResetNotification(
                NotificationType::FinishLeaderboardTournament);
          if (_model->DataJson->EnteredTournament) ScheduleFinishNotification();
          gotDataFromServer = true;
        } else {
          // The backend has moved on: the bound slot is over.
          _model->ExpireTime() = _model->Now() - engine::TimeSpan::FromSeconds(1);
          DisableTournament();
          ActivateTournamentIfTriggered();
        }
      },
      [this](const std::string& error) {
        engine::Log::Warning("Get Active leaderboard failed: ", error);
        gotDataFromServer = false;
      },
      true);
  co_await request;
  if (!gotDataFromServer) {
    complete(false);
  } else if (_model && _model->DataJson->EnteredTournament) {
    // The callback is passed down instead of being called here, so the caller hears of the
    // submission's result and not merely of the slot's.
    engine::Routine submit = SendTotalTokenOnline(complete);
    co_await submit;
  } else {
    complete(true);
  }
}

// Nothing is sent here: the method signs the bound slot's id and the total score, and returns the
// key first and the timestamp second. The request body has to carry the same id, total and
// timestamp, or it no longer matches what was signed.
std::pair<std::string, int64_t> TournamentLeaderboardController::SendTransactionToServer() {
  const SubmissionSignature signature =
      SignSubmission(_model->dataManager().Clock(), _model->CurrentOnlineTournamentId(),
                     _model->DataJson->TotalToken, signingKey_);
  return {signature.key, signature.timestamp};
}

// Submits the whole TotalToken of the slot, not the last earning, so a submission that was lost is
// made up for by the next one. It is started after an award, when the panel opens, and at the end
// of a synchronisation.
engine::Routine TournamentLeaderboardController::SendTotalTokenOnline(
    std::function<void(bool)> onComplete) {
  auto complete = [onComplete](bool result) {
    if (onComplete) onComplete(result);
  };
  // The slot is fetched with the login's token, as the premium contest is: a
  // login in progress is waited for first.
  engine::Routine login = APIManager::WaitForLogin();
  co_await login;
  if (!Online()) {
    complete(false);
    co_return;
  }
  // This exit and the next one do not call onComplete. A caller that waits for the answer has to
  // take silence as a failure, as ClickOnIconIE does by presetting its result to false.
  if (!_model || !_model->DataJson->EnteredTournament) co_return;
  // The score must not go to a slot that the backend has not confirmed. The synchronisation
  // started here comes back to this method itself when it succeeds, and it does so with
  // gotDataFromServer set, so the two do not call each other in a circle.
  if (!gotDataFromServer) {
    StartCoroutine(GetOnlineTournamentData(nullptr));
    co_return;
  }
  if (signingKey_.empty()) {
    engine::Log::Warning("Send Tournament online tokens: no signing key is set");
    complete(false);
    co_return;
  }
  // There is no co_await between the signing and the filling of the body, so no award can change
  // TotalToken in between and the signed total is the one sent.
  const auto [key, timestamp] = SendTransactionToServer();
  LeaderboardTokenRequestBody body;
  body.key = key;
  body.tournamentId = _model->CurrentOnlineTournamentId();
  body.tokenAmount = _model->DataJson->TotalToken;
  body.timestamp = timestamp;
  // The reply handler writes to this local by reference. That works because the coroutine, and
  // with it the local, stays suspended until the request is over. It remains false after an error
  // or an unreadable reply.
  bool succeeded = false;
  engine::Routine request = requests_->PostRequest(
      ApiEndpoints::Format(endpoints_->SendTokensToServer(), {kDaily}), RequestBodyText(body),
      [this, &succeeded](const ServerReply& reply) {
        engine::Log::Info("Send Tournament online tokens successful: ",
                          ServerRequestHandler::ParsedReplyForLog(reply));
        std::string error;
        auto parsed = ReadReplyRecord<SendTokenResponse>(reply, &error);
        if (!parsed) {
          engine::Log::Warning("Send Tournament online tokens json parse failed: ", error);
          return;
        }
        // Kept beyond the icon's display: AwardTokens reports this rank in the update event of a
        // later award.
        onlineRank = parsed->data.rank;
        if (_viewIcon) _viewIcon->UpdateRank(onlineRank, true);
        succeeded = true;
      },
      [](const std::string& error) {
        engine::Log::Warning("Send Tournament online tokens: ", error);
      },
      true);
  co_await request;
  complete(succeeded);
}

// Goes through the unsettled slots and asks for the final standings of each. A slot is passed over
// once QueueFinishView has put its id in queuedSlots_, or once DropSlot has taken it off the list.
// The list is searched from the start on every pass, because it can change during a request.
engine::Routine TournamentLeaderboardController::GetOnlineReward() {
  if (!_model) co_return;
  // One slot after another, oldest first; each fetched once per process
  // until claimed.
  while (true) {
    if (!Online()) co_return;
    const auto& slots = _model->unsettled.slots;
    auto next = std::find_if(slots.begin(), slots.end(), [this](const UnsettledSlot& slot) {
      return queuedSlots_.count(slot.tournamentId) == 0;
    });
    if (next == slots.end()) co_return;
    // A copy, not a reference: the list may lose or gain slots while the request is awaited, which
    // would leave the iterator and any reference into it invalid. The callbacks take their own
    // copies for the same reason.
    const UnsettledSlot slot = *next;
    // Without an id there are no standings to ask for. The slot is dropped so that the next pass
    // does not find it again.
    if (slot.tournamentId.empty()) {
      engine::Log::Warning("boolean says you have reward but you dont have tournament ID :(");
      DropSlot(slot.tournamentId);
      continue;
    }
    bool failed = false;
    engine::Routine request = FetchTournamentResult(
        *requests_, *endpoints_, kDaily, slot.tournamentId, kDailyResultLog,
        [this, slot](const TournamentLeaderBoardResponse& reply) { QueueFinishView(slot, reply); },
        [this, slot] { DropSlot(slot.tournamentId); }, &failed);
    co_await request;
    // A failure waits for the next start of a slot or of the scene.
    if (failed) co_return;
  }
}

// Reserves the finish panel for the board scene. No prize is paid here and the slot stays in the
// unsettled list until the player claims it, so closing the game before the claim does not lose
// the prize.
void TournamentLeaderboardController::QueueFinishView(const UnsettledSlot& slot,
                                                      const TournamentLeaderBoardResponse& reply) {
  GameManager* hub = GameManager::instance();
  if (hub == nullptr || hub->panelManager == nullptr || _viewPanel == nullptr) {
    engine::Log::Warning("Daily tournament: no panel to show the finished standing");
    return;
  }
  // From here on GetOnlineReward passes over the slot. ClaimFinishedSlot takes the mark off again.
  queuedSlots_.insert(slot.tournamentId);
  const int rank = reply.data.current.rank;
  const int index = slot.finishReward.TournamentIndex;
  // The score is the one kept with the finished slot, since the document's TotalToken may already
  // belong to a later slot. The player's row index is not needed: the panel is given the backend's
  // final rank.
  auto [playerIndex, rows] = BuildOnlineLeaderboardUsers(reply.data, slot.finishReward.TotalToken);
  (void)playerIndex;
  // The rows and the claimed flag are shared, so every copy of the callbacks below sees the same
  // ones, and opening the panel again does not allow a second claim.
  auto shared = std::make_shared<std::vector<TournamentLeaderBoardUserView>>(std::move(rows));
  auto claimed = std::make_shared<bool>(false);
  hub->panelManager->AddPanelToReserve(ReservePanelInfo(
      _viewPanel,
      [this, slot, rank, index, shared, claimed] {
        // The reserved panel may open much later, so the model and the view are tested again at
        // that moment.
        if (!_model || !_viewPanel) return;
        // The rank counts from 1 and the index from 0, with 100 as the highest index passed on:
        // rank 1 gives 0, rank 40 gives 39 and rank 250 gives 100.
        _viewPanel->SetFinishPanel(_model->GetTheme(index), _model->Tournament(index).persianName,
                                   *shared, rank, std::min(rank - 1, 100),
                                   [this, slot, rank, claimed] {
                                     // Once per fetched result.
                                     if (*claimed) return;
                                     *claimed = true;
                                     ClaimFinishedSlot(slot, rank);
                                   });
      },
      SceneType::Board, false, true));
}

void TournamentLeaderboardController::ClaimFinishedSlot(const UnsettledSlot& slot, int rank) {
  if (!_model) return;
  queuedSlots_.erase(slot.tournamentId);
  const int index = slot.finishReward.TournamentIndex;
  const std::string eventName = _model->GetEventName(index);
  outsideevents::Design("Tournament Leaderboard Rank:" + eventName + std::to_string(index + 1) +
                        ":" + std::to_string(rank));
  // The slot leaves the list before the prize is handed over: the reward
  // panel's hand-over commits both as one step.
  if (!_model->unsettled.Remove(slot.tournamentId)) {
    engine::Log::Warning("Daily tournament ", slot.tournamentId, " was already settled");
    return;
  }
  // Has to follow the removal, since it copies the state of the remaining list into the document's
  // pending prize fields.
  _model->SyncPendingPrize();
  // The prize table counts from 0, so rank 3 reads index 2. A rank beyond the table yields an
  // empty list and therefore no prize.
  const config::RewardList prize = _model->GetTournamentRankReward(rank - 1);
  // With no prize no reward panel takes part, so the removal of the slot has to be committed here.
  if (prize.empty()) {
    _model->dataManager().CommitPlayerState();
  } else {
    GetFinishedTournamentReward(_model->GetTheme(index).TournamentPanelTitleSprite, eventName,
                                prize);
  }
  _model->dataManager().ClearTempPictures(DataManager::TempProfile::TournamentLeaderboard);
}

// Ends a slot without a prize. The document is brought in step at once, so that it does not go on
// announcing a reward that the list no longer holds.
void TournamentLeaderboardController::DropSlot(const std::string& tournamentId) {
  if (!_model) return;
  _model->unsettled.Remove(tournamentId);
  _model->SyncPendingPrize();
}

// Turns the rank prize into items of the reward panel in one pass, adding up cash and dice and
// noting the albums for the analytics on the way. A reward of a kind the chain does not test for
// is left out.
void TournamentLeaderboardController::GetFinishedTournamentReward(
    const std::string& headerImage, const std::string& eventName,
    const config::RewardList& rewards) {
  IRewardManager::ItemList items;
  uint64_t cash = 0;
  int dice = 0;
  std::vector<int> albums;
  for (const std::shared_ptr<Reward>& reward : ToRewards(rewards)) {
    if (auto money = std::dynamic_pointer_cast<CashReward>(reward)) {
      cash += money->GetAmount();
      items.push_back(std::make_shared<RewardManagerMoney>(money));
    } else if (auto diceReward = std::dynamic_pointer_cast<DiceReward>(reward)) {
      dice += diceReward->GetAmount();
      items.push_back(std::make_shared<RewardManagerDice>(diceReward));
    } else if (auto powerUp = std::dynamic_pointer_cast<PowerUpReward>(reward)) {
      items.push_back(std::make_shared<RewardManagerPowerup>(powerUp));
    } else if (auto album = std::dynamic_pointer_cast<AlbumReward>(reward)) {
      albums.push_back(static_cast<int>(album->albumType));
      items.push_back(std::make_shared<RewardManagerAlbumPack>(album));
    } else if (auto pawn = std::dynamic_pointer_cast<PawnReward>(reward)) {
      items.push_back(std::make_shared<RewardManagerPawnLocked>(pawn));
    } else if (auto liveOps = std::dynamic_pointer_cast<LiveOpsReward>(reward)) {
      // A live event that is no longer active gives no item, so the panel does not offer it.
      if (liveOps->IsActive()) items.push_back(std::make_shared<RewardManagerLiveOps>(liveOps));
    }
  }
  IRewardManager* panel = IUiRewardPanel::Current().rewardManager();
  if (panel == nullptr) {
    engine::Log::Error("Daily tournament: no reward panel; the prize of ", eventName,
                       " cannot be paid");
    return;
  }
  // The events are sent from the callback, so their timing is the panel's. It holds the totals by
  // value because the locals are gone by then. Albums are reported counting from 1: albumType 0 is
  // sent as "Album Pack:1".
  panel->GetMultipleRewards(
      items, "TournamentLeaderboard/FinishedTournament",
      std::make_shared<CustomRewardHeaderConfig>(headerImage),
      [cash, dice, eventName, albums] {
        RewardResourceEvents(cash, dice, eventName);
        for (const int album : albums)
          outsideevents::Design("Album Pack:" + std::to_string(album + 1) + " Star:Tournament");
      },
      RewardStyle::None, false, true, SceneType::Board);
}

// Static, because the big reward's callback in AwardTokens calls it without holding the
// controller.
void TournamentLeaderboardController::RewardResourceEvents(uint64_t moneyReward, int diceReward,
                                                           const std::string& eventName) {
  TournamentResourceEvents(moneyReward, diceReward, eventName);
}

// Collects what the shared row builder needs to know of this player. The score is a parameter
// because the running standings show the document's total and a finished slot shows its own. It
// needs _model to be set.
std::pair<int, std::vector<TournamentLeaderBoardUserView>>
TournamentLeaderboardController::BuildOnlineLeaderboardUsers(const TournamentLeaderBoardData& data,
                                                             int playerScore) {
  DataManager& store = _model->dataManager();
  LeaderboardRowSource source;
  source.playerId = store.GetServerUserId();
  source.playerName = store.GetUserName();
  source.playerXp = store.GetXP();
  source.playerScore = playerScore;
  if (GameManager* hub = GameManager::instance(); hub && hub->friendsController)
    for (const OnlinePlayerInfo& info : hub->friendsController->GetRealFriends())
      source.known.push_back(info.userId);
  // Players invited through this controller join the friends in one list, so the row builder
  // treats both alike.
  source.known.insert(source.known.end(), inviteSent.begin(), inviteSent.end());
  source.prizes = [this](int position) { return _model->RankPrizes(position); };
  // The rows keep these callbacks and can outlive the controller. The weak pointer turns a late
  // press into nothing, and the id and name are copied because `entry` is only a reference.
  std::weak_ptr<bool> alive = alive_;
  source.invite = [this, alive](const LeaderboardUserData& entry) {
    return [this, alive, id = entry.userId, name = entry.userName](ProfileInfoPopup*) {
      if (auto live = alive.lock(); live && *live) InvitePlayer(id, name);
    };
  };
  return BuildLeaderboardRows(data, source);
}

int TournamentLeaderboardController::ShownPlayerRank(const TournamentLeaderBoardData& data,
                                                     int playerIndex) {
  return ShownRank(data, _model->dataManager().GetServerUserId(), playerIndex);
}

}  // namespace game
