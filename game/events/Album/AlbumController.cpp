/*
 * Runs the life of the card album: unlocking it, taking in cards, paying completed sets and the
 * whole album, and moving on to the next album. AlbumModel holds the progress, and the state is
 * worked out from it on demand by CurrentAlbumState. New cards go through GetAlbumCards to the set
 * check, then to the album check, which may start a second round, the next album or chest mode. In
 * both payouts the model is changed before the reward panel is called, and dice rolling stays
 * stopped until the callback after the rewards resumes it.
 */
#include "game/events/Album/AlbumController.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "game/core/Features/Analytics/IOutsideAnalytics.h"
#include "game/core/Features/Board/IBottomGameplayMenu.h"
#include "game/core/Features/Reward/IQuickWinController.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/Features/ShopFeatures.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/Features/Ui/IUiBoardView.h"
#include "game/core/Features/Ui/IUiRewardPanel.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/CitiesMapSO.h"
#include "game/core/config/LevelUpDataSO.h"
#include "game/events/Album/AlbumViewPanel.h"
#include "game/events/Album/AlbumViewSet.h"
#include "game/events/Album/AlbumViewWelcome.h"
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
#include "game/ui/Panels/ReservePanelInfo.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

namespace {

constexpr int kMigratedVersion = 2;

// Saturates instead of wrapping: 3,000,000,000 becomes 2,147,483,647.
int ClampToInt(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max()));
}

}  // namespace

// ---- reward items ----------------------------------------------------------------------

IRewardManager::ItemList AlbumController::RewardItems(const config::RewardList& rewards, bool chest,
                                                      std::vector<config::AlbumType>* packs) {
  // Kinds that do not fit the mode are skipped silently, so the result can be shorter than the
  // input: outside a chest, power-ups and album packs are left out; in a chest, pawns are.
  IRewardManager::ItemList items;
  for (const config::Reward& reward : rewards) {
    if (const auto* cash = reward.As<config::CashReward>()) {
      items.push_back(std::make_shared<RewardManagerMoney>(ToReward(*cash)));
    } else if (const auto* dice = reward.As<config::DiceReward>()) {
      items.push_back(std::make_shared<RewardManagerDice>(ToReward(*dice)));
    } else if (const auto* pawn = reward.As<config::PawnReward>(); pawn && !chest) {
      items.push_back(std::make_shared<RewardManagerPawnLocked>(ToReward(*pawn)));
    } else if (const auto* power = reward.As<config::PowerUpReward>(); power && chest) {
      items.push_back(std::make_shared<RewardManagerPowerup>(ToReward(*power)));
    } else if (const auto* album = reward.As<config::AlbumReward>(); album && chest) {
      items.push_back(std::make_shared<RewardManagerAlbumPack>(ToReward(*album)));
      // Collects the pack types in the order of their items; a null pointer means the caller does
      // not need them.
      if (packs) packs->push_back(album->albumType);
    }
  }
  return items;
}

// ---- the model --------------------------------------------------------------------------

AlbumModel* AlbumController::Model() const {
  // Created on first use and tried once: the flag is set before the attempt, so after a failure
  // later calls return null at once. Callers must handle null.
  if (!_model && !triedToCreate_) {
    triedToCreate_ = true;
    if (DataManager* data = DataManager::Instance()) _model = AlbumModel::Create(*data);
  }
  return _model ? &*_model : nullptr;
}

IRewardManager* AlbumController::Rewards() const {
  // An assigned manager takes precedence over the one of the current reward panel. The result can
  // be null, which both payouts check.
  return rewardManager != nullptr ? rewardManager : IUiRewardPanel::Current().rewardManager();
}

// ---- state --------------------------------------------------------------------------------

IAlbumController::AlbumState AlbumController::CurrentAlbumState() const {
  // The time limit is tested before the rounds. In time, an album is active until its first
  // completion; after that it is finished if further albums remain, while the last album gets a
  // second round. So for the last album finish counts 0 and 1 are Active and 2 is Finished.
  const AlbumModel* model = Model();
  if (model == nullptr || !model->IsAlbumActive()) return AlbumState::Disabled;
  if (model->Now() >= model->AlbumFinishTime()) return AlbumState::Finished;
  if (model->AlbumFinishCount() == 0) return AlbumState::Active;
  if (model->RemainingAlbumCount() != 0) return AlbumState::Finished;
  return model->AlbumFinishCount() >= 2 ? AlbumState::Finished : AlbumState::Active;
}

bool AlbumController::IsAlbumActive() const {
  const AlbumModel* model = Model();
  return model != nullptr && model->IsAlbumActive();
}

