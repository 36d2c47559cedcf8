/*
 * Drives a timed offer from saved state: CheckIfActive works out whether an activation is running,
 * rolls a finished one forward and arms the countdown that ends it. Incoming tokens raise
 * lastReachedStep, which is recomputed from the saved token count, and its distance from the saved
 * last claimed index decides the badge, the claim text and the automatic opening. Buying goes
 * through SpecialOffer to GrantEvent, which unlocks claiming; GetUnclaimedRewards then pays the
 * reached steps. Step indices start at 0, with -1 for none, and are sent to analytics with 1
 * added. Start has to run first, since it creates the model.
 */
#include "game/shop/SpecialOffer/ShieldToDice/ShieldToDiceController.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/Features/Ui/IUiRewardPanel.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/rewards/RewardEntity/AlbumReward.h"
#include "game/rewards/RewardEntity/DiceReward.h"
#include "game/rewards/RewardEntity/PowerUpReward.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardManagerAlbumPack.h"
#include "game/rewards/RewardPanel/RewardManagerDice.h"
#include "game/rewards/RewardPanel/RewardManagerPowerup.h"
#include "game/shop/Shop/PremiumAwareGrant.h"
#include "game/shop/Shop/ShopPurchaseRecord.h"
#include "game/shop/SpecialOffer/OfferBoardIcon.h"
#include "game/shop/SpecialOffer/OfferMultiplierInfo.h"
#include "game/shop/SpecialOffer/OfferPurchaseReports.h"
#include "game/shop/SpecialOffer/ShieldToDice/SheildToDiceView.h"
#include "game/shop/SpecialOffer/ShieldToDice/ShieldToDiceIcon.h"
#include "game/shop/SpecialOffer/ShieldToDice/ShieldToDiceModel.h"
#include "game/ui/Panels/ReservePanelInfo.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

// Defined here rather than in the header because unique_ptr needs the complete ShieldToDiceModel
// to destroy it, and the header only forward-declares that type.
ShieldToDiceController::ShieldToDiceController() = default;
ShieldToDiceController::~ShieldToDiceController() = default;

engine::DateTime ShieldToDiceController::Now() {
  return engine().clock().Now();
}

int ShieldToDiceController::StepCount() const {
  return model != nullptr ? model->StepCount() : 0;
}

// Rounds down, so 90.7 seconds left gives 90, and the result turns negative once finishTime has
// passed. The value means something only after CheckIfActive has set finishTime.
int64_t ShieldToDiceController::SecondsToFinish() {
  return int64_t(std::floor((finishTime - Now()).TotalSeconds()));
}

void ShieldToDiceController::Start() {
  SpecialOffer::Start();
  // Without a DataManager the model stays null, and CheckIfActive below then leaves the event
  // disabled.
  if (model == nullptr && DataManager::Instance() != nullptr)
    model = std::make_unique<ShieldToDiceModel>(*DataManager::Instance());
  // The price is not filled in here; ClickOnPurchase reads it from the configuration at the moment
  // of buying.
  activeSpecial = {};
  activeSpecial.name = kRestoreKind;
  activeSpecial.itemType = "Dice";
  if (view != nullptr)
    view->OnClose = [this] {
      Vevivediv::SendNavigationEvent("Close", kPanel);
      if (view != nullptr) view->StopArrival();
    };
  CheckIfActive();
}

// ---- the schedule -------------------------------------------------------------------------

