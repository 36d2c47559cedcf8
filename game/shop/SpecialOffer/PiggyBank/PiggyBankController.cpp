/*
 * Runs one piggy bank at a time, identified by activePiggyBankIndex, where -1 means none. Start
 * resumes a saved bank, and CheckForActivatingPiggyBank opens a new one; both go through
 * StartPiggyBank, which sets the index, icon and countdown. Doubles then add dice to the saved
 * item, and the panel reads that same item. A purchase passes through ClickOnPurchase,
 * OnPurchaseComplete and GrantBank, and AfterClaim either closes the bank or shows it empty again.
 * View, icon and info must be assigned before Start for the resumed bank to appear with its timer.
 */
#include "game/shop/SpecialOffer/PiggyBank/PiggyBankController.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/shop/Shop/PremiumAwareGrant.h"
#include "game/shop/Shop/ShopPurchaseRecord.h"
#include "game/shop/SpecialOffer/OfferBoardIcon.h"
#include "game/shop/SpecialOffer/OfferMultiplierInfo.h"
#include "game/shop/SpecialOffer/OfferPurchaseReports.h"
#include "game/shop/SpecialOffer/PiggyBank/PiggyBankIcon.h"
#include "game/shop/SpecialOffer/PiggyBank/PiggyBankModel.h"
#include "game/shop/SpecialOffer/PiggyBank/PiggyBankView.h"
#include "game/ui/Panels/ReservePanelInfo.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

// Defined here, where PiggyBankModel is a complete type, because the unique_ptr to it cannot be
// destroyed from the header's forward declaration.
PiggyBankController::PiggyBankController() = default;
PiggyBankController::~PiggyBankController() = default;

engine::DateTime PiggyBankController::Now() {
  return engine().clock().Now();
}

void PiggyBankController::Start() {
  SpecialOffer::Start();
  // Without a DataManager the model stays null, and the entry points below then do nothing. A
  // model assigned beforehand is kept.
  if (model == nullptr && DataManager::Instance() != nullptr)
    model = std::make_unique<PiggyBankModel>(*DataManager::Instance());
  activeSpecial = {};
  activeSpecial.name = kRestoreKind;
  activeSpecial.itemType = "Dice";
  // Hides the icon first, so it stays hidden when no saved bank is still open.
  if (icon != nullptr) icon->SetIcon(false, 0, false);
  CheckForActivePiggyBank();
}

// ---- the running bank ---------------------------------------------------------------------

void PiggyBankController::CheckForActivePiggyBank() {
  if (model == nullptr || model->DataJson == nullptr) return;
  // Of the banks still open the newest (the latest opening) runs: one opened
  // over an older bank took its slot, and keeps it after a restart.
  const engine::DateTime now = Now();
  int newest = -1;
  engine::DateTime newestStart;
  for (const auto& [row, item] : model->DataJson->ActivePiggyBankItems) {
    // A row that is gone from the configuration has a purchase count of 0, so its saved item
    // counts as sold out and is skipped here.
    if (item.FinishDate < now || item.PurchaseCount >= model->GetPurchaseCount(row)) continue;
    // The opening time is not saved, so it is derived from the end. A bank ending on day 10 after
    // 3 days opened on day 7; one ending on day 9 after 1 day opened on day 8 and wins, although
    // it ends sooner.
    const engine::DateTime start = item.FinishDate.AddDays(-model->GetActiveDayCount(row));
    if (newest < 0 || start >= newestStart) {
      newest = row;
      newestStart = start;
    }
  }
  if (newest >= 0) StartPiggyBank(newest);
}

// Makes an already created item the running bank; a row without a saved item leaves the current
// state as it was. The item keeps its dice, so a resumed bank shows its earlier amount.
void PiggyBankController::StartPiggyBank(int index) {
  PiggyBankModel::ItemInfo* item = model != nullptr ? model->GetPiggyBankItemInfo(index) : nullptr;
  if (item == nullptr) return;
  activePiggyBankIndex = index;
  const int capacity = model->GetMaxDiceCapacity(index);
  if (icon != nullptr) icon->SetIcon(true, item->DiceAmount, item->DiceAmount >= capacity);
  SetTimer(item->FinishDate - Now(), [this, index] {
    // Looked up again when the time runs out, since dice may have been added or bought meanwhile.
    // The row is captured because FinishPiggyBank resets the active index before the report is
    // sent.
    PiggyBankModel::ItemInfo* ended = model->GetPiggyBankItemInfo(index);
    const int dice = ended != nullptr ? ended->DiceAmount : 0;
    FinishPiggyBank(false);
    DesignEvent("End", index, dice, false);
  });
}

void PiggyBankController::SetTimer(engine::TimeSpan remainTime, std::function<void()> doAfter) {
  // The countdown is keyed by the view's panel id, so without a view there is no countdown and
  // doAfter does not run from here.
  if (view == nullptr) return;
  StartOfferCountdown(
      view->PanelId, remainTime,
      [this](const std::string& text) {
        if (view != nullptr) view->SetTimer(text);
        if (icon != nullptr) icon->SetTimer(text);
      },
      std::move(doAfter));
}