const config::AlbumDataSO::AlbumTheme& AlbumController::GetAlbumTheme() const {
  // Static, so the returned reference stays valid when there is no model.
  static const config::AlbumDataSO::AlbumTheme kNone;
  const AlbumModel* model = Model();
  return model ? model->CurrentAlbum().albumTheme : kNone;
}

std::vector<config::AlbumDataSO::AlbumSet> AlbumController::GetCurrentAlbumSets() {
  AlbumModel* model = Model();
  return model ? model->AlbumSets() : std::vector<config::AlbumDataSO::AlbumSet>{};
}

bool AlbumController::IsNewCard(int setIndex, int cardIndex) {
  AlbumModel* model = Model();
  // A finished album marks no card as new, whatever the model says.
  if (model == nullptr || CurrentAlbumState() == AlbumState::Finished) return false;
  return model->IsNewCard(setIndex, cardIndex);
}

// ---- analytics ----------------------------------------------------------------------------

int AlbumController::RemainingSeconds() const {
  const AlbumModel* model = Model();
  if (model == nullptr) return 0;
  // Whole seconds, with the fraction dropped.
  return ClampToInt(model->AlbumRemainingTime().ticks / engine::TimeSpan::TicksPerSecond);
}

void AlbumController::SendAlbumEvent(const std::string& name, int timeRemaining, int setsCompleted,
                                     int round) {
  // Sets completed and round come from the caller, because CompleteAlbum resets them in the model
  // before it sends its event.
  const AlbumModel* model = Model();
  if (model == nullptr) return;
  VevivedivMap body = VevivedivMap::object();
  body["AlbumName"] = model->AlbumName();
  body["TimeRemaining"] = timeRemaining;
  body["SetsAvailable"] = model->TotalSetCount();
  body["SetsCompleted"] = setsCompleted;
  body["Round"] = round;
  Vevivediv::SendDesignEvent(kCategory, name, std::move(body));
}

void AlbumController::RewardResourceEvents(const config::RewardList& rewards,
                                           const std::string& eventName) {
  // Sums each currency over the list so that it gives one event at most; a zero sum sends nothing,
  // and other reward kinds are not reported.
  uint64_t cash = 0;
  int64_t dice = 0;
  for (const config::Reward& reward : rewards) {
    // The cash amount is asked of the reward entity, while dice are read straight from the
    // configuration.
    if (const auto* c = reward.As<config::CashReward>()) cash += ToReward(*c)->GetAmount();
    if (const auto* d = reward.As<config::DiceReward>()) dice += d->diceAmount;
  }
  IOutsideAnalytics& analytics = IOutsideAnalytics::Current();
  using Flow = IOutsideAnalytics::ResourceFlow;
  if (cash != 0)
    analytics.NewResourceEvent(Flow::Source, "Money", double(cash), "Liveops",
                               "Album_" + eventName);
  if (dice != 0)
    analytics.NewResourceEvent(Flow::Source, "Dice", double(dice), "Liveops", "Album_" + eventName);
}

// ---- start-up -----------------------------------------------------------------------------

void AlbumController::Initialize() {
  // Without a model the HUD and the panels are still set up, so the rest of the interface works
  // with the album disabled.
  if (Model() == nullptr) {
    ShowStateOnHud();
    HookPanels();
    return;
  }
  // Both steps can switch on or restart the album, so they come before the activity check.
  AlbumForOldUsers();
  MakeAlbumBackToBackForOldUsers();
  if (IsAlbumActive()) {
    // The routine waits a frame before it looks, so the switch to a new album on the next line
    // happens first and the routine then judges the new album.
    StartCoroutine(unclaimedCheck_, CheckForUnclaimedRewards());
    if (CheckForNewAlbum()) QueueWelcome(SceneType::Board, false);
  }
  // After a possible switch, so titles and cards are built from the current album.
  UpdateAlbumState();
  HookPanels();
}

void AlbumController::AlbumForOldUsers() {
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return;
  // Stays -1 when no level unlocks the album, and then any XP from -1 up passes the test below.
  // Otherwise the first level with that reward sets the threshold.
  int threshold = -1;
  if (const config::LevelUpDataSO* levels = data->levelUpDataSO) {
    for (const auto& level : levels->levelUpDatas) {
      if (level.mainReward.rewardType == config::LevelUpRewardType::UnlockAlbum) {
        threshold = level.xpNeeded;
        break;
      }
    }
  }
  if (data->GetMaxReachedXP() >= threshold && !IsAlbumActive()) ActivateAlbum();
}

