/*
 * Decides when the community chest may open and how much it holds, and keeps that state in the
 * saved document. Initialize pays a game that was cut short, then sets the open button or the
 * countdown to the claim time. Landings on chest tiles raise the jackpot; a tap goes through the
 * connection check to OpenCommunityChestPanel, which shows a panel or turns the jackpot into a
 * pending game and starts the scene. A nonzero CommunityChestReward marks such a pending game: it
 * is saved before the scene opens, so the next Initialize can still pay it.
 */
#include "game/social/CommunityChest/CommunityChestController.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/backend/Server/ApiEndpoints.h"
#include "game/backend/Server/CheckConnection.h"
#include "game/backend/Server/ServerRequestHandler.h"
#include "game/core/Data/FriendPicture.h"
#include "game/core/Data/OnlinePlayerInfo.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/Board/IRollManager.h"
#include "game/core/Features/Board/ITutorialManager.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/Features/Tournament/ITournamentPremiumController.h"
#include "game/core/Features/Ui/IStopActionsManager.h"
#include "game/core/Features/Ui/IUiNoticePanel.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/Features/Ui/IUiRewardPanel.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/ProcessServices.h"
#include "game/rewards/RewardEntity/AlbumReward.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardEntity/DiceReward.h"
#include "game/rewards/RewardEntity/LiveOpsReward.h"
#include "game/rewards/RewardEntity/PawnReward.h"
#include "game/rewards/RewardEntity/PowerUpReward.h"
#include "game/rewards/RewardEntity/RewardFactory.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardPanelItem.h"
#include "game/social/CommunityChest/CommunityChestInBoard.h"
#include "game/social/CommunityChest/CommunityChestPanels.h"
#include "game/social/CommunityChest/CommunityChestSceneView.h"
#include "game/social/Friends/FriendsController.h"
#include "game/ui/Notice/NoticeManager.h"
#include "game/ui/Notice/WaitingPanelController.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

// The three pointers are kept as given and may be null: the report of the helpers then stops with
// a warning, and a tap counts as having no connection.
void CommunityChestController::UseServices(const ProcessServices& services) {
  requests_ = services.requests;
  endpoints_ = services.endpoints;
  connection_ = services.connection;
}

void CommunityChestController::Awake() {
  // Without a DataManager there is no model, which is why the entry points test _model before they
  // read anything from it.
  if (DataManager* data = DataManager::Instance())
    _model = std::make_unique<CommunityChestModel>(*data);
}

void CommunityChestController::OnDestroy() {
  // The view is released only if it still points here; one that has since been given another
  // controller keeps it.
  if (sceneView && sceneView->controller == this) sceneView->controller = nullptr;
  sceneView = nullptr;
}

DataManager& CommunityChestController::Data() const {
  // Precondition: a DataManager exists. The rules reach this after their _model test, and Awake
  // makes the model only when there was an instance.
  return *DataManager::Instance();
}

engine::Random& CommunityChestController::Rng() const {
  return Data().Rng();
}

engine::DateTime CommunityChestController::Now() const {
  return Data().Clock().Now();
}

int CommunityChestController::FriendCount() const {
  return friends ? friends->GetFriendCount() : 0;
}

void CommunityChestController::Commit() {
  Data().CommitPlayerState();
}

// ---- rules and state -------------------------------------------------------------------

