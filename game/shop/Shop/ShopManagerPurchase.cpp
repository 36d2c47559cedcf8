// The shop's purchases: the buy handlers, the one purchase in flight, its
// completion and the grants of the shop's own packs.

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/analytics/Integration/FirebaseScript.h"
#include "game/analytics/Integration/MetrixEventScript.h"
#include "game/core/Features/Analytics/IVevivedivScript.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/shop/Shop/PremiumAwareGrant.h"
#include "game/shop/Shop/ShopManager.h"
#include "game/shop/SpecialOffer/SpecialOffer.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Notice/NoticeManager.h"
#include "platform/store/PurchaseProvider.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

int32_t ShopManager::TournamentPremiumTokenAmount(int32_t price) {
  return PremiumCrownsForPrice(price);
}

std::string ShopManager::DicePackageName(int index) {
  return "shop_dice_" + std::to_string(index);
}

std::string ShopManager::MoneyPackageName(int index) {
  return "shop_cash_" + std::to_string(index);
}

// Read from the player's data on each call and not cached, so it reflects the latest Store, also
// one made a moment ago in the same call chain.
std::optional<ShopPurchaseRecord> ShopManager::PurchaseInFlight() {
  return ShopPurchaseRecord::Load(*DataManager::Instance());
}

void ShopManager::ShowNotice(const std::string& text) {
  UiManager* ui = UiManager::instance();
  if (ui != nullptr && ui->noticeManager() != nullptr)
    ui->noticeManager()->SetNoticeInfo(text, "باشه", nullptr, nullptr, NoticeButtonColor::Green);
  else
    engine::Log::Warning(text);
}

// ---- buy handlers -------------------------------------------------------------------------

void ShopManager::ClickOnDice(int index) {
  // The index comes from a button, and the row may hold fewer packs than there are buttons.
  if (index < 0 || index >= static_cast<int>(currentCity.shopDiceItems.size())) {
    engine::Log::Error("No dice pack ", index, " in this city's shop");
    return;
  }
  const std::string packageName = DicePackageName(index);
  outsideevents::Design("Click on Purchase:" + CityName() + ":" + triggerOpen + ":" + packageName);
  Vevivediv::SendNavigationEvent("PurchaseButton", "Shop/Dice" + std::to_string(index));
  ShopPurchaseRecord record;
  record.kind = ShopPurchaseRecord::Kind::Dice;
  record.index = index;
  record.packageName = packageName;
  // Price, trigger and city are frozen in the record at the click. CompletePurchase needs the city
  // together with the index to find the same pack again, even if the player has moved on by then.
  record.price = currentCity.shopDiceItems[static_cast<std::size_t>(index)].price;
  record.triggerOpen = triggerOpen;
  record.cityLevel = DataManager::Instance()->GetCityLevel();
  BeginPurchase(std::move(record), "بسته تاس");
}

void ShopManager::ClickOnMoney(int index) {
  if (index < 0 || index >= static_cast<int>(currentCity.shopMoneyItems.size())) {
    engine::Log::Error("No cash pack ", index, " in this city's shop");
    return;
  }
  const std::string packageName = MoneyPackageName(index);
  outsideevents::Design("Click on Purchase:" + CityName() + ":" + triggerOpen + ":" + packageName);
  Vevivediv::SendNavigationEvent("PurchaseButton", "Shop/Cash" + std::to_string(index));
  ShopPurchaseRecord record;
  record.kind = ShopPurchaseRecord::Kind::Money;
  record.index = index;
  record.packageName = packageName;
  record.price = currentCity.shopMoneyItems[static_cast<std::size_t>(index)].price;
  record.triggerOpen = triggerOpen;
  record.cityLevel = DataManager::Instance()->GetCityLevel();
  BeginPurchase(std::move(record), "بسته پول");
}