void AlbumController::MakeAlbumBackToBackForOldUsers() {
  AlbumModel* model = Model();
  // Runs for version 1 alone; the new version is written at the end, so the restart happens once.
  // An album that is not active just gets the new number.
  if (model == nullptr || model->AlbumVersion() != 1) return;
  if (model->IsAlbumActive()) {
    StartNewAlbum();
    QueueWelcome(SceneType::Board, false);
  }
  model->SetAlbumVersion(kMigratedVersion);
}

void AlbumController::QueueWelcome(SceneType scene, bool activeNow) {
  GameManager* hub = GameManager::instance();
  // Without a welcome view or panel manager the request is dropped.
  if (_viewWelcome == nullptr || hub == nullptr || !hub->panelManager) return;
  // The callback holds this raw pointer and applies the theme when it is run, so the view must
  // outlive its place in the reserve.
  AlbumViewWelcome* welcome = _viewWelcome;
  hub->panelManager->AddPanelToReserve(ReservePanelInfo(
      welcome, [welcome] { welcome->SetTheme(); }, scene, activeNow, true));
}

// ---- lifecycle ----------------------------------------------------------------------------

void AlbumController::ActivateAlbum() {
  AlbumModel* model = Model();
  if (model == nullptr) return;
  // A second unlock (a level-up after the start-up unlock) must not restart
  // the running album's clock.
  if (model->IsAlbumActive()) {
    engine::Log::Info("The album is already on; it keeps its finish time");
    return;
  }
  // Set before UpdateAlbumState, which builds no titles or cards while the state is Disabled.
  model->SetIsAlbumActive(true);
  UpdateAlbumState();
  SendAlbumEvent("Start", RemainingSeconds(), 0, 1);
  QueueWelcome(SceneType::Build, false);
}

void AlbumController::SetActiveStateForOldUsers(bool state) {
  // Writes the flag straight into the data document. Unlike ActivateAlbum it sends no Start event,
  // queues no welcome and builds no cards.
  if (AlbumModel* model = Model()) model->DataJson().IsAlbumActive = state;
  ShowStateOnHud();
}

void AlbumController::StartNewAlbum() {
  AlbumModel* model = Model();
  if (model == nullptr) return;
  // Restarts the model at its current index, so a caller that wants the next album moves the index
  // first. The event follows so that it carries the restarted album's time.
  model->StartNewAlbum();
  SendAlbumEvent("Start", RemainingSeconds(), 0, 1);
}

bool AlbumController::CheckForNewAlbum() {
  AlbumModel* model = Model();
  // Returns true only if a following album was started; the caller then has to refresh the panels
  // and queue the welcome.
  if (model == nullptr || CurrentAlbumState() != AlbumState::Finished) return false;
  // The flag keeps the End event to one per album, as a finished last album comes through here
  // again on each press of the album button. It is sent before the index moves, so it names the
  // old album.
  if (!model->EndEventSent()) {
    SendAlbumEvent("End", 0, model->SetsCompletedCount(), model->AlbumFinishCount() + 1);
    model->SetEndEventSent(true);
  }
  // No album left: the last one stays current, in chest mode.
  if (model->RemainingAlbumCount() <= 0) return false;
  model->SetCurrentAlbumIndex(model->CurrentAlbumIndex() + 1);
  StartNewAlbum();
  return true;
}

void AlbumController::UpdateAlbumState() {
  // Comes before the early return because the HUD must also learn that the album is off.
  ShowStateOnHud();
  if (CurrentAlbumState() == AlbumState::Disabled) return;
  GenerateSetTitles();
  GenerateCardsInSetPanel();
}

void AlbumController::ShowStateOnHud() {
  if (IBottomGameplayMenu* bar = IUiBoardView::Current().bottomGameplayMenu())
    bar->ShowAlbumActive(CurrentAlbumState() != AlbumState::Disabled);
}

void AlbumController::OpenAlbumBtn() {
  if (Model() == nullptr) return;
  // Also done on a press, because the album's time can run out while the game is open.
  if (CheckForNewAlbum()) {
    // The next press opens the new album.
    RebuildPanelsForNewAlbum();
    QueueWelcome(SceneType::Board, true);
    return;
  }
  if (_viewPanel == nullptr) {
    engine::Log::Error("The album has no panel to open");
    return;
  }
  _viewPanel->OpenPanel();
}

// ---- cards --------------------------------------------------------------------------------

