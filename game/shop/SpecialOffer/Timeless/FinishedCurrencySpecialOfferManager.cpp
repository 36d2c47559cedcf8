/*
 * Turns the timeless configuration into a list of dice offers and a list of cash offers, and
 * reserves a panel for the one that fits a shortage. Start connects the view and builds the lists;
 * an activation then copies the chosen record into activeSpecial and queues the view. The panel is
 * filled from that record only when it opens, and the reports, the purchase and the grant read the
 * same record.
 */
#include "game/shop/SpecialOffer/Timeless/FinishedCurrencySpecialOfferManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/shop/SpecialOffer/Timeless/FinishedCurrencyView.h"
#include "game/ui/Panels/ReservePanelInfo.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

using Records = std::vector<FinishedCurrencySpecialOfferManager::OfferRecord>;

// Keeps one record per package in the same order, because the dice activation finds an index in
// the configuration and uses it on this list.
Records FinishedCurrencySpecialOfferManager::DiceOffers(
    const config::TimelessImmediateDataSO& asset) {
  Records offers;
  for (const auto& package : asset.dicePackages) {
    // A negative count in the configuration grants nothing.
    const uint64_t count = package.rewardCount > 0 ? uint64_t(package.rewardCount) : 0;
    OfferRecord record;
    record.name = package.name;
    record.itemType = package.itemType;
    record.price = package.price;
    record.specialOfferDataReward.push_back({count, config::RewardItems::Dice});
    offers.push_back(std::move(record));
  }
  return offers;
}

// A pack worth 1000000 with an extraReward of 0.25 gives 1250000 before the shared rounding. A
// package whose pack the city lacks is logged and still gets a record, with a base of 0, so the
// list stays parallel to the configuration.
Records FinishedCurrencySpecialOfferManager::MoneyOffers(
    const config::TimelessImmediateDataSO& asset, const config::ShopDataSO::CityShopData* city) {
  Records offers;
  for (const auto& package : asset.CashPackages) {
    const std::size_t pack = std::size_t(package.storeCashPackage);
    uint64_t base = 0;
    if (city != nullptr && pack < city->shopMoneyItems.size())
      base = city->shopMoneyItems[pack].count;
    else
      engine::Log::Error("The city has no cash pack ", pack, " for the timeless offer ",
                         package.name);
    const float extra = package.extraReward * static_cast<float>(base);
    // Converting a negative float to an unsigned integer is undefined, so an extra of zero or less
    // counts as 0.
    const uint64_t extraWhole = extra > 0 ? static_cast<uint64_t>(extra) : 0;
    OfferRecord record;
    record.name = package.name;
    record.itemType = package.itemType;
    record.price = package.price;
    record.specialOfferDataReward.push_back(
        {CurrencyManager::RoundAmount(base + extraWhole), config::RewardItems::Money});
    offers.push_back(std::move(record));
  }
  return offers;
}

// Takes the first match in list order, not the smallest. With amounts 100, 500 and 2000, a need of
// 300 gives index 1 and a need of 3000 gives -1.
int FinishedCurrencySpecialOfferManager::MoneyOfferFor(const Records& offers, uint64_t need) {
  for (std::size_t i = 0; i < offers.size(); ++i)
    if (!offers[i].specialOfferDataReward.empty() &&
        offers[i].specialOfferDataReward.front().reward >= need)
      return int(i);
  return -1;
}

int FinishedCurrencySpecialOfferManager::DicePackageFor(
    const config::TimelessImmediateDataSO& asset, int32_t multiplier) {
  for (std::size_t i = 0; i < asset.dicePackages.size(); ++i)
    for (auto multi : asset.dicePackages[i].diceMultis)
      if (int32_t(multi) == multiplier) return int(i);
  return -1;
}

void FinishedCurrencySpecialOfferManager::Start() {
  // Must come first: it sets dataManager, which is read below for the configuration.
  SpecialOffer::Start();
  if (_view == nullptr) _view = gameObject().GetComponent<FinishedCurrencyView>();
  if (_view != nullptr) {
    // The report and the fill both read activeSpecial at the moment of opening, so the panel shows
    // the record activated last.
    _view->OnOpen = [this] {
      OnOpenEvent();
      SetUpPanel();
    };
    _view->OnClose = [this] { OnCloseEvent(); };
    if (_view->buyButton != nullptr)
      _view->buyButton->onClick.ReplaceListeners([this] { ClickOnPurchase(); });
  }
  if (dataManager != nullptr) timelessImmediateDataSO = dataManager->timelessImmediateDataSO;
  CreateTimelessFinishedPackages();
  if (_view != nullptr) _view->SetupSpecialOffer();
}