void ShopManager::ClickOnSpecialOffer(SpecialOffer* offer) {
  if (offer == nullptr) return;
  ShopPurchaseRecord record;
  record.kind = ShopPurchaseRecord::Kind::Offer;
  record.packageName = offer->activeSpecial.name;
  record.price = offer->activeSpecial.price;
  record.triggerOpen = offer->triggerOpen;
  // The whole offer is copied into the record, so it can be granted after a restart without its
  // component; offerKind and index let a registered handler find its own offer again. The city
  // level is left out, as CompletePurchase reads it for dice and cash packs alone.
  record.offer = offer->activeSpecial;
  record.offerKind = offer->RestoreKind();
  record.index = offer->RestoreIndex();
  // Set only when the purchase has begun: a refused click must not replace the completion that
  // belongs to the purchase already in flight.
  if (BeginPurchase(std::move(record), offer->activeSpecial.name)) specialOffer = offer;
}

void ShopManager::ClickOnPurchase(const std::string& productId, int32_t price,
                                  std::function<void()> onComplete) {
  // An item charged before a restart, whose grant waited for its feature.
  if (std::optional<ShopPurchaseRecord> waiting = PurchaseInFlight();
      waiting && chargedItemWaiting_ && waiting->kind == ShopPurchaseRecord::Kind::Item &&
      waiting->packageName == productId) {
    lastPurchaseAction = std::move(onComplete);
    CompletePurchase(*waiting);
    return;
  }
  ShopPurchaseRecord record;
  record.kind = ShopPurchaseRecord::Kind::Item;
  record.packageName = productId;
  record.price = price;
  // As with offers, the callback is kept only if the purchase was accepted.
  if (BeginPurchase(std::move(record), productId)) lastPurchaseAction = std::move(onComplete);
}

// ---- the purchase in flight ---------------------------------------------------------------

bool ShopManager::BeginPurchase(ShopPurchaseRecord record, const std::string& title) {
  DataManager& data = *DataManager::Instance();
  // Both tests are needed. The flag covers the time inside CompletePurchase, when the record is
  // already removed but the grant still runs; the record covers a purchase from an earlier run
  // that could not be restored because there was no provider.
  if (inFlight_ || PurchaseInFlight()) {
    engine::Log::Warning("A purchase is in flight; ", record.packageName, " is not bought");
    ShowNotice(kPurchaseBusyText);
    return false;
  }
  if (purchaseProvider == nullptr) {
    engine::Log::Error("No purchase provider; ", record.packageName, " cannot be bought");
    ShowNotice(kPurchaseFailedText);
    return false;
  }
  // Taken after both refusals. This id ties the record, the request and the answer together, and
  // OnPurchaseResult compares it.
  record.purchaseId = ShopPurchaseRecord::NextPurchaseId(data);
  // Saved before the provider hears of it: a charge is never without its record.
  ShopPurchaseRecord::Store(data, record);
  data.CommitPlayerState();
  inFlight_ = true;
  engine::Log::Info("Purchase ", record.purchaseId, " of ", record.packageName, " for ",
                    record.price, " started");
  platform::PurchaseRequest request{record.purchaseId, record.packageName, title, record.price};
  // The callback may outlive the panel, hence the weak reference beside `this`.
  std::weak_ptr<bool> alive = alive_;
  purchaseProvider->Purchase(request, [this, alive](const platform::PurchaseResult& result) {
    if (auto live = alive.lock(); live && *live) OnPurchaseResult(result);
  });
  return true;
}