void AlbumController::GetAlbumCards(const std::vector<config::AlbumDataSO::AlbumCard>& cards) {
  AlbumModel* model = Model();
  if (model == nullptr) {
    engine::Log::Error("The album has no configuration; ", cards.size(), " cards are not kept");
    return;
  }
  // Cards are stored in any state, but the set check below runs for an active album alone; it
  // needs the new cards in the model.
  model->AddPlayerCards(cards);
  GameManager* hub = GameManager::instance();
  if (hub && hub->quickWinController)
    hub->quickWinController->ProgressTask(config::TaskType::AlbumCard,
                                          static_cast<int>(cards.size()), false);
  if (CurrentAlbumState() == AlbumState::Active) CheckForSetCompletion();
  if (DataManager* data = DataManager::Instance())
    data->SetAlbumCardsCollectedCount(static_cast<int>(cards.size()));
}

// ---- completion ---------------------------------------------------------------------------

engine::Routine AlbumController::CheckForUnclaimedRewards() {
  // Lets Initialize finish first, so the titles, cards and panel hooks are in place before
  // anything is paid.
  co_await engine::NextFrame();
  AlbumModel* model = Model();
  // Only a running album pays: in a finished one (chest mode) cards only
  // feed the chest, and a set would pay again at every start.
  if (model == nullptr || CurrentAlbumState() != AlbumState::Active) co_return;
  // Gathered first and paid afterwards, so paying a set cannot disturb the scan.
  std::vector<int> unclaimed;
  for (int set = 0; set < model->TotalSetCount(); ++set) {
    if (!model->GetClaimedAlbumSetReward(set) &&
        static_cast<int>(model->GetPlayerCardsInSet(set).size()) == model->TotalSetCardCount(set))
      unclaimed.push_back(set);
  }
  if (!unclaimed.empty()) {
    engine::Log::Info("[Album] Found ", unclaimed.size(), " unclaimed set rewards. Granting now.");
    for (int set : unclaimed) CompleteAlbumSet(set);
  }
  // Runs even when no set was unclaimed, which catches an album whose sets were all claimed but
  // whose completion was not yet paid.
  CheckForAlbumCompletion();
}

void AlbumController::CheckForSetCompletion() {
  AlbumModel* model = Model();
  if (model == nullptr) return;
  // The album check is needed only if this call claimed a set; CompleteAlbumSet marks the set, so
  // a later scan skips it.
  bool completed = false;
  for (int set = 0; set < model->TotalSetCount(); ++set) {
    if (!model->GetClaimedAlbumSetReward(set) &&
        static_cast<int>(model->GetPlayerCardsInSet(set).size()) == model->TotalSetCardCount(set)) {
      CompleteAlbumSet(set);
      completed = true;
    }
  }
  if (completed) CheckForAlbumCompletion();
}

void AlbumController::CompleteAlbumSet(int setIndex) {
  AlbumModel* model = Model();
  if (model == nullptr || model->AlbumSets().empty()) return;
  const config::RewardList& rewards = model->GetCompleteSetRewards(setIndex);
  const auto& set = model->AlbumSets()[static_cast<std::size_t>(
      std::clamp(setIndex, 0, model->TotalSetCount() - 1))];
  GameManager* hub = GameManager::instance();
  // Balanced by ContinueRollDice in the callback below.
  if (hub) hub->ForceStopRollDice();
  // Marked before the reward panel saves the set as pending, so both reach
  // the disk in one commit: a restart never pays a set twice.
  model->SetClaimedAlbumSetReward(setIndex, true);
  const std::string eventName = model->AlbumName() + "_" + set.setName;
  // Holds copies of the rewards and the name, because it can run after the model has moved to
  // another round or album.
  auto after = [this, rewards, eventName] {
    RewardResourceEvents(rewards, eventName);
    if (GameManager* h = GameManager::instance()) h->ContinueRollDice(true);
  };
  if (IRewardManager* panel = Rewards()) {
    panel->GetMultipleRewards(
        RewardItems(rewards, false), "Album/CompleteSet",
        std::make_shared<SetRewardHeaderConfig>(set.setTitleSprite, set.setNameSprite),
        std::move(after), RewardStyle::None, false, false, SceneType::Board);
  } else {
    engine::Log::Error("The album has no reward panel; set ", setIndex, " pays nothing");
    // Called directly here, otherwise the dice stopped above would not be resumed.
    after();
  }
  // Sets are numbered from 1 in this event: index 0 is sent as 1.
  IOutsideAnalytics::Current().NewDesignEvent("Completing Set:" + model->AlbumName() + ":" +
                                              std::to_string(setIndex + 1) + ":" +
                                              std::to_string(model->AlbumPassedTime().Days()));
  SendAlbumEvent("SetComplete", RemainingSeconds(), model->SetsCompletedCount(),
                 model->AlbumFinishCount() + 1);
  if (DataManager* data = DataManager::Instance())
    data->SetAlbumSetsCompletedCount(model->SetsCompletedCount());
  if (hub && hub->mixedOfferController)
    hub->mixedOfferController->MixedOfferCheckForActivation(
        MixedOfferCondition::AlbumProgressUpdate);
}