void CommunityChestController::Initialize() {
  // The hooks are set before the enabled test, so the panels report their opening and closing even
  // when the chest is off.
  SetVevivedivNavigationEvents();
  if (!_model || !_model->Enabled()) {
    SetBoardChestRewardState(false);
    return;
  }
  if (HasSeenTutorial() && FriendCount() >= _model->MinimumFriendCount()) {
    CheckIfExitedInScene();
    ActivateCommunityChest();
    // Runs while the saved flag is 0 and then sets it to 1, so the list of chosen friends is
    // emptied once. It has to come before CheckRealFriendsFromLastTime, which would otherwise send
    // the old ids.
    if (Data().GetResetCommunityChestFriendRewards() == 0) {
      _model->Doc().ChosenRealFriendsUserIds.clear();
      Data().SetResetCommunityChestFriendRewards(1);
    }
    CheckRealFriendsFromLastTime();
    CheckForBotCommunityChest();
  } else {
    SetBoardChestRewardState(false);
    // A game cut short is paid even with too few friends now: the cash was won.
    if (HasSeenTutorial()) CheckIfExitedInScene();
  }
  // One save for all the steps above: the emptied id list, the token mark and the session of the
  // bot draw.
  Commit();
}

// The jackpot is computed on each call, never stored: initial reward, plus one tile reward per
// counted tile, plus the extra money. With 1000 initial, 200 per tile, 3 tiles and 50 extra it is
// 1650.
uint64_t CommunityChestController::TotalRewardSoFar() const {
  if (!_model || !_model->Enabled()) return 0;
  const config::CommunityChestDataSO& so = *_model->DataSO;
  const uint64_t initial = ToReward(so.initialReward)->GetAmount();
  const uint64_t tile = ToReward(so.tileReward)->GetAmount();
  // Going through int64_t keeps the sign: a count of -1 becomes 2^64-1, and the unsigned sum then
  // wraps to exactly one tile reward less.
  const auto count = uint64_t(int64_t(_model->DataJson->CommunityTilesCount));
  const auto extra = uint64_t(int64_t(Data().GetExtraCommunityChestMoneyReward()));
  return initial + count * tile + extra;
}

// Each path has to give the turn back, or the board stays blocked: at once when the chest is off
// or after a normal landing, and from the tutorial's last step otherwise.
void CommunityChestController::EnteredCommunityChestTile() {
  GameManager* hub = GameManager::instance();
  if (!_model || !_model->Enabled()) {
    if (hub) hub->setCanRollAgain(true, 0, true);
    return;
  }
  // Read before the count goes up, so the board chest can animate from the old total to the new
  // one.
  const uint64_t old = TotalRewardSoFar();
  // A landing counts as many tiles as the game multiplier: at 5 it adds five tile rewards.
  _model->Doc().CommunityTilesCount += Data().GetGameMultiplier();
  Commit();
  // At city level 0 the tutorial is held back, yet the tiles already count; the first landing on a
  // later level starts it with the jackpot gathered so far.
  if (!HasSeenTutorial() && Data().GetCityLevel() != 0) {
    StartCommunityChestTutorial(old);
    return;
  }
  if (boardChest) boardChest->AddMoneyFromTile(old, TotalRewardSoFar(), IsReady());
  if (hub) hub->setCanRollAgain(true, 0, true);
}

// Also proves that the model exists and is enabled, so callers that test this first, such as
// IsReady and AddedNewFriendInRunTime, may read _model right after it.
bool CommunityChestController::HasSeenTutorial() const {
  return _model && _model->Enabled() && _model->DataJson->FinishedTutorial;
}

bool CommunityChestController::IsReady() const {
  return HasSeenTutorial() && FriendCount() >= _model->MinimumFriendCount() &&
         Now() >= _model->DataJson->CommunityChestClaimTime;
}

void CommunityChestController::AddedNewFriendInRunTime(int newFriendCount) {
  // isActive keeps later friends from starting the chest again. The count passed in decides
  // whether to activate, while ActivateCommunityChest asks FriendCount itself before it lights the
  // button.
  if (!isActive && HasSeenTutorial() && newFriendCount >= _model->MinimumFriendCount())
    ActivateCommunityChest();
}