void ShopManager::OnPurchaseResult(const platform::PurchaseResult& result) {
  std::optional<ShopPurchaseRecord> record = PurchaseInFlight();
  // Guards against late and repeated answers. Once a purchase is completed or cancelled its record
  // is gone, so a second success for the same id ends here and grants nothing.
  if (!record || record->purchaseId != result.purchaseId) {
    engine::Log::Warning("A purchase result for ", result.purchaseId,
                         ", which is not the purchase in flight, is ignored");
    return;
  }
  if (result.outcome == platform::PurchaseOutcome::Success) {
    // A callback cannot be saved, so after a restart a paid item has nothing to run. The record
    // and inFlight_ both stay as they are, and other purchases are refused as busy until
    // ClickOnPurchase comes with the same product id.
    if (record->kind == ShopPurchaseRecord::Kind::Item && !lastPurchaseAction) {
      // Charged before a restart: the item's feature grants it when it asks again.
      chargedItemWaiting_ = true;
      engine::Log::Warning("The paid item ", record->packageName,
                           " was charged; it is granted when it is bought again");
      return;
    }
    CompletePurchase(*record);
    return;
  }
  engine::Log::Info("Purchase ", result.purchaseId, " of ", record->packageName, " ",
                    platform::OutcomeName(result.outcome),
                    result.message.empty() ? "" : " (" + result.message + ")",
                    "; nothing is granted");
  DataManager& data = *DataManager::Instance();
  // Removes the record and commits at once, so a restart does not ask about a purchase that has
  // already been answered.
  ShopPurchaseRecord::Store(data, std::nullopt);
  data.CommitPlayerState();
  inFlight_ = false;
  // The completions go with the record; one left behind could be taken for that of the next
  // purchase.
  specialOffer = nullptr;
  lastPurchaseAction = nullptr;
  // A cancel was the player's own choice and gets no notice.
  if (result.outcome == platform::PurchaseOutcome::Failed) ShowNotice(kPurchaseFailedText);
}

void ShopManager::RestorePurchaseInFlight() {
  std::optional<ShopPurchaseRecord> record = PurchaseInFlight();
  if (purchaseProvider != nullptr) {
    // The in-flight record goes in the grant's save: any other charge left
    // unfinished was granted by an earlier run (killed before it finished the
    // charge), or belongs to a record that could not be read. Either way it
    // is finished here, once.
    for (const std::string& id : purchaseProvider->Unfinished()) {
      // Skipped here, because the Restore below asks about it and CompletePurchase finishes it
      // after the grant.
      if (record && id == record->purchaseId) continue;
      engine::Log::Warning("The charge of purchase ", id,
                           " was left unfinished and no purchase waits for it; it is finished");
      purchaseProvider->Finish(id);
    }
  }
  if (!record) return;
  if (purchaseProvider == nullptr) {
    engine::Log::Error("No purchase provider to ask about the purchase ", record->purchaseId);
    return;
  }
  engine::Log::Info("The purchase ", record->purchaseId, " of ", record->packageName,
                    " was in flight; asking what became of it");
  // Set before the provider is asked, so that nothing new can be bought while the answer is open.
  inFlight_ = true;
  std::weak_ptr<bool> alive = alive_;
  purchaseProvider->Restore(record->purchaseId,
                            [this, alive](const platform::PurchaseResult& result) {
                              if (auto live = alive.lock(); live && *live) OnPurchaseResult(result);
                            });
}