void FinishedCurrencySpecialOfferManager::CreateTimelessFinishedPackages() {
  DataManager* data = DataManager::Instance();
  // This method can also be called through the interface, so it looks up the configuration itself
  // when Start has not stored one.
  if (timelessImmediateDataSO == nullptr && data != nullptr)
    timelessImmediateDataSO = data->timelessImmediateDataSO;
  if (timelessImmediateDataSO == nullptr) {
    engine::Log::Error("No timeless offer configuration; no timeless offer is shown");
    return;
  }
  // Stays null when the level has no shop data; the cash offers are then built without a base
  // amount.
  const config::ShopDataSO::CityShopData* city = nullptr;
  if (data != nullptr && data->shopDataSO != nullptr) {
    const int level = data->GetCityLevel();
    if (level >= 0 && level < int(data->shopDataSO->cityShopDatas.size()))
      city = &data->shopDataSO->cityShopDatas[std::size_t(level)];
  }
  // Both lists are replaced whole, so a repeated call for a new city leaves no offers of the old
  // one.
  timelessDiceOffers = DiceOffers(*timelessImmediateDataSO);
  timelessMoneyOffers = MoneyOffers(*timelessImmediateDataSO, city);
}

// A need larger than the biggest offer queues nothing.
void FinishedCurrencySpecialOfferManager::ActivateTimelessFinishedMoneyPackage(uint64_t need) {
  triggerOpen = "Auto";
  const int i = MoneyOfferFor(timelessMoneyOffers, need);
  if (i < 0) return;
  Queue(timelessMoneyOffers[std::size_t(i)], SceneType::Build);
}

void FinishedCurrencySpecialOfferManager::ActivateTimelessFinishedDicePackage(int32_t multiplier) {
  triggerOpen = "Auto";
  if (timelessImmediateDataSO == nullptr) return;
  const int i = DicePackageFor(*timelessImmediateDataSO, multiplier);
  // The index comes from the configuration, so it is checked against the built list too, which is
  // empty until the packages are created.
  if (i < 0 || std::size_t(i) >= timelessDiceOffers.size()) return;
  Queue(timelessDiceOffers[std::size_t(i)], SceneType::Board);
}

void FinishedCurrencySpecialOfferManager::Queue(const OfferRecord& offer, SceneType scene) {
  // A copy, so rebuilding the lists does not change the offer on sale.
  activeSpecial = offer;
  GameManager* hub = GameManager::instance();
  if (_view == nullptr || hub == nullptr || hub->panelManager == nullptr) {
    engine::Log::Error("No panel to show the timeless offer ", offer.name);
    return;
  }
  hub->panelManager->AddPanelToReserve(ReservePanelInfo(_view, nullptr, scene, true, true));
}

void FinishedCurrencySpecialOfferManager::SetUpPanel() {
  // Before the first activation the record has no reward, and the panel is left as it is.
  if (_view == nullptr || activeSpecial.specialOfferDataReward.empty()) return;
  const auto& reward = activeSpecial.specialOfferDataReward.front();
  _view->SetUpPanel(reward.type, reward.reward, activeSpecial.price);
}

void FinishedCurrencySpecialOfferManager::OnOpenEvent() {
  outsideevents::Design("Special Offer Open:Immediately:" + activeSpecial.name + ":" +
                        CurrentCityName() + ":" + triggerOpen);
  Vevivediv::SendNavigationEvent("View", "SpecialOffer/" + activeSpecial.name);
}

void FinishedCurrencySpecialOfferManager::OnClickEvent() {
  outsideevents::Design("Special Offer Click:Immediately:" + activeSpecial.name + ":" +
                        CurrentCityName() + ":" + triggerOpen);
  Vevivediv::SendNavigationEvent("PurchaseButton", "SpecialOffer/" + activeSpecial.name);
}

void FinishedCurrencySpecialOfferManager::OnCloseEvent() {
  Vevivediv::SendNavigationEvent("Close", "SpecialOffer/" + activeSpecial.name);
}

void FinishedCurrencySpecialOfferManager::OnPurchaseComplete() {
  SpecialOffer::OnPurchaseComplete();
  // The purchase can complete after the player has closed the panel, so it is closed only while
  // shown.
  if (_view != nullptr && _view->IsShown()) _view->ClosePanel();
}

}  // namespace game