void CommunityChestController::StartCommunityChestTutorial(uint64_t oldTotalReward) {
  outsideevents::Design("Tutorial:Community Chest:1");
  GameManager* hub = GameManager::instance();
  // Auto roll is stopped first, since the tutorial needs the board to wait for the player.
  if (hub && hub->autoRoll) {
    if (hub->rollManager) hub->rollManager->StopAutoRoll();
    if (IStopActionsManager* stop = IUiPanels::Current().stopActionsManager())
      stop->SetPanelState(false);
  }
  // The second half of the tutorial, run by the board chest after its own part, or at once when
  // there is no board chest, so the turn is given back either way.
  auto action = [this] {
    outsideevents::Design("Tutorial:Community Chest:2");
    if (GameManager* h = GameManager::instance(); h && h->tutorialManager)
      h->tutorialManager->ResetHand();
    // Set before the panel opens, because the RestartCountdown in the callback below measures from
    // this time.
    _model->Doc().CommunityChestClaimTime = TutorialClaimTime(Now());
    // FinishedTutorial is set and saved in this callback and not earlier, so a tutorial that stops
    // before it starts over at the next landing.
    OpenTutorialPanel([this] {
      _model->Doc().FinishedTutorial = true;
      Commit();
      if (GameManager* h = GameManager::instance()) h->setCanRollAgain(true, 0, true);
      SetBoardChestRewardState(false);
      RestartCountdown();
      if (_viewInfoPanel) _viewInfoPanel->OpenPanel();
      isActive = true;
    });
  };
  if (boardChest) {
    boardChest->StartTutorial(oldTotalReward, TotalRewardSoFar(), std::move(action));
  } else {
    action();
  }
}

// doAfter runs as soon as the panel has been told to show, not when it closes, and also when no
// panel is wired: the tutorial counts on it to finish and release the turn.
void CommunityChestController::OpenTutorialPanel(std::function<void()> doAfter) {
  const int count = FriendCount();
  if (count < _model->MinimumFriendCount()) {
    if (_viewNotEnoughFriendPanel)
      _viewNotEnoughFriendPanel->SetPanel(count, _model->MinimumFriendCount(), TotalRewardSoFar());
  } else if (_viewMainPanel) {
    _viewMainPanel->SetPanel(
        friends ? friends->GetAllFriends() : decltype(friends->GetAllFriends()){},
        TotalRewardSoFar());
  }
  if (doAfter) doAfter();
}

engine::DateTime CommunityChestController::TutorialClaimTime(engine::DateTime now) {
  // Drops the minutes and adds a day, so the first wait is between 23 and 24 hours: Monday 14:35
  // gives Tuesday 14:00.
  return now.Date().AddHours(now.Hour()).AddDays(1);
}

engine::DateTime CommunityChestController::NextClaimTime(engine::DateTime claimTime,
                                                         engine::DateTime now) {
  // The floor rounds down for negative values too. A claim time of Monday 14:00 opened on
  // Wednesday 15:00 is about 2.04 days late, so 3 days are added: Thursday 14:00. Opened exactly
  // on time, 0 days late, it moves by one day, so the result is always later than now. Half a day
  // early gives -1 + 1 = 0 and leaves the time as it was.
  const double late = (now - claimTime).TotalDays();
  const auto days = int32_t(std::floor(late)) + 1;
  return claimTime.AddDays(days);
}

void CommunityChestController::SetBoardChestRewardState(bool state) {
  if (boardChest) boardChest->SetButton(state);
}

void CommunityChestController::RestartCountdown() {
  // May be zero or negative when the claim time has passed. With a main panel the timer's callback
  // lights the button; without one nothing counts down, so the button lights here only if the wait
  // is already over.
  const engine::TimeSpan left = _model->DataJson->CommunityChestClaimTime - Now();
  if (_viewMainPanel) {
    _viewMainPanel->SetTimer(left, [this] { SetBoardChestRewardState(true); });
  } else if (left.ticks <= 0) {
    SetBoardChestRewardState(true);
  }
}

