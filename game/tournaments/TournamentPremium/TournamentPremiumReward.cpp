// The end of a premium contest: its standing fetched from the backend, the
// finish view queued, and the rank's prize paid once on the collect.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/backend/Server/ApiEndpoints.h"
#include "game/backend/Server/ReplyRecords.h"
#include "game/backend/Server/ServerRequestHandler.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/Features/Ui/IUiRewardPanel.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/rewards/RewardEntity/AlbumReward.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardEntity/DiceReward.h"
#include "game/rewards/RewardEntity/PawnReward.h"
#include "game/rewards/RewardEntity/PowerUpReward.h"
#include "game/rewards/RewardEntity/RewardFactory.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardManagerAlbumPack.h"
#include "game/rewards/RewardPanel/RewardManagerDice.h"
#include "game/rewards/RewardPanel/RewardManagerMoney.h"
#include "game/rewards/RewardPanel/RewardManagerPawnLocked.h"
#include "game/rewards/RewardPanel/RewardManagerPowerup.h"
#include "game/tournaments/Records/LeaderboardRows.h"
#include "game/tournaments/Records/TournamentRecords.h"
#include "game/tournaments/Records/TournamentResultFetch.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumController.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumTimeManager.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumView.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Panels/ReservePanelInfo.h"