void AlbumController::CheckForAlbumCompletion() {
  AlbumModel* model = Model();
  // With zero sets the loop below would find nothing unclaimed and complete an empty album.
  if (model == nullptr || model->TotalSetCount() == 0) return;
  for (int set = 0; set < model->TotalSetCount(); ++set)
    if (!model->GetClaimedAlbumSetReward(set)) return;
  CompleteAlbum();
}

void AlbumController::CompleteAlbum() {
  AlbumModel* model = Model();
  if (model == nullptr) return;
  // Rewards, name, set count and round are taken before the changes below, so the payout and the
  // events describe the round just completed.
  const config::RewardList rewards = model->CompleteAlbumRewards();
  const std::string albumName = model->AlbumName();
  const int setsCompleted = model->SetsCompletedCount();
  const int round = model->AlbumFinishCount() + 1;
  GameManager* hub = GameManager::instance();
  if (hub) hub->ForceStopRollDice();
  // The document moves on before the reward panel saves the rewards as
  // pending, so both reach the disk in one commit: a restart never finds
  // the album complete again and pays it twice.
  std::vector<AlbumModel::CardInfo> oneOfEach = model->PlayerAllCards();
  // One copy of each card pays for the round: a card held three times leaves two for the next
  // round, and a single copy is used up.
  for (auto& card : oneOfEach) card.Count = 1;
  model->RemovePlayerCards(oneOfEach);
  // Cleared so that the sets can be earned again in a second round.
  for (int set = 0; set < model->TotalSetCount(); ++set)
    model->SetClaimedAlbumSetReward(set, false);
  model->SetAlbumFinishCount(model->AlbumFinishCount() + 1);
  // Read after the count was raised, since the count decides the outcome: on the last album within
  // its time, the first completion gives Active and keeps spare cards, the second gives Finished
  // and removes them.
  const AlbumState state = CurrentAlbumState();
  if (state == AlbumState::Finished) model->RemovePlayerCards(model->PlayerAllCards());

  auto after = [this, rewards, albumName] {
    RewardResourceEvents(rewards, albumName);
    if (GameManager* h = GameManager::instance()) h->ContinueRollDice(true);
  };
  // The panel is filled before the switch to a next album further down, so its header shows the
  // logo of the album just completed.
  if (IRewardManager* panel = Rewards()) {
    panel->GetMultipleRewards(
        RewardItems(rewards, false), "Album/CompleteAlbum",
        std::make_shared<AlbumRewardHeaderConfig>(GetAlbumTheme().albumLogoTypeSprite),
        std::move(after), RewardStyle::None, false, false, SceneType::Board);
  } else {
    engine::Log::Error("The album has no reward panel; its completion pays nothing");
    after();
  }
  SendAlbumEvent("AlbumComplete", RemainingSeconds(), setsCompleted, round);
  // Stays empty when the city level has no entry in the map, and the event is sent anyway.
  std::string city;
  if (DataManager* data = DataManager::Instance(); data && data->citiesMapSO) {
    const int level = data->GetCityLevel();
    const auto& cities = data->citiesMapSO->cityMapDatas;
    if (level >= 0 && level < static_cast<int>(cities.size()))
      city = cities[static_cast<std::size_t>(level)].cityName;
  }
  IOutsideAnalytics::Current().NewDesignEvent("Completing Album:" + albumName + ":" +
                                              std::to_string(model->AlbumPassedTime().Days()) +
                                              ":" + city);
  // Spare copies may already complete sets of the second round, so they are checked at once. This
  // can lead back into this method, but one level deep at most: the second completion gives
  // Finished and does not take this branch.
  if (state == AlbumState::Active) {
    CheckForSetCompletion();
  } else if (CheckForNewAlbum()) {
    RebuildPanelsForNewAlbum();
    QueueWelcome(SceneType::Board, false);
  } else {
    // Reached when the album is finished and no other follows.
    SendAlbumEvent("StartChestMode", RemainingSeconds(), model->SetsCompletedCount(),
                   model->AlbumFinishCount() + 1);
  }
}

}  // namespace game