void CommunityChestController::ActivateCommunityChest() {
  // The friend count is tested again here because the tutorial and the new-friend path do not
  // vouch for what FriendCount says now.
  if (Now() >= _model->DataJson->CommunityChestClaimTime &&
      FriendCount() >= _model->MinimumFriendCount()) {
    SetBoardChestRewardState(true);
  } else {
    SetBoardChestRewardState(false);
    RestartCountdown();
  }
  // Set in both cases: it means the chest is running, not that it is ready.
  isActive = true;
}

void CommunityChestController::OpenCommunityChestPanel() {
  GameManager* hub = GameManager::instance();
  // A tap is ignored while the board is busy with a turn, and before the tutorial has set a claim
  // time.
  if (hub == nullptr || !hub->canRollAgain || !HasSeenTutorial()) return;
  const int count = FriendCount();
  // The friend count comes before the claim time, so a chest whose time has come still shows the
  // not-enough-friends panel when friends are too few.
  if (count < _model->MinimumFriendCount()) {
    if (_viewNotEnoughFriendPanel)
      _viewNotEnoughFriendPanel->SetPanel(count, _model->MinimumFriendCount(), TotalRewardSoFar());
  } else if (Now() >= _model->DataJson->CommunityChestClaimTime) {
    OpenCommunityChestScene();
  } else if (_viewMainPanel) {
    _viewMainPanel->SetPanel(
        friends ? friends->GetAllFriends() : decltype(friends->GetAllFriends()){},
        TotalRewardSoFar());
  }
}

void CommunityChestController::OpenCommunityChestScene() {
  GameManager* hub = GameManager::instance();
  // The board holds still from here until the scene gives the turn back.
  if (hub) hub->canRollAgain = false;
  SetBoardChestRewardState(false);
  CommunityChestJsonData& doc = _model->Doc();
  // The next claim time is fixed at the opening, not at the end of the game, so quitting midway
  // does not bring the chest back. RestartCountdown reads it and must follow.
  doc.CommunityChestClaimTime = NextClaimTime(doc.CommunityChestClaimTime, Now());
  RestartCountdown();
  // Has to be read before CommunityTilesCount is zeroed below, or the tiles would be lost from the
  // prize.
  baseRewardAmount = TotalRewardSoFar();
  doc.CommunityChestReward = baseRewardAmount;
  doc.CommunityChestRewardIndex = 0;
  doc.CommunityTilesCount = 0;
  doc.StepRewardsGranted = false;
  // From this save on the prize is a pending game at step 0; a quit during the animation or the
  // loading is paid by CheckIfExitedInScene.
  Commit();
  if (boardChest) boardChest->PlayAnimationRemove();
  // The controller is passed as a parameter, not captured: the routine outlives this temporary
  // lambda, and captures would die with it, while parameters are copied into the coroutine's
  // frame.
  StartCoroutine(openCor_, [](CommunityChestController* self) -> engine::Routine {
    co_await engine::Wait(1.0);
    self->OpenSceneTransition();
  }(this));
}