// Clears the running bank but leaves its saved item, which is what keeps the row from opening a
// second time. The countdown's own end passes false, as it has nothing left to stop; a sold-out
// bank passes true.
void PiggyBankController::FinishPiggyBank(bool stopTimer) {
  activePiggyBankIndex = -1;
  if (stopTimer && view != nullptr) StopOfferCountdown(view->PanelId);
  if (icon != nullptr) icon->SetIcon(false, 0, false);
  // At once: hidden, its close action run and out of the popup queue.
  if (info != nullptr && info->IsShown()) info->CompleteClose();
  if (view != nullptr && view->IsShown()) view->ClosePanel();
}

// ---- opening and filling ------------------------------------------------------------------

void PiggyBankController::CheckForActivatingPiggyBank(config::PiggyBankActivationType type,
                                                      int32_t number) {
  if (model == nullptr) return;
  // Opens the first row whose type and number both match and that has no saved item yet, then
  // stops, so one call opens one bank at most. The number must be equal: a row set for 5 does not
  // open at 6.
  for (int row = 0; row < model->PiggyBankCount(); ++row) {
    if (model->GetActivationType(row) != type || model->GetActivationNumber(row) != number ||
        model->PiggyBankItemCreated(row))
      continue;
    model->CreatePiggyBankItem(row, Now().AddDays(model->GetActiveDayCount(row)));
    StartPiggyBank(row);
    DesignEvent("Start", row, 0);
    QueuePanel();
    return;
  }
}

// Puts the panel in the reserve queue instead of opening it directly. The trigger is recorded
// inside the callback, so it changes when the callback runs and not when the panel is queued.
void PiggyBankController::QueuePanel() {
  GameManager* hub = GameManager::instance();
  if (view == nullptr || hub == nullptr || hub->panelManager == nullptr) return;
  hub->panelManager->AddPanelToReserve(ReservePanelInfo(
      view,
      [this] {
        triggerOpen = "Auto";
        Vevivediv::SendNavigationEvent("ViewAuto", kCategory);
        FillPanel();
      },
      SceneType::Board, true, true));
}

// Adds one double's dice to the running bank, capped at its capacity. With 95 dice inside, a
// reward of 10 and a capacity of 100, the sum is 105, the bank holds 100 and counts as full. A
// negative reward adds nothing.
void PiggyBankController::DoubleRolledDice(int32_t rewardAmount) {
  if (activePiggyBankIndex < 0 || model == nullptr) return;
  PiggyBankModel::ItemInfo* item = model->GetPiggyBankItemInfo(activePiggyBankIndex);
  if (item == nullptr) return;
  const int capacity = model->GetMaxDiceCapacity(activePiggyBankIndex);
  // Summed in 64 bits so that two large 32-bit amounts cannot overflow before the cap applies.
  const int64_t sum = int64_t(item->DiceAmount) + int64_t(std::max(0, rewardAmount));
  const int to = int(std::min<int64_t>(capacity, sum));
  const bool full = sum >= capacity;
  DesignEvent("Update", activePiggyBankIndex, to);
  // Must come before the new amount is stored, because the icon counts up from the old one.
  if (icon != nullptr) icon->AddDice(item->DiceAmount, to, full);
  item->DiceAmount = to;
  model->SaveData();
}

// Needs a running bank with at least the minimum dice and a sale left. The end date is not checked
// here: expiry shows through the active index, which FinishPiggyBank sets back to -1.
bool PiggyBankController::IsPurchasable() {
  if (activePiggyBankIndex < 0 || model == nullptr) return false;
  PiggyBankModel::ItemInfo* item = model->GetPiggyBankItemInfo(activePiggyBankIndex);
  return item != nullptr &&
         item->DiceAmount >= model->GetMinDiceBeforePurchase(activePiggyBankIndex) &&
         item->PurchaseCount < model->GetPurchaseCount(activePiggyBankIndex);
}

void PiggyBankController::FinishedDice() {
  if (IsPurchasable()) QueuePanel();
}

void PiggyBankController::ClickOnIcon() {
  GameManager* hub = GameManager::instance();
  // Taps are ignored while the player cannot roll again.
  if (hub == nullptr || !hub->canRollAgain || activePiggyBankIndex < 0 || view == nullptr) return;
  triggerOpen = "Player Choice";
  Vevivediv::SendNavigationEvent("Open", kCategory);
  view->OpenPanel();
  FillPanel();
}

// Rereads the saved item on each call, so it serves for opening the panel and for refreshing it
// after a purchase.
void PiggyBankController::FillPanel() {
  if (view == nullptr || activePiggyBankIndex < 0 || model == nullptr) return;
  const int row = activePiggyBankIndex;
  PiggyBankModel::ItemInfo* item = model->GetPiggyBankItemInfo(row);
  if (item == nullptr) return;
  view->SetControlsInteractable(true);
  view->SetPanelPiggyBank(item->DiceAmount, model->GetMaxDiceCapacity(row), item->PurchaseCount,
                          model->GetPurchaseCount(row), IsPurchasable(), model->GetPrice(row),
                          [this] { ClickOnPurchase(); });
}

