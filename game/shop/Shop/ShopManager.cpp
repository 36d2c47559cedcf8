/*
 * Runs the shop panel around the current city's row of packs. SetUpShop copies that row into
 * currentCity and hooks the panel's open and close callbacks; each opening then writes the row
 * into the pack controls, starts the offer and free-reward work and locks the top menu's shop
 * button, and closing undoes this. The way the player came in is kept in triggerOpen, which the
 * purchase reports read later. The row is replaced by UpdateCurrentCity alone, and the controls
 * follow at the next SetData.
 */
#include "game/shop/Shop/ShopManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Features/Analytics/IVevivedivScript.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/City/IBuildManager.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/Features/Tournament/ITournamentPremiumController.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/CitiesMapSO.h"
#include "game/shop/Shop/ShopSpecialOfferController.h"
#include "game/ui/Hub/TopMenu.h"
#include "game/ui/Hub/UiManager.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

void ShopManager::Start() {
  PanelId = "Shop";
  if (closeButton != nullptr) closeButton->onClick.AddListener([this] { ClosePanel(); });
  if (BlackBgButton != nullptr) BlackBgButton->onClick.AddListener([this] { ClosePanel(); });
}

// The provider may answer after the panel has ended. Its callbacks hold a weak reference to
// `alive_` and do nothing once the flag is false or gone, so they never reach a dead `this`.
void ShopManager::OnDestroy() {
  *alive_ = false;
  BasePanel::OnDestroy();
}

// ---- set-up -------------------------------------------------------------------------------

void ShopManager::SetUpShop() {
  if (shopSpecialOfferController != nullptr) {
    shopSpecialOfferController->Init();
    shopSpecialOfferController->FreeOfferNotifInitState(false);
  }
  OnOpen = [this] { OnShopOpened(); };
  OnClose = [this] { OnShopClosed(); };
  DataManager* data = DataManager::Instance();
  // The order matters from here: UpdateCurrentCity looks the row up in shopDataSO, and a restored
  // purchase may be granted from currentCity, so the restore comes last.
  shopDataSO = data->shopDataSO;
  UpdateCurrentCity();
  RestorePurchaseInFlight();
}

// Finds the row of a city and clamps a level outside the table to its nearest end. With 3 rows,
// level 5 gives row 2 and level -1 gives row 0. Null means that there is no table or that it is
// empty. The pointer leads into the asset itself, so a caller that wants to change the row must
// copy it first.
const config::ShopDataSO::CityShopData* ShopManager::RowFor(int cityLevel) const {
  if (shopDataSO == nullptr || shopDataSO->cityShopDatas.empty()) return nullptr;
  const int rows = static_cast<int>(shopDataSO->cityShopDatas.size());
  if (cityLevel < 0 || cityLevel >= rows) {
    engine::Log::Error("The shop has no row for city ", cityLevel, "; the packs of the last city (",
                       rows - 1, ") are sold");
    cityLevel = cityLevel < 0 ? 0 : rows - 1;
  }
  return &shopDataSO->cityShopDatas[static_cast<std::size_t>(cityLevel)];
}

void ShopManager::UpdateCurrentCity() {
  // A private copy of the row: run-time changes never reach the asset.
  const config::ShopDataSO::CityShopData* row = RowFor(DataManager::Instance()->GetCityLevel());
  if (row == nullptr) {
    engine::Log::Error("No shop configuration; the shop sells nothing");
    currentCity = {};
    return;
  }
  currentCity = *row;
}

// ---- opening and closing ------------------------------------------------------------------

void ShopManager::OnShopOpened() {
  SetData(currentCity);
  if (ShopSpecialOfferController* offers = shopSpecialOfferController) {
    StartCoroutine(shopOpenedRoutine, offers->OnShopOpened());
    // A reference into currentCity, so whatever is changed through it touches the panel's own row
    // and is lost when UpdateCurrentCity copies a row again.
    auto& freeReward = currentCity.shopFreeRewardItem;
    offers->FreeRewardForIsfahan(freeReward);
    offers->CheckFreeRewardReady(freeReward);
    offers->CheckFreeReward(freeReward);
  }
  UiManager* ui = UiManager::instance();
  if (ui != nullptr) {
    ui->ActivateDice();
    if (ui->topMenu != nullptr && ui->topMenu->ShopBtn != nullptr)
      ui->topMenu->ShopBtn->SetInteractable(false);
  }
  GameManager* hub = GameManager::instance();
  if (hub != nullptr && hub->vevivedivScript != nullptr)
    hub->vevivedivScript->SendPlayerSnapshot("ShopOpened");
}