void ShieldToDiceController::CheckIfActive() {
  DataManager* data = DataManager::Instance();
  // An invalid model has to stop here: the rollover below divides by the period, which validation
  // guarantees to be above zero.
  if (model == nullptr || data == nullptr || !model->IsValid()) {
    Disable(false);
    return;
  }
  const engine::DateTime now = Now();
  std::optional<engine::DateTime> start = model->StartTime();
  // No saved start means the event has never been activated. It begins now if the player's city is
  // far enough along; otherwise it waits for Activate or a later check.
  if (!start) {
    if (data->GetCityLevel() < model->ReachCityIndex()) return;
    model->SetStartTime(now);
    start = now;
  }
  const engine::TimeSpan length = engine::TimeSpan::FromDays(model->ActiveDayCount());
  const engine::TimeSpan period = engine::TimeSpan::FromDays(model->DaysBetweenActivation());
  finishTime = start->Add(length);
  // With a length of 3 days, a period of 7 and a start on day 0, the activation ends on day 3. On
  // day 8, (8 - 3) / 7 + 1 = 1 period moves the start to day 7, and the event is running again. On
  // day 5 the start also becomes day 7, which is still ahead, so the code falls through to
  // Disable. Adding 1 to the whole-number quotient puts the new finish after now in every case.
  if (*start <= now && now >= finishTime) {
    // Over: as many whole periods forward as have passed since, in one step,
    // with the state of a fresh activation.
    const int64_t passed = (now - finishTime).ticks / period.ticks + 1;
    start = start->Add(engine::TimeSpan{period.ticks * passed});
    model->SetStartTime(start);
    model->SetTokenCount(0);
    model->SetLastClaimedIndex(-1);
    model->SetIsPurchased(false);
    model->SetIsStartEventSent(false);
    model->SetReceivedAllRewards(false);
    model->SetLastStepIndexShown(-1);
    finishTime = start->Add(length);
  }
  // Claiming the last step ends the activation early; the saved flag keeps it closed across
  // restarts until a rollover clears it.
  if (*start <= now && now < finishTime && !model->ReceivedAllRewards()) {
    isActive = true;
    // lastReachedStep is not saved, so it is rebuilt from the token count before the icon and the
    // reports use it.
    UpdateLastReachedStep();
    // The flag is saved, so a restart in the middle of an activation does not report the start
    // again; the rollover clears it for the next one.
    if (!model->IsStartEventSent()) {
      VevivedivMap body = VevivedivMap::object();
      body["TotalNumberOfSteps"] = StepCount();
      body["TimeRemaining"] = SecondsToFinish();
      body["CurrentStep"] = 0;
      Vevivediv::SendDesignEvent(kCategory, "Start", body);
      model->SetIsStartEventSent(true);
    }
    // The countdown has run out when this callback fires, so Disable is told not to stop it. The
    // claimed index and tokens are still those of the ended activation when EndEvent reads them,
    // because only the rollover resets them.
    SetTimer(finishTime - now, [this] {
      Disable(false);
      EndEvent(0);
    });
    UpdateIcon();
    return;
  }
  Disable(false);
}

// Starts only the very first activation. Once a start time is saved, later calls do nothing, and
// the schedule moves forward through CheckIfActive alone.
void ShieldToDiceController::Activate(int32_t cityIndex) {
  if (model == nullptr || cityIndex < model->ReachCityIndex() || model->StartTime()) return;
  model->SetStartTime(Now());
  CheckIfActive();
}

// The countdown is keyed by the view's PanelId, the same key Disable uses to stop it. Without a
// view no countdown starts, so `doAfter` is not run.
void ShieldToDiceController::SetTimer(engine::TimeSpan remainTime, std::function<void()> doAfter) {
  if (view == nullptr) return;
  StartOfferCountdown(
      view->PanelId, remainTime,
      [this](const std::string& text) {
        if (view != nullptr) view->SetTimer(text);
        if (icon != nullptr) icon->SetTimer(text);
      },
      std::move(doAfter));
}

// "Step" is the number of steps claimed and "CurrentStep" the number reached: a claimed index of 1
// and a reached index of 3 send 2 and 4. The model must exist, as it is used unchecked.
void ShieldToDiceController::EndEvent(int64_t timeRemaining) {
  VevivedivMap body = VevivedivMap::object();
  body["Step"] = model->LastClaimedIndex() + 1;
  body["TimeRemaining"] = timeRemaining;
  body["CurrentStep"] = lastReachedStep + 1;
  body["TotalNumberOfSteps"] = StepCount();
  Vevivediv::SendDesignEvent(kCategory, "End", body);
}