// ---- buying -------------------------------------------------------------------------------

void PiggyBankController::ClickOnPurchase() {
  // The buy control shows only while the bank can be bought; a late tap buys nothing.
  if (!IsPurchasable()) return;
  // Remembered apart from the active index, which may become -1 or move to another bank before the
  // store answers. RestoreIndex also reports this value.
  purchaseIndex_ = activePiggyBankIndex;
  activeSpecial.price = model->GetPrice(purchaseIndex_);
  SpecialOffer::ClickOnPurchase();
}

void PiggyBankController::OnPurchaseComplete() {
  // The bank tapped, even when its time ran out while the store answered.
  GrantBank(purchaseIndex_, triggerOpen, /*animate=*/true);
}

void PiggyBankController::RestorePurchase(const ShopPurchaseRecord& record) {
  engine::Log::Info("The piggy bank ", record.index, " was bought before a restart");
  GrantBank(record.index, record.triggerOpen, /*animate=*/false);
}

// Pays out the saved dice of one row, for a fresh purchase or a restored one. The amount and the
// full flag are read before the item is emptied, since the reward and the break animation depend
// on them.
void PiggyBankController::GrantBank(int index, const std::string& cartType, bool animate) {
  PiggyBankModel::ItemInfo* item = model != nullptr ? model->GetPiggyBankItemInfo(index) : nullptr;
  if (item == nullptr) {
    engine::Log::Error("No piggy bank ", index, " to grant");
    return;
  }
  const int reward = item->DiceAmount;
  const int32_t price = model->GetPrice(index);
  const bool full = model->GetMaxDiceCapacity(index) == reward;
  // Emptied and counted here: the reward panel's commit of the dice carries
  // both, so a second purchase pays only what the bank gathered since.
  item->DiceAmount = 0;
  item->PurchaseCount += 1;
  model->SaveData();
  if (DataManager* data = DataManager::Instance()) data->IncrementAveragePurchaseCount(price);

  PurchaseGrant grant;
  // Clamped before the cast, as a negative amount would turn into a huge unsigned one.
  grant.items = {{config::RewardItems::Dice, uint64_t(std::max(0, reward))}};
  grant.price = price;
  grant.reason = "PiggyBank";
  grant.header = std::make_shared<DefaultRewardHeaderConfig>();
  grant.comeFrom = &gameObject().transform();
  grant.severalItems = true;
  // Delays the reward panel for the length of the break animation. A restored purchase, or one
  // without a view, shows it at once.
  grant.showAfterSeconds = animate && view != nullptr ? PiggyBankView::kBreakSeconds : 0;
  // Everything is captured by value, because the item is already empty and the trigger may have
  // changed by the time this runs.
  grant.after = [this, index, reward, cartType] { AfterClaim(index, reward, cartType); };
  GrantPurchase(grant);
  if (grant.showAfterSeconds > 0) view->BreakPiggyAnimation(full, nullptr);
}

void PiggyBankController::AfterClaim(int index, int reward, const std::string& cartType) {
  outsideevents::DesignWithValue("BuyPiggyBank:" + OfferCityName(), reward);
  DesignEvent("Open", index, reward);
  SendOfferDicePurchaseReports({kRestoreKind, model->GetPrice(index), reward, cartType, {}});
  PiggyBankModel::ItemInfo* item = model->GetPiggyBankItemInfo(index);
  // The reports above are sent for any granted bank, but the icon and panel belong to the running
  // one. If this bank expired or another replaced it, they are left alone.
  if (item == nullptr || index != activePiggyBankIndex) return;
  if (item->PurchaseCount >= model->GetPurchaseCount(index)) {
    FinishPiggyBank(true);
    return;
  }
  // The bank goes on, empty: the icon and the panel show it and take taps again.
  if (icon != nullptr) icon->SetIcon(true, item->DiceAmount, false);
  if (view != nullptr)
    view->UpdateAvailablePurchaseCount(item->PurchaseCount, model->GetPurchaseCount(index));
  FillPanel();
}

// ---- reports ------------------------------------------------------------------------------

VevivedivMap PiggyBankController::Body(int index, int dice, bool withDuration) {
  // Builds the fields shared by the bank's reports. It uses the model without a check, so callers
  // must have one.
  VevivedivMap body = VevivedivMap::object();
  DataManager* data = DataManager::Instance();
  body["City"] = data != nullptr ? data->GetCityLevel() : 0;
  body["MaxDices"] = model->GetMaxDiceCapacity(index);
  body["DicesCollected"] = dice;
  int64_t seconds = 0;
  if (withDuration) {
    // Whole seconds left, rounded down: 12.7 becomes 12. The end report asks for no duration and
    // sends 0.
    if (PiggyBankModel::ItemInfo* item = model->GetPiggyBankItemInfo(index))
      seconds = int64_t(std::floor((item->FinishDate - Now()).TotalSeconds()));
  }
  body["Duration"] = seconds;
  return body;
}

void PiggyBankController::DesignEvent(const std::string& name, int index, int dice,
                                      bool withDuration) {
  Vevivediv::SendDesignEvent(kCategory, name, Body(index, dice, withDuration));
}

}  // namespace game