void ShopManager::OnShopClosed() {
  // Both routines are stopped here, the shine included; the next opening starts it again through
  // SetData.
  StopCoroutine(shopOpenedRoutine);
  if (shopSpecialOfferController != nullptr) shopSpecialOfferController->StopFreeRewardTimer();
  StopCoroutine(extraDiceShineRoutine);
  UiManager* ui = UiManager::instance();
  GameManager* hub = GameManager::instance();
  if (ui != nullptr) {
    // Opening put the dice up; closing picks the house when there is a build manager and the
    // shield otherwise, also when there is no hub.
    if (hub != nullptr && hub->buildManager())
      ui->ActivateHouse();
    else
      ui->ActivateShield();
    if (ui->topMenu != nullptr && ui->topMenu->ShopBtn != nullptr)
      ui->topMenu->ShopBtn->SetInteractable(true);
  }
  Vevivediv::SendNavigationEvent("Close", "Shop");
}

void ShopManager::ClickOnTopMenuShopIcon() {
  GameManager* hub = GameManager::instance();
  // The top bar also works while a build manager exists; the left menu's icon below asks for
  // canRollAgain alone.
  if (hub == nullptr || !(hub->buildManager() || hub->canRollAgain)) return;
  SetTriggerName("Top bar");
  OpenPanel();
}

void ShopManager::ClickOnLeftMenuShopIcon() {
  GameManager* hub = GameManager::instance();
  if (hub == nullptr || !hub->canRollAgain) return;
  SetTriggerName("Store btn");
  OpenPanel();
}

void ShopManager::OpenPanelFrom(const std::string& triggerName) {
  OpenPanel();
  SetTriggerName(triggerName);
}

void ShopManager::TestOpenPanel() {
  OpenPanel();
}

const config::CitiesMapSO* ShopManager::Cities() const {
  return DataManager::Instance()->citiesMapSO;
}

std::string ShopManager::CityName() const {
  const config::CitiesMapSO* cities = Cities();
  const int city = DataManager::Instance()->GetCityLevel();
  // A city without an entry is reported by its number, so level 7 in a list of 5 gives "7".
  if (cities == nullptr || city < 0 || city >= static_cast<int>(cities->cityMapDatas.size()))
    return std::to_string(city);
  return cities->cityMapDatas[static_cast<std::size_t>(city)].cityName;
}

// Remembers the way in for later purchase reports and sends the opening to both analytics
// channels.
void ShopManager::SetTriggerName(const std::string& trigger) {
  triggerOpen = trigger;
  outsideevents::Design("Open Store:" + CityName() + ":" + trigger);
  OpenShopVevivedivEvent(trigger);
}

void ShopManager::OpenShopVevivedivEvent(const std::string& trigger) {
  std::string element;
  // These strings must match the ones that the callers pass, letter for letter. Another trigger
  // still counts in the design event sent before, but has no navigation event.
  if (trigger == "Store btn")
    element = "Main/StoreBtn";
  else if (trigger == "Top bar")
    element = "TopBar/StoreBtn";
  else if (trigger == "Settings")
    element = "Settings/StoreBtn";
  else {
    engine::Log::Warning("Invalid triggerOpen value: ", trigger);
    return;
  }
  Vevivediv::SendNavigationEvent("Click", element);
}

// ---- filling the packs --------------------------------------------------------------------