// Pass `stopTimer` as true when ending before the countdown does; otherwise its callback would
// still fire and report the end a second time.
void ShieldToDiceController::Disable(bool stopTimer) {
  // Cleared before UpdateIcon, which hides the icon on seeing it false.
  isActive = false;
  if (stopTimer && view != nullptr) StopOfferCountdown(view->PanelId);
  UpdateIcon();
  // At once: hidden, its close action run and out of the popup queue.
  if (info != nullptr && info->IsShown()) info->CompleteClose();
  if (view != nullptr && view->IsShown()) view->ClosePanel();
}

// ---- tokens and steps ---------------------------------------------------------------------

void ShieldToDiceController::UpdateLastReachedStep() {
  lastReachedStep = -1;
  if (model == nullptr) return;
  const int tokens = model->TokenCount();
  const auto& rows = model->RowRewards();
  // Thresholds rise from step to step, so the first match from the top is the highest step
  // reached. With thresholds 5, 12 and 20, 14 tokens give index 1 and 3 tokens leave -1.
  for (int i = int(rows.size()) - 1; i >= 0; --i)
    if (rows[std::size_t(i)].minShieldNeeded <= tokens) {
      lastReachedStep = i;
      return;
    }
}

// Starting both indices at -1 makes the plain difference a count: reached 2 and claimed 0 leaves
// two steps, while -1 and -1 leaves none.
int ShieldToDiceController::UnclaimedRewardsCount() const {
  return model != nullptr ? lastReachedStep - model->LastClaimedIndex() : 0;
}

bool ShieldToDiceController::HasUnclaimedRewards() const {
  return model != nullptr && model->LastClaimedIndex() < lastReachedStep;
}

void ShieldToDiceController::GainToken(int32_t count) {
  if (!isActive || model == nullptr || count <= 0) return;
  // Summed in 64 bits and capped at INT32_MAX, so a very large gain cannot overflow into a
  // negative token count.
  const int64_t sum = int64_t(model->TokenCount()) + count;
  model->SetTokenCount(int(std::min<int64_t>(sum, INT32_MAX)));
  const int before = lastReachedStep;
  UpdateLastReachedStep();
  // Reported only when a new step is reached, not for each token. A gain that crosses several
  // steps at once sends one report with the highest.
  if (lastReachedStep != before) {
    VevivedivMap body = VevivedivMap::object();
    body["TotalNumberOfSteps"] = StepCount();
    body["CurrentStep"] = lastReachedStep + 1;
    body["TimeRemaining"] = SecondsToFinish();
    Vevivediv::SendDesignEvent(kCategory, "Update", body);
  }
  // Has to follow UpdateLastReachedStep, since the badge number is computed from lastReachedStep.
  UpdateIcon();
  if (icon != nullptr) icon->AddShield();
}

void ShieldToDiceController::UpdateIcon() {
  if (icon == nullptr) return;
  if (!isActive) {
    icon->SetIcon(false, false, 0);
    return;
  }
  const int unclaimed = UnclaimedRewardsCount();
  // The count is held at 0 or above in case the saved claimed index lies beyond the step the
  // tokens reach.
  icon->SetIcon(true, unclaimed > 0, std::max(0, unclaimed));
}

// ---- the panel ----------------------------------------------------------------------------

void ShieldToDiceController::FinishedDice() {
  // Queues the panel when there are steps to collect. The purchase state is not checked, so a
  // player who has not bought the event is shown it as well.
  GameManager* hub = GameManager::instance();
  if (!isActive || !HasUnclaimedRewards() || view == nullptr || hub == nullptr ||
      hub->panelManager == nullptr)
    return;
  hub->panelManager->AddPanelToReserve(ReservePanelInfo(
      view,
      [this] {
        // Remembered until a purchase, which hands it to the purchase reports as the way the panel
        // was opened.
        triggerOpen = "Auto";
        Vevivediv::SendNavigationEvent("ViewAuto", kPanel);
        SetViewPanel(true);
      },
      SceneType::Board, true, true));
}