// Turns a paid record into its grant. The sequence is fixed: the record is removed, the counters
// and the grant follow, then comes the commit, and the provider's Finish is last. A commit made
// inside the grant, such as the reward panel's, already holds the removal, so a restart cannot
// grant the pack again.
void ShopManager::CompletePurchase(const ShopPurchaseRecord& record) {
  DataManager& data = *DataManager::Instance();
  GameManager* hub = GameManager::instance();
  // The record goes in the same save as the grant: paid once, whatever the
  // moment of a kill.
  ShopPurchaseRecord::Store(data, std::nullopt);
  chargedItemWaiting_ = false;
  data.IncrementPurchaseTotalCount();
  if (hub != nullptr && hub->vevivedivScript != nullptr)
    hub->vevivedivScript->SendPlayerSnapshot("Purchase");
  switch (record.kind) {
    case ShopPurchaseRecord::Kind::Dice:
    case ShopPurchaseRecord::Kind::Money: {
      // The pack as bought, in the city it was bought in.
      const bool otherCity = record.cityLevel != data.GetCityLevel();
      // GetDice and GetMoney read currentCity and triggerOpen, so both are swapped for the
      // duration of the grant and put back after it. For a pack bought in city 2 and completed in
      // city 3, row 2 stands in; in the same city, or without a row, currentCity stays as it is.
      const config::ShopDataSO::CityShopData* row = otherCity ? RowFor(record.cityLevel) : nullptr;
      const config::ShopDataSO::CityShopData saved = currentCity;
      const std::string savedTrigger = triggerOpen;
      if (row != nullptr) currentCity = *row;
      triggerOpen = record.triggerOpen;
      if (record.kind == ShopPurchaseRecord::Kind::Dice)
        GetDice(record.index, record.packageName);
      else
        GetMoney(record.index, record.packageName);
      currentCity = saved;
      triggerOpen = savedTrigger;
      break;
    }
    case ShopPurchaseRecord::Kind::Offer:
      // Three ways to grant an offer, tried in turn: the component that started the purchase in
      // this run, the handler registered for the offer's kind, and last the copy of the offer in
      // the record.
      if (specialOffer != nullptr) {
        GetSpecialOfferReward();
      } else if (auto restore = offerRestores_.find(record.offerKind);
                 !record.offerKind.empty() && restore != offerRestores_.end()) {
        engine::Log::Info("The offer ", record.offer.name, " was bought before a restart");
        restore->second(record);
      } else {
        engine::Log::Info("The offer ", record.offer.name, " was bought before a restart");
        SpecialOffer::GrantOfferRecord(record.offer, record.triggerOpen, nullptr);
      }
      break;
    case ShopPurchaseRecord::Kind::Item:
      if (lastPurchaseAction) {
        // Moved out and cleared before the call, because a moved-from std::function may still hold
        // something and its emptiness is what marks an item as waiting.
        std::function<void()> action = std::move(lastPurchaseAction);
        lastPurchaseAction = nullptr;
        action();
      }
      break;
  }
  data.CommitPlayerState();
  // Cleared after the grant, so a purchase begun from inside it is refused.
  inFlight_ = false;
  // After the commit on purpose. If the game is killed between the two, the charge is left without
  // a record and RestorePurchaseInFlight finishes it at the next start; finished earlier, a kill
  // could leave a record whose charge is already closed.
  if (purchaseProvider != nullptr) purchaseProvider->Finish(record.purchaseId);
}

// Keeps one handler for each kind, a later one replacing the former. It has to be registered
// before the answer to a restored purchase comes, or the offer is granted from its record.
void ShopManager::SetOfferRestore(const std::string& kind, OfferRestore restore) {
  offerRestores_[kind] = std::move(restore);
}

void ShopManager::GetSpecialOfferReward() {
  SpecialOffer* offer = specialOffer;
  // Cleared before the call, so the pointer does not outlast this one completion.
  specialOffer = nullptr;
  if (offer != nullptr) offer->OnPurchaseComplete();
}

// ---- the shop's own grants ----------------------------------------------------------------

namespace {

void RevenueReports(int32_t price, const std::string& itemId) {
  GameManager* hub = GameManager::instance();
  if (hub == nullptr) return;
  // Prices are in toman and one toman is ten rials, so 50000 goes out here as 500000; the Firebase
  // report gets thousands of toman, 50.0 for the same price.
  if (hub->metrixEvent != nullptr)
    hub->metrixEvent->RevenueEvent(price * 10, MetrixCurrencyType::Rial, itemId);
  if (hub->firebaseScript != nullptr)
    hub->firebaseScript->RevenueEvent(static_cast<double>(static_cast<float>(price) / 1000.0f),
                                      itemId);
}

void StudioBusinessEvent(const std::string& packageName, int32_t price, uint64_t cash,
                         int32_t dice) {
  GameManager* hub = GameManager::instance();
  if (hub != nullptr && hub->vevivedivScript != nullptr)
    hub->vevivedivScript->SendBusinessEvent(packageName, price, cash, dice, true, std::nullopt,
                                            std::nullopt);
}

}  // namespace