namespace {

// The control lists are filled separately and may be shorter than the row, so an index past the
// end gives null, which SetText then ignores.
template <typename T>
T* At(const std::vector<T*>& list, std::size_t i) {
  return i < list.size() ? list[i] : nullptr;
}

void SetText(engine::ui::Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}

bool ContestRuns() {
  GameManager* hub = GameManager::instance();
  return hub != nullptr && hub->tournamentPremiumController != nullptr &&
         hub->tournamentPremiumController->IsActive();
}

}  // namespace

void ShopManager::SetData(const config::ShopDataSO::CityShopData& cityShopData) {
  SetDiceData(cityShopData.shopDiceItems);
  SetMoneyData(cityShopData.shopMoneyItems);
}

void ShopManager::SetDiceData(
    const std::vector<config::ShopDataSO::CityShopData::ShopDiceItem>& items) {
  // Read once, so that the badges of one fill agree with each other.
  const bool contest = ContestRuns();
  // Shows as many pack objects as the row has items: with 6 objects and 4 items, the objects 4 and
  // 5 are hidden. Their old texts stay, as the loop below stops at the last item.
  for (std::size_t i = 0; i < dicePackObjects.size(); ++i)
    if (dicePackObjects[i] != nullptr) dicePackObjects[i]->SetActive(i < items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& item = items[i];
    SetText(At(diceRewardTexts, i), CurrencyManager::GetDigitWithSpecialChar(item.count, ","));
    SetText(At(diceCostTexts, i), CurrencyManager::GetDigitWithSpecialChar(item.price, ","));
    if (i < diceTournamentPremiumToken.size())
      SetCrownBadgeForPrice(diceTournamentPremiumToken[i], contest, item.price);
    SetText(At(diceExtraRewardTexts, i),
            CurrencyManager::GetDigitWithSpecialChar(item.extraCount, ","));
  }
  SetDiceExtraReward();
}

void ShopManager::SetMoneyData(
    const std::vector<config::ShopDataSO::CityShopData::ShopMoneyItem>& items) {
  const bool contest = ContestRuns();
  for (std::size_t i = 0; i < moneyPackObjects.size(); ++i)
    if (moneyPackObjects[i] != nullptr) moneyPackObjects[i]->SetActive(i < items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& item = items[i];
    // Cash is written in the wallet's shortened form, while dice counts and prices get digit
    // separators.
    SetText(At(moneyRewardTexts, i), CurrencyManager::GetShortedVersionNumber(item.count));
    SetText(At(moneyCostTexts, i), CurrencyManager::GetDigitWithSpecialChar(item.price, ","));
    if (i < moneyTournamentPremiumToken.size())
      SetCrownBadgeForPrice(moneyTournamentPremiumToken[i], contest, item.price);
  }
}

// Shows the extra-dice badges until the first dice purchase is recorded, then hides them and ends
// the shine. It runs at each fill and again from GetDice, so it must stand being repeated.
void ShopManager::SetDiceExtraReward() {
  if (DataManager::Instance()->GetAlreadyBoughtDice() != 0) {
    for (engine::GameObject* badge : diceExtraRewardGOs)
      if (badge != nullptr) badge->SetActive(false);
    StopCoroutine(extraDiceShineRoutine);
    return;
  }
  for (engine::GameObject* badge : diceExtraRewardGOs)
    if (badge != nullptr) badge->SetActive(true);
  // A second fill with the shine still running must not start it over.
  if (!extraDiceShineRoutine.IsRunning())
    StartCoroutine(extraDiceShineRoutine, PlayAnimationForExtraDiceIE());
}

// Plays "shine" on one badge after another, each after its own random pause, with a further pause
// at the end of a round. The loop has no exit: it runs until extraDiceShineRoutine is stopped, by
// the shop's closing or the first dice purchase.
engine::Routine ShopManager::PlayAnimationForExtraDiceIE() {
  engine::Random& random = DataManager::Instance()->Rng();
  while (true) {
    for (engine::anim::Animator* animator : DiceFirstPurchaseAnimators) {
      co_await engine::Wait(random.Range(3.0f, 5.0f));
      if (animator != nullptr) animator->Play("shine");
    }
    co_await engine::Wait(random.Range(5, 7));
    if (DiceFirstPurchaseAnimators.empty()) co_await engine::NextFrame();
  }
}

}  // namespace game