void ShieldToDiceController::ClickOnIcon() {
  GameManager* hub = GameManager::instance();
  // A tap is ignored while canRollAgain is false, so the panel does not open in the middle of a
  // roll.
  if (hub == nullptr || !hub->canRollAgain || !isActive || view == nullptr) return;
  triggerOpen = "Player Choice";
  Vevivediv::SendNavigationEvent("Open", kPanel);
  view->OpenPanel();
  SetViewPanel(true);
}

// Measures the way from the threshold of step `shown` to the next one. With thresholds 5 and 12,
// `shown` 0 and 8 tokens give (8 - 5) / (12 - 5), about 0.43; `shown` -1 measures from zero to the
// first threshold, and the last step gives a full bar. Validation makes thresholds rise from above
// 0, so neither divisor is zero.
float ShieldToDiceController::Progress(int shown, int tokens) const {
  const auto& rows = model->RowRewards();
  if (rows.empty()) return 1;
  float progress = 1;
  if (shown < 0) {
    progress = float(tokens) / float(rows.front().minShieldNeeded);
  } else if (shown < int(rows.size()) - 1) {
    const int from = rows[std::size_t(shown)].minShieldNeeded;
    const int to = rows[std::size_t(shown) + 1].minShieldNeeded;
    progress = float(tokens - from) / float(to - from);
  }
  // Needed when the tokens have passed the next threshold before its arrival was shown: `shown` 0
  // with 14 tokens would otherwise give 9 / 7.
  return std::clamp(progress, 0.0f, 1.0f);
}

// A count of 3 appends " ) 3 (" to the label, with the brackets in that order beside right-to-left
// text; zero or less gives the label alone.
std::string ShieldToDiceController::ClaimText(int unclaimed) {
  if (unclaimed <= 0) return kClaimAll;
  return std::string(kClaimAll) + " ) " + std::to_string(unclaimed) + " (";
}

std::vector<ShieldToDiceRowData> ShieldToDiceController::Rows() {
  std::vector<ShieldToDiceRowData> rows;
  if (model == nullptr) return rows;
  const int claimed = model->LastClaimedIndex();
  // Arrival marks and the bar follow the last step shown, not the last one reached, so that newly
  // reached steps can still be animated by SetViewPanel.
  const int shown = model->LastStepIndexShown();
  const auto& steps = model->RowRewards();
  for (int i = 0; i < int(steps.size()); ++i) {
    ShieldToDiceRowData row;
    for (const config::Reward& reward : steps[std::size_t(i)].rewards) {
      if (const auto* album = reward.As<config::AlbumReward>())
        row.rewards.push_back(
            {config::RewardItems::Album, AlbumReward(album->albumType).ShowAmount()});
      else if (const auto* dice = reward.As<config::DiceReward>())
        row.rewards.push_back(
            {config::RewardItems::Dice, DiceReward(dice->diceAmount).ShowAmount()});
      else if (const auto* power = reward.As<config::PowerUpReward>())
        row.rewards.push_back({config::RewardItems::PowerUp,
                               PowerUpReward(power->type, power->durationMin).ShowAmount()});
    }
    row.shieldNeeded = std::to_string(steps[std::size_t(i)].minShieldNeeded);
    row.claimed = claimed >= i;
    row.arrived = shown >= i;
    row.isNext = i == shown + 1;
    rows.push_back(std::move(row));
  }
  // Only the row being approached gets the computed fill. Once the last step has been shown,
  // `shown` + 1 would lie past the end, so the last row takes it: with 3 rows and `shown` 2, the
  // index is 2.
  if (!rows.empty())
    rows[std::size_t(std::min(shown + 1, int(rows.size()) - 1))].fillAmount =
        Progress(shown, model->TokenCount());
  return rows;
}