// Picks the friends for the cells, at most nine. Fewer are returned when there are not enough
// friends, and SetupScene fills the rest with keys.
std::vector<CommunityChestFriend> CommunityChestController::GetCommunityChestSceneFriends() {
  std::vector<CommunityChestFriend> real;
  std::vector<CommunityChestFriend> bots;
  if (friends) {
    // Every real friend's picture leads the list of all friends, in the same order.
    const auto pictures = friends->GetAllFriends();
    for (const OnlinePlayerInfo& player : friends->GetRealFriends()) {
      const std::size_t at = real.size();
      real.push_back({at < pictures.size() ? pictures[at].first : FriendPicture{}, player.userName,
                      player.userId, true});
    }
    const config::RivalsDataSO* rivals = Data().rivalsDataSO;
    for (const auto& bot : friends->GetBotFriends()) {
      CommunityChestFriend f;
      // A bot whose index has no rival info still takes a cell, with a default picture and no
      // name.
      if (rivals && bot.Index >= 0 && bot.Index < int(rivals->rivalInfos.size())) {
        f.avatar = FriendPicture::FromKey(rivals->rivalInfos[std::size_t(bot.Index)].profileSprite);
        f.name = rivals->rivalInfos[std::size_t(bot.Index)].persianName;
      }
      bots.push_back(std::move(f));
    }
  }
  const int r = int(real.size());
  std::vector<CommunityChestFriend> result;
  // Up to eight real friends all get in and bots fill what is left: 3 real friends and 4 bots give
  // 7 cells, so 2 become keys.
  if (r <= kRealFriendsKept) {
    result = real;
    for (auto& bot : SelectRandomK(bots, kCells - r, Rng())) result.push_back(std::move(bot));
    return result;
  }
  // The upper bound is exclusive, so a, the number of real friends, is 0 to 9.
  int a = Rng().Range(0, kCells + 1);
  // Raises the share of real friends when there are too few bots: with 4 bots, a draw of 2 becomes
  // 5, and 5 + 4 fill the nine cells. There are at least nine real friends here, so a never asks
  // for too many.
  if (a + int(bots.size()) < kCells) a = kCells - int(bots.size());
  result = SelectRandomK(real, a, Rng());
  for (auto& bot : SelectRandomK(bots, kCells - a, Rng())) result.push_back(std::move(bot));
  return result;
}

CommunityChestController::ItemList CommunityChestController::ConvertRewardToIReward(
    const std::vector<std::shared_ptr<Reward>>& rewards) {
  ItemList items;
  for (const auto& reward : rewards) {
    if (!reward) continue;
    if (auto album = std::dynamic_pointer_cast<AlbumReward>(reward)) {
      const int type = int(album->albumType) + 1;
      // Wraps the earlier callback in the new one, so several album packs report in order from one
      // call. pendingAlbumGA starts as an empty lambda, not an empty function, so the innermost
      // call is valid.
      pendingAlbumGA = [previous = std::move(pendingAlbumGA), type] {
        previous();
        outsideevents::Design("Album Pack:" + std::to_string(type) + " Star:Community Chest");
      };
    } else if (auto crowns = std::dynamic_pointer_cast<LiveOpsReward>(reward)) {
      // Live-ops rewards that are not active are dropped without the warning below, as this is an
      // expected case.
      if (!crowns->IsActive()) continue;
    } else if (!std::dynamic_pointer_cast<CashReward>(reward) &&
               !std::dynamic_pointer_cast<DiceReward>(reward) &&
               !std::dynamic_pointer_cast<PowerUpReward>(reward) &&
               !std::dynamic_pointer_cast<PawnReward>(reward)) {
      // Through a base reference typeid names the real derived class, which is what the warning
      // needs.
      const Reward& unhandled = *reward;
      engine::Log::Warning("CommunityChest: Unhandled reward type ", typeid(unhandled).name());
      continue;
    }
    if (auto item = RewardPanelItemFor(reward)) items.push_back(std::move(item));
  }
  return items;
}

CommunityChestController::ItemList CommunityChestController::StepItems(int from, int to) {
  ItemList items;
  // Both ends are included: 1 to 3 gives steps 1, 2 and 3, while 1 to 0 or 1 to -1 gives nothing.
  for (int step = std::max(from, 0); step <= to; ++step)
    for (auto& item : ConvertRewardToIReward(ToRewards(_model->StepRewards(step))))
      items.push_back(std::move(item));
  return items;
}

CommunityChestController::ItemList CommunityChestController::CollectStepRewards() {
  // HandleFriendSelection raises multiplierIndex first, so the first friend collects step 1 and
  // step 0 is never paid. The recovery starts from 1 for the same reason.
  return StepItems(multiplierIndex, multiplierIndex);
}