void ShopManager::GetDice(int index, const std::string& packageName) {
  // Checked again although the buy handler did so, because the index may come from a record saved
  // by an earlier run.
  if (index < 0 || index >= static_cast<int>(currentCity.shopDiceItems.size())) {
    engine::Log::Error("No dice pack ", index, " to grant");
    return;
  }
  DataManager& data = *DataManager::Instance();
  const auto& pack = currentCity.shopDiceItems[static_cast<std::size_t>(index)];
  int32_t amount = pack.count;
  engine::Log::Info("You have gained ", amount, " dice.");
  // The first dice purchase adds the extra dice: a pack of 100 with 40 extra pays 140, and later
  // ones pay 100. The flag is set before SetDiceExtraReward, which reads it to hide the badges,
  // and `amount` carries the sum into the grant and the reports.
  if (data.GetAlreadyBoughtDice() == 0) {
    engine::Log::Info("You have recieved ", pack.extraCount, " Extra Dice.");
    data.SetAlreadyBoughtDice();
    SetDiceExtraReward();
    amount = pack.count + pack.extraCount;
  }
  PurchaseGrant grant;
  grant.items = {{config::RewardItems::Dice, static_cast<uint64_t>(amount)}};
  grant.price = pack.price;
  grant.reason = "Purchase/Dice";
  // The fly-in starts at the pack's reward text; a pack without one passes null.
  grant.comeFrom = static_cast<std::size_t>(index) < diceRewardTexts.size() &&
                           diceRewardTexts[static_cast<std::size_t>(index)] != nullptr
                       ? &diceRewardTexts[static_cast<std::size_t>(index)]->transform()
                       : nullptr;
  GrantPurchase(grant);
  outsideevents::Earned("Dice", amount, "Store", packageName);
  outsideevents::Purchase("USD", pack.price, "Dice", packageName, triggerOpen);
  RevenueReports(pack.price, packageName);
  StudioBusinessEvent(packageName, pack.price, 0, amount);
  // Falls before CompletePurchase's commit, so the average is saved with the rest of the purchase.
  data.IncrementAveragePurchaseCount(pack.price);
}

void ShopManager::GetMoney(int index, const std::string& packageName) {
  if (index < 0 || index >= static_cast<int>(currentCity.shopMoneyItems.size())) {
    engine::Log::Error("No cash pack ", index, " to grant");
    return;
  }
  DataManager& data = *DataManager::Instance();
  const auto& pack = currentCity.shopMoneyItems[static_cast<std::size_t>(index)];
  // Cash packs have no first-purchase extra. The amount stays 64 bits wide up to the wallet and
  // becomes a double just for the "Earned" report.
  const uint64_t amount = pack.count;
  engine::Log::Info("You have gained ", amount, " money.");
  PurchaseGrant grant;
  grant.items = {{config::RewardItems::Money, amount}};
  grant.price = pack.price;
  grant.reason = "Purchase/Cash";
  grant.comeFrom = static_cast<std::size_t>(index) < moneyRewardTexts.size() &&
                           moneyRewardTexts[static_cast<std::size_t>(index)] != nullptr
                       ? &moneyRewardTexts[static_cast<std::size_t>(index)]->transform()
                       : nullptr;
  GrantPurchase(grant);
  outsideevents::Earned("Money", static_cast<double>(amount), "Store", packageName);
  outsideevents::Purchase("USD", pack.price, "Money", packageName, triggerOpen);
  RevenueReports(pack.price, packageName);
  // Cash goes in the third argument and dice in the fourth; each pack kind passes 0 for the other.
  StudioBusinessEvent(packageName, pack.price, amount, 0);
  data.IncrementAveragePurchaseCount(pack.price);
}

}  // namespace game