void ShieldToDiceController::SetViewPanel(bool isOpeningPanel) {
  if (view == nullptr || model == nullptr) return;
  // Rows are built before the shown index is saved below. Saving first would draw the new steps as
  // already arrived, leaving the animation nothing to show.
  view->SetPanel(
      Rows(), model->IsPurchased(), HasUnclaimedRewards(), model->Price(),
      ClaimText(HasUnclaimedRewards() ? UnclaimedRewardsCount() : 0),
      std::to_string(model->PurchaseDiceRewardCount()),
      std::to_string(model->TotalDiceRewardCount()), [this] { ClickOnPurchase(); },
      [this] { ClickOnClaim(); });
  const int shown = model->LastStepIndexShown();
  // With step 0 shown and step 2 reached, the arrival covers steps 1 to 2. A redraw of an open
  // panel passes false and leaves such steps pending for the next opening.
  if (isOpeningPanel && shown < lastReachedStep) {
    view->ShowWherePlayerArrived(shown + 1, lastReachedStep,
                                 Progress(lastReachedStep, model->TokenCount()));
    model->SetLastStepIndexShown(lastReachedStep);
  }
}

// ---- claiming -----------------------------------------------------------------------------

void ShieldToDiceController::ClickOnClaim() {
  // Only a bought event pays its steps, whatever the view shows.
  if (model == nullptr || !isActive || !model->IsPurchased() || !HasUnclaimedRewards()) return;
  GetUnclaimedRewards();
}

void ShieldToDiceController::GetUnclaimedRewards() {
  IRewardManager* panel = IUiRewardPanel::Current().rewardManager();
  // Checked before anything is marked, so a missing panel costs the player nothing and the claim
  // can be repeated.
  if (panel == nullptr) {
    engine::Log::Error("No reward panel to pay the shield-to-dice steps; they stay unclaimed");
    return;
  }
  const auto& steps = model->RowRewards();
  const int tokens = model->TokenCount();
  const int firstStep = model->LastClaimedIndex() + 1;
  const std::string city = OfferCityName();
  IRewardManager::ItemList items;
  std::vector<std::string> stepEvents, albumEvents;
  // Dice are added into one reward item but reported per step: steps worth 50 and 100 show a
  // single 150 and send two events.
  std::vector<std::pair<int, std::string>> diceEvents;
  int dice = 0;
  int lastClaimedStep = firstStep - 1;
  // Stops at the first step the tokens do not reach. Rising thresholds mean no later step could be
  // reached either.
  for (int i = firstStep; i < int(steps.size()) && tokens >= steps[std::size_t(i)].minShieldNeeded;
       ++i) {
    lastClaimedStep = i;
    const std::string number = std::to_string(i + 1);
    stepEvents.push_back("ShieldToDice:" + number + ":" + city);
    for (const config::Reward& reward : steps[std::size_t(i)].rewards) {
      if (const auto* d = reward.As<config::DiceReward>()) {
        dice += d->diceAmount;
        diceEvents.emplace_back(d->diceAmount, "ShieldToDice_Step_" + number);
      } else if (const auto* power = reward.As<config::PowerUpReward>()) {
        items.push_back(std::make_shared<RewardManagerPowerup>(
            std::make_shared<PowerUpReward>(power->type, power->durationMin)));
      } else if (const auto* album = reward.As<config::AlbumReward>()) {
        items.push_back(std::make_shared<RewardManagerAlbumPack>(
            std::make_shared<AlbumReward>(album->albumType)));
        // The enum value is sent with 1 added, so the album type of value 0 is reported as a 1
        // Star pack.
        albumEvents.push_back("Album Pack:" + std::to_string(int(album->albumType) + 1) +
                              " Star:ShieldToDice");
      }
    }
  }
  if (lastClaimedStep < firstStep) return;
  if (dice != 0)
    items.push_back(std::make_shared<RewardManagerDice>(std::make_shared<DiceReward>(dice)));
  // The steps are marked claimed here, so the reward panel's commit of their
  // rewards carries the mark: a kill never lets them be claimed again.
  const bool last = lastClaimedStep == int(steps.size()) - 1;
  model->SetLastClaimedIndex(lastClaimedStep);
  if (last) model->SetReceivedAllRewards(true);
  panel->GetMultipleRewards(
      items, "ShieldToDiceClaimRewards", std::make_shared<DefaultRewardHeaderConfig>(),
      [this, diceEvents, albumEvents, stepEvents, last] {
        for (const auto& [amount, itemId] : diceEvents)
          outsideevents::Earned("Dice", amount, "Store", itemId);
        for (const std::string& e : albumEvents) outsideevents::Design(e);
        for (const std::string& e : stepEvents) outsideevents::Design(e);
        if (!last) {
          UpdateIcon();
          return;
        }
        // After the last step the activation closes early: the countdown is stopped, so its own
        // callback does not report a second end, and the time left is sent instead of 0.
        const int64_t remaining = SecondsToFinish();
        Disable(true);
        EndEvent(remaining);
      },
      RewardStyle::None, /*panelForceActive=*/true, /*extraParticle=*/false, SceneType::Board);
  // The view gets the first paid index and one past the last reached index: claiming steps 1 and 2
  // passes 1 and 3.
  if (view != nullptr) view->ClaimReward(firstStep, lastReachedStep + 1);
  UpdateIcon();
}