engine::Routine CommunityChestController::SendRealFriendsGift() {
  if (requests_ == nullptr || endpoints_ == nullptr) {
    engine::Log::Warning("Set Community Chest Friends Failed: no backend");
    co_return;
  }
  // A copy, because the saved list can grow while the request is on its way; the reply removes
  // just these ids.
  const std::vector<std::string> sent = _model->DataJson->ChosenRealFriendsUserIds;
  const std::string body = nlohmann::json{{"friendsIds", sent}}.dump();
  engine::Routine request = requests_->PostRequest(
      endpoints_->SetCommunityChestFriends(), body,
      [this, sent](const std::string& reply) {
        engine::Log::Info("Set Community Chest Friends Successful: ", reply.substr(0, 200));
        // Ids picked while the report was on its way wait for the next one.
        auto& ids = _model->Doc().ChosenRealFriendsUserIds;
        std::erase_if(ids, [&](const std::string& id) {
          return std::find(sent.begin(), sent.end(), id) != sent.end();
        });
        Commit();
      },
      [](const std::string& error) {
        // Nothing is removed on failure, so the ids stay in the list and go out with the next
        // report.
        engine::Log::Error("Set Community Chest Friends Failed: ", error);
      },
      true);
  co_await request;
}

void CommunityChestController::CheckRealFriendsFromLastTime() {
  if (!_model->DataJson->ChosenRealFriendsUserIds.empty())
    StartCoroutine(reportCor_, SendRealFriendsGift());
}

const config::CommunityChestDataSO::BotCommunityChest&
CommunityChestController::GetBotCommunityChestInfo(int botFriendsCount) const {
  const auto& rows = _model->DataSO->botCommunityChests;
  // The last row has no upper limit. The others hold their minimum but not their maximum: with
  // rows 1 to 5 and 5 to 10, five bots take the second. A count that falls between rows gets the
  // first one and an error in the log.
  if (botFriendsCount >= rows.back().minFriendCount) return rows.back();
  for (const auto& row : rows)
    if (row.minFriendCount <= botFriendsCount && botFriendsCount < row.maxFriendCount) return row;
  engine::Log::Error("Could not find correct Bot Community Chest reward for ", botFriendsCount,
                     " bot friends.");
  return rows.front();
}

void CommunityChestController::CheckForBotCommunityChest() {
  const int b = friends ? int(friends->GetBotFriends().size()) : 0;
  if (b < _model->DataSO->botCommunityChests.front().minFriendCount) return;
  const int s = Data().GetTotalSessionCount();
  const auto& row = GetBotCommunityChestInfo(b);
  CommunityChestJsonData& doc = _model->Doc();
  // -1 means no draw yet. The last session is set so that the draw is due now: at session 12 with
  // a row of 4 it becomes 8, and 12 - 8 is not below 4.
  if (doc.BotCommunityChestLastSession == -1)
    doc.BotCommunityChestLastSession = s - row.sessionCount;
  if (s - doc.BotCommunityChestLastSession < row.sessionCount) return;
  // Noted before the draw, so a lost draw also waits the full number of sessions for the next.
  doc.BotCommunityChestLastSession = s;
  if (Rng().Value() <= row.rewardChance && friends) friends->AddFriendCommunityChestTimeline();
}