namespace game {
namespace {

// Takes an ended contest from the check to the payout. CheckForFinishedTournament starts one
// routine that fetches the standings contest by contest and queues a finish view or a notice for
// them; the prize waits for the collect. What is still owed is told by the saved
// UnsettledTournamentIds and the document's ReceivedReward, while queuedFinish_ holds the ids
// already waiting for their collect. Settle clears an id from both lists and has to run before the
// prize is handed over.
constexpr TournamentResultLog kPremiumResultLog{
    engine::LogLevel::Error,
    "Get leader board premium History successful: ", "Get leader board premium History failed: ",
    "Could not find the premium tournament you were looking for. "};

}  // namespace

void TournamentPremiumController::CheckForFinishedTournament() {
  if (!_model || !_model->isSignedUp() || !_model->isPassedCityRequire()) return;
  const TournamentPremiumJsonData& doc = *_model->DataJson;
  // The finish instant itself counts as over: with a FinishTime of 12:00 this is true from 12:00
  // exactly. A document without server data is not treated as over, whatever its FinishTime says.
  const bool storedOver =
      !doc.ReceivedReward && doc.GotServerData && !(_model->Now() < doc.FinishTime);
  // One routine at a time: it chooses its next contest afresh on each pass, and a second one could
  // fetch the same id before the first has queued it.
  if ((storedOver || !_model->state.UnsettledTournamentIds.empty()) && !onlineReward_.IsRunning())
    StartCoroutine(onlineReward_, GetOnlineReward());
}

// One contest per pass. Both result callbacks take the id out of the choice, by queuing or by
// settling it, so the loop moves on. With A and B unsettled and the stored contest C over, it
// fetches A, B and C, then finds no id and ends.
engine::Routine TournamentPremiumController::GetOnlineReward() {
  while (true) {
    if (!Online()) co_return;
    // Taken again on each pass, since DataJson may point to another document after a wait.
    const TournamentPremiumJsonData& doc = *_model->DataJson;
    // Replaced contests first, then the stored one once it is over.
    std::string id;
    // A queued contest is skipped here but stays in the saved list until it is collected, so a
    // restart before the collect still finds it owed.
    for (const std::string& old : _model->state.UnsettledTournamentIds)
      if (std::find(queuedFinish_.begin(), queuedFinish_.end(), old) == queuedFinish_.end()) {
        // A copy, because Settle erases the list entry while the id is still in use.
        id = old;
        break;
      }
    if (id.empty() && !doc.ReceivedReward && doc.GotServerData &&
        !(_model->Now() < doc.FinishTime) &&
        std::find(queuedFinish_.begin(), queuedFinish_.end(), doc.TournamentId) ==
            queuedFinish_.end())
      id = doc.TournamentId;
    if (id.empty()) co_return;

    // Lives in the coroutine's frame, so the pointer handed to the fetch stays valid across the
    // wait.
    bool failed = false;
    // The first callback queues the standing for a collect; the second settles the contest without
    // a prize, so it is not asked for again.
    engine::Routine request = FetchTournamentResult(
        *requests_, *endpoints_, TournamentPremiumTimeManager::kPremium, id, kPremiumResultLog,
        [this, id](const TournamentLeaderBoardResponse& reply) { QueueFinishView(id, reply); },
        [this, id] { Settle(id); }, &failed);
    co_await request;
    // A failure waits for the next check (at the latest the next scene start).
    if (failed) co_return;
  }
}

void TournamentPremiumController::QueueFinishView(const std::string& tournamentId,
                                                  const TournamentLeaderBoardResponse& reply) {
  // Marked before anything is shown, so the next pass of GetOnlineReward does not choose this
  // contest again.
  queuedFinish_.push_back(tournamentId);
  // The backend's rank decides the prize, not the place in a list that may be short.
  const int rank = reply.data.current.rank;
  // Shared, because collect is copied into the view's filling function and from there into the
  // view; a plain captured bool would give every copy its own flag.
  auto claimed = std::make_shared<bool>(false);
  std::weak_ptr<bool> alive = alive_;
  auto collect = [this, alive, tournamentId, rank, claimed] {
    if (auto live = alive.lock(); !live || !*live) return;
    // Once per fetched standing.
    if (*claimed) return;
    *claimed = true;
    if (_viewPanel && _viewPanel->IsShown()) _viewPanel->ClosePanel();
    Collect(tournamentId, rank);
  };
  GameManager* hub = GameManager::instance();
  if (_viewPanel == nullptr || hub == nullptr || hub->panelManager == nullptr) {
    // No panel to show the standing in: the notice says the rank and collects.
    const config::RewardList rewards = _model->GetTournamentRankReward(rank - 1);
    // A rank of 0 or less is shown as a question mark. Rank 0 also asked the table for index -1,
    // which is outside it, so the list is empty and the line about taking the prize is left off.
    std::string text = "مسابقه جایزه نقدی به پایان رسید.\nرتبه شما: " +
                       (rank > 0 ? std::to_string(rank) : std::string("؟"));
    if (!rewards.empty()) text += "\nجایزه ات را بگیر!";
    ReserveNotice(text, nullptr, collect);
    return;
  }
  // The finish view: the final standing with its collect button, queued for the board.
  hub->panelManager->AddPanelToReserve(ReservePanelInfo(
      _viewPanel,
      [this, alive, data = reply.data, collect] {
        // The filling may run long after the queuing, so the controller and the view are tested
        // again. The standing is held as a copy because reply is a reference that ends with the
        // fetch callback.
        if (auto live = alive.lock(); !live || !*live || _viewPanel == nullptr) return;
        auto [index, rows] = BuildOnlineLeaderboardUsers(data);
        // For display; the payout uses the rank captured in collect.
        const int shown = ShownRank(data, _model->dataManager().GetServerUserId(), index);
        _viewPanel->SetPanelLeaderBoard(std::move(rows), shown, std::min(index, 100), collect,
                                        [this, alive](int prize) {
                                          if (auto live = alive.lock(); live && *live)
                                            OpenRewardPopUp(prize);
                                        });
        // The open board uses the same view and may have left its pending-crowns message there.
        if (_viewPanel->statusText) _viewPanel->statusText->SetText("");
      },
      SceneType::Board, false, true));
}

// Marks a contest as dealt with but commits nothing itself; Collect sees to that afterwards. Pass
// a string that is not an element of either list, since it is read again after the erasing.
void TournamentPremiumController::Settle(const std::string& tournamentId) {
  TournamentPremiumJsonData& doc = *_model->DataJson;
  std::erase(_model->state.UnsettledTournamentIds, tournamentId);
  _model->SaveState();
  std::erase(queuedFinish_, tournamentId);
  // The flag belongs to the stored contest. Settling a replaced one must leave it alone, or the
  // current contest would count as paid before its own end.
  if (doc.TournamentId == tournamentId) doc.ReceivedReward = true;
}

void TournamentPremiumController::Collect(const std::string& tournamentId, int rank) {
  TournamentPremiumJsonData& doc = *_model->DataJson;
  // The claimed flag covers one fetched standing; this check covers the contest, so a second
  // standing of the same id pays nothing once the first is settled. Either source is enough: the
  // list of replaced contests or the stored document.
  const bool unsettled = std::find(_model->state.UnsettledTournamentIds.begin(),
                                   _model->state.UnsettledTournamentIds.end(),
                                   tournamentId) != _model->state.UnsettledTournamentIds.end() ||
                         (doc.TournamentId == tournamentId && !doc.ReceivedReward);
  if (!unsettled) {
    engine::Log::Warning("Premium contest ", tournamentId, " was already settled");
    return;
  }
  outsideevents::Design("Tournament Leaderboard Premium Rank:" + std::to_string(rank));
  // Ranks count from 1 and the table from 0: rank 1 reads index 0, and rank 0 reads -1 and gets an
  // empty list.
  const config::RewardList rewards = _model->GetTournamentRankReward(rank - 1);
  // Settled before the prize is handed over: the reward panel's hand-over
  // commits both as one step, so a kill pays the prize once.
  Settle(tournamentId);
  // Without a prize there is no hand-over to commit the settling, so it is committed here.
  if (rewards.empty())
    Commit();
  else
    GetFinishedTournamentReward(rewards);
  // The backend's rank decides, not the place in a list that may be short.
  if (rank >= 1 && rank <= 3) ShowNotice(kWinnerText);
  _model->dataManager().ClearTempPictures(DataManager::TempProfile::TournamentPremium);
}

// Wraps the table's rewards in the items the reward panel understands, keeping their order. A
// reward that matches none of the casts adds no item, so a new reward type in the prize table
// needs its own branch here.
void TournamentPremiumController::GetFinishedTournamentReward(const config::RewardList& rewards) {
  IRewardManager::ItemList items;
  std::vector<int> albums;
  for (const std::shared_ptr<Reward>& reward : ToRewards(rewards)) {
    if (auto money = std::dynamic_pointer_cast<CashReward>(reward)) {
      items.push_back(std::make_shared<RewardManagerMoney>(money));
    } else if (auto dice = std::dynamic_pointer_cast<DiceReward>(reward)) {
      items.push_back(std::make_shared<RewardManagerDice>(dice));
    } else if (auto powerUp = std::dynamic_pointer_cast<PowerUpReward>(reward)) {
      items.push_back(std::make_shared<RewardManagerPowerup>(powerUp));
    } else if (auto album = std::dynamic_pointer_cast<AlbumReward>(reward)) {
      // Kept aside for the analytics event, which is sent from the panel's callback and not from
      // here.
      albums.push_back(static_cast<int>(album->albumType));
      items.push_back(std::make_shared<RewardManagerAlbumPack>(album));
    } else if (auto pawn = std::dynamic_pointer_cast<PawnReward>(reward)) {
      items.push_back(std::make_shared<RewardManagerPawnLocked>(pawn));
    }
  }
  IRewardManager* panel = IUiRewardPanel::Current().rewardManager();
  if (panel == nullptr) {
    engine::Log::Error("Premium contest: no reward panel; the prize cannot be paid");
    return;
  }
  panel->GetMultipleRewards(
      items, "TournamentLeaderboardPremium/FinishedTournament",
      std::make_shared<EmptyRewardHeaderConfig>(),
      [albums] {
        // Album types are logged counting from 1: type 0 becomes "Album Pack:1". The list is
        // captured by value, so the callback can run after this method has returned.
        for (const int album : albums)
          outsideevents::Design("Album Pack:" + std::to_string(album + 1) + " Star:Tournament");
      },
      RewardStyle::None, false, true, SceneType::Board);
}

}  // namespace game