// ---- buying -------------------------------------------------------------------------------

void ShieldToDiceController::ClickOnPurchase() {
  // One purchase per activation: the saved flag blocks a second until the rollover clears it.
  if (model == nullptr || !isActive || model->IsPurchased()) return;
  activeSpecial.price = model->Price();
  SpecialOffer::ClickOnPurchase();
}

void ShieldToDiceController::OnPurchaseComplete() {
  GrantEvent(triggerOpen, /*animate=*/true);
}

// The opening trigger comes from the record because triggerOpen is held only in memory and did not
// survive the restart. No extra-dice animation is asked for.
void ShieldToDiceController::RestorePurchase(const ShopPurchaseRecord& record) {
  engine::Log::Info("The shield-to-dice event was bought before a restart");
  GrantEvent(record.triggerOpen, /*animate=*/false);
}

void ShieldToDiceController::GrantEvent(const std::string& cartType, bool animate) {
  if (model == nullptr) return;
  const int32_t price = model->Price();
  // The mark and the dice go to disk together (the reward panel's commit).
  model->SetIsPurchased(true);
  if (DataManager* data = DataManager::Instance()) data->IncrementAveragePurchaseCount(price);
  PurchaseGrant grant;
  // A negative count is raised to 0 before the conversion to unsigned, where -1 would become an
  // enormous amount.
  grant.items = {
      {config::RewardItems::Dice, uint64_t(std::max(0, model->PurchaseDiceRewardCount()))}};
  grant.price = price;
  grant.reason = "ShieldToDiceUnlocked";
  grant.header = std::make_shared<DefaultRewardHeaderConfig>();
  grant.comeFrom = &gameObject().transform();
  grant.severalItems = true;
  // The animation needs the panel on screen. When it plays, the reward panel is delayed by the
  // animation's length; otherwise the delay is 0.
  const bool opening = animate && view != nullptr && view->IsShown();
  grant.showAfterSeconds = opening ? SheildToDiceView::kExtraDiceSeconds : 0;
  grant.after = [this, cartType] { AfterPurchase(cartType); };
  game::GrantPurchase(grant);
  // The redraw shows the event as bought and waits for the animation when there is one. A hidden
  // panel needs none, since opening it calls SetViewPanel.
  if (opening)
    view->GetExtraDice([this] { SetViewPanel(false); });
  else if (view != nullptr && view->IsShown())
    SetViewPanel(false);
}

// Runs as the grant's follow-up and sends both the shared purchase report and this event's own
// "Unlocked" report. It reads the price, dice count and time left at that moment.
void ShieldToDiceController::AfterPurchase(const std::string& cartType) {
  VevivedivMap record = VevivedivMap::object();
  record["Name"] = kCategory;
  record["Duration"] = SecondsToFinish();
  record["WasActive"] = true;
  SendOfferDicePurchaseReports({kRestoreKind, model->Price(), model->PurchaseDiceRewardCount(),
                                cartType, std::vector<VevivedivMap>{record}});
  VevivedivMap body = VevivedivMap::object();
  body["TotalNumberOfSteps"] = StepCount();
  body["CurrentStep"] = lastReachedStep + 1;
  body["TimeRemaining"] = SecondsToFinish();
  Vevivediv::SendDesignEvent(kCategory, "Unlocked", body);
}

}  // namespace game