void CommunityChestController::CheckIfExitedInScene() {
  CommunityChestJsonData& doc = _model->Doc();
  // Copied before the index is reset to -1, since both the owed steps and the crown multiplier
  // below depend on it.
  const int reached = doc.CommunityChestRewardIndex;
  IRewardManager* panel = IUiRewardPanel::Current().rewardManager();
  if (doc.CommunityChestReward != 0 && panel == nullptr)
    engine::Log::Error("Community chest: no reward panel to pay the game cut short; kept");
  if (doc.CommunityChestReward != 0 && panel != nullptr) {
    // Copied because the saved field is zeroed before the panel and its callback use the amount.
    const uint64_t cash = doc.CommunityChestReward;
    ItemList items = ConvertRewardToIReward(
        {std::make_shared<CashReward>(cash, config::StoreCashPackage::First, 0.0f)});
    // The game pays steps from 1 on, and once handed to the reward panel they
    // are its to pay: only the rest are owed.
    if (!doc.StepRewardsGranted)
      for (auto& item : StepItems(1, reached)) items.push_back(std::move(item));
    // The set and the cleared game are saved in one commit by the panel.
    doc.CommunityChestReward = 0;
    doc.CommunityChestRewardIndex = -1;
    doc.StepRewardsGranted = false;
    panel->GetMultipleRewards(
        items, kMissedReason, std::make_shared<DefaultRewardHeaderConfig>(),
        [cash] { outsideevents::Earned("Money", double(cash), "Liveops", "CommunityChest"); },
        RewardStyle::None, false, false, SceneType::Board);
  }
  // Handled apart from the cash: the game can end with its prize settled but the token still
  // unsent. An index of -1, no game, counts as step 0 for the multiplier.
  if (!doc.SentTournamentPremiumToken) {
    GameManager* hub = GameManager::instance();
    if (hub && hub->tournamentPremiumController)
      hub->tournamentPremiumController->SendCommunityChestCrownToken(
          _model->GetMultiplier(std::max(reached, 0)));
    doc.SentTournamentPremiumToken = true;
  }
}

}  // namespace game

namespace game {

// ---- the board's taps and panels ---------------------------------------------------------

void CommunityChestController::TapOpen(std::function<void(bool connected)> done) {
  // One check at a time: a tap during a running check is dropped, and its done is not called.
  if (tapCor_.IsRunning()) return;
  GameManager* hub = GameManager::instance();
  WaitingPanelController* waiting = hub ? hub->waitingPanel : nullptr;
  if (waiting) waiting->OpenWaitingPanel("");
  // The single end of a tap for both results. It closes the waiting panel before another panel or
  // the notice opens, and calls done last.
  auto finish = [this, waiting, done = std::move(done)](bool connected) {
    if (connected) {
      GameManager* h = GameManager::instance();
      if (h && h->tournamentPremiumController)
        h->tournamentPremiumController->SendAllPendingCrownTokens(nullptr);
      if (waiting) waiting->CloseWaitingPanel();
      OpenCommunityChestPanel();
    } else {
      if (waiting) waiting->CloseWaitingPanel();
      if (NoticeManager* notice = IUiNoticePanel::Current().noticeManager())
        notice->SetNoticeInfo(kNoConnection, "باشه", nullptr, nullptr, NoticeButtonColor::Green);
    }
    if (done) done(connected);
  };
  // Without the service there is nothing to wait for, so the tap ends as not connected.
  if (connection_ == nullptr) return finish(false);
  StartCoroutine(tapCor_, connection_->CheckFullConnectionIE(std::move(finish)));
}

void CommunityChestController::OpenInviteFriendPanel(const std::string& panelName) {
  Vevivediv::SendNavigationEvent("Click", "CommunityChest/" + panelName + "/InviteFriendsBtn");
  if (friends) friends->InviteFriendsPanelFromAnotherPlace();
}

void CommunityChestController::SetVevivedivNavigationEvents() {
  // Assigning replaces any handler the panel had. The element names are string literals, so the
  // lambdas can keep the bare pointer.
  auto hook = [](BasePanel* panel, const char* element) {
    if (panel == nullptr) return;
    panel->OnOpen = [element] { Vevivediv::SendNavigationEvent("Open", element); };
    panel->OnClose = [element] { Vevivediv::SendNavigationEvent("Close", element); };
  };
  hook(_viewNotEnoughFriendPanel, "CommunityChest/NotEnoughFriendsPanel");
  hook(_viewMainPanel, "CommunityChest/WaitingPanel");
}

}  // namespace game
