/*
 * Runs the shop's special packs and its timed free reward, moving data between the model, which
 * answers for prices, limits and the day's counts, and the view. Init must come first, since it
 * makes the model and connects the view and the shop. A purchase goes from ClickOnPurchasePack to
 * ShopManager and returns through OnPurchaseComplete or, for a saved record, through the callback
 * set in Init; both end in GrantPack. The free reward's methods share currentCityFreeRewardItem,
 * which the checks store and GetFreeReward pays from.
 */
#include "game/shop/Shop/ShopSpecialOfferController.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/analytics/Integration/FirebaseScript.h"
#include "game/analytics/Integration/MetrixEventScript.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/Event/IAlbumController.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/Features/Tournament/ITournamentPremiumController.h"
#include "game/core/Features/Ui/INotificationManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/AlbumDataSO.h"
#include "game/core/config/CitiesMapSO.h"
#include "game/rewards/RewardEntity/AlbumReward.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardEntity/DiceReward.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardManagerAlbumPack.h"
#include "game/rewards/RewardPanel/RewardManagerDice.h"
#include "game/rewards/RewardPanel/RewardManagerMoney.h"
#include "game/shop/Shop/PremiumAwareGrant.h"
#include "game/shop/Shop/ShopManager.h"
#include "game/shop/Shop/ShopPurchaseRecord.h"
#include "game/shop/Shop/ShopSpecialOfferModel.h"
#include "game/shop/Shop/ShopSpecialOfferView.h"
#include "game/ui/Hub/UiManager.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

namespace {

// The pack contents as the reward panel pays them.
struct PackContents {
  uint64_t cash = 0;
  int32_t dice = 0;
  std::vector<config::AlbumType> albums;
};

// Adds up cash and dice over the whole list but keeps albums one by one, since each is its own
// reward. Entries of another kind are passed over, so a new reward kind needs a branch here to be
// paid.
PackContents ContentsOf(const config::RewardList& rewards) {
  PackContents c;
  for (const config::Reward& reward : rewards) {
    // The cash entry is resolved to a final amount here, from its fixed amount, related store and
    // percentage, so the grant and the later report use the same figure.
    if (const auto* cash = reward.As<config::CashReward>())
      c.cash +=
          CashReward(cash->cashAmount, cash->cashRelatedStore, cash->cashPercentage).GetAmount();
    else if (const auto* dice = reward.As<config::DiceReward>())
      c.dice += dice->diceAmount;
    else if (const auto* album = reward.As<config::AlbumReward>())
      c.albums.push_back(album->albumType);
  }
  return c;
}

void ResourceEvent(const char* currency, double amount, const std::string& itemId) {
  outsideevents::Earned(currency, amount, "Store", itemId);
}

}  // namespace

// Defined here, where ShopSpecialOfferModel is a complete type, as destroying _model requires.
ShopSpecialOfferController::ShopSpecialOfferController() = default;
ShopSpecialOfferController::~ShopSpecialOfferController() = default;

engine::DateTime ShopSpecialOfferController::Now() {
  return engine().clock().Now();
}

// Pack 2 becomes "ShopSpecialOffer_2". The same string names the offer sent to the shop and the
// item in the reports, so changing it splits the statistics of a pack.
std::string ShopSpecialOfferController::ItemId(int indexPack) {
  return "ShopSpecialOffer_" + std::to_string(indexPack);
}

std::string ShopSpecialOfferController::CityName() const {
  DataManager& data = *DataManager::Instance();
  const int city = data.GetCityLevel();
  // A city level outside the map, or a map that is not loaded, falls back to the bare number, so
  // the reports still carry a city.
  if (data.citiesMapSO != nullptr && city >= 0 && city < int(data.citiesMapSO->cityMapDatas.size()))
    return data.citiesMapSO->cityMapDatas[std::size_t(city)].cityName;
  return std::to_string(city);
}

void ShopSpecialOfferController::Init() {
  _model = std::make_unique<ShopSpecialOfferModel>(*DataManager::Instance());
  // A view assigned beforehand is kept; the lookup on this object is the fallback.
  if (_view == nullptr) _view = gameObject().GetComponent<ShopSpecialOfferView>();
  dataManager = DataManager::Instance();
  triggerOpen = "Shop";
  if (_view != nullptr) {
    _view->routineHost = this;
    // Replacing instead of adding keeps a second Init from stacking handlers, which would start
    // two purchases on one tap.
    _view->OnPurchaseButtonClicked.ReplaceListeners([this](int i) { ClickOnPurchasePack(i); });
  }
  // After a restart indexActivePack no longer tells which pack was bought, so the restored grant
  // takes the index and the trigger from the record.
  if (shopManager != nullptr)
    shopManager->SetOfferRestore(kRestoreKind, [this](const ShopPurchaseRecord& record) {
      GrantPack(record.index, record.triggerOpen);
    });
}

// ---- the season -------------------------------------------------------------------------

config::SeasonType ShopSpecialOfferController::SetupActiveSeason(
    const std::vector<config::ShopDataSO::SeasonTheme>& seasonTheme,
    const engine::DateTime& today) {
  // Without themes there is no last entry to fall back on below, so a fixed season is returned.
  if (seasonTheme.empty()) {
    engine::Log::Error("The shop has no seasonal theme");
    return config::SeasonType::Nowruz;
  }
  // Month and day become one comparable number: 5 May is 505. With starts at 321, 621, 923 and
  // 1222, that day gets the theme that began at 321. Only start dates are compared, and the year
  // plays no part.
  const int key = today.Month() * 100 + today.Day();
  std::vector<std::pair<int, config::SeasonType>> starts;
  for (const auto& theme : seasonTheme)
    starts.emplace_back(theme.seasonDateRange.startMonth * 100 + theme.seasonDateRange.startDay,
                        theme.season);
  // Stable, so of two themes with the same start the one listed later is met last below and wins.
  std::stable_sort(starts.begin(), starts.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Before the year's first start nothing in the loop matches, so 10 January (110) keeps this
  // default. It comes from the configured list, not the sorted one: the theme that runs over the
  // new year must be listed last.
  config::SeasonType season = seasonTheme.back().season;
  for (const auto& [start, s] : starts)
    if (start <= key) season = s;
  return season;
}

// ---- opening ----------------------------------------------------------------------------

engine::Routine ShopSpecialOfferController::OnShopOpened() {
  if (_model == nullptr || !_model->IsUnlocked()) co_return;
  OnOpenEvent();
  // The season is settled before any theme is applied, since both branches below work from
  // activeSeason.
  if (_model->_shopDataSO != nullptr)
    _model->activeSeason = SetupActiveSeason(_model->_shopDataSO->shopThemes, Now());
  // The panels are built on the first opening only; later openings reuse them and change the theme
  // if the season has moved on.
  if (!panelsBuilt) {
    BuildPanels();
    if (_view != nullptr) _view->ApplyTheme(_model->GetActiveTheme());
    // Remembers the season just applied, so the next opening has something to compare with.
    _model->lastKnownSeason = _model->activeSeason;
    panelsBuilt = true;
  } else {
    RefreshThemeIfChanged();
  }
  co_await engine::NextFrame();
  // The slider gets one page more than there are packs, while the price list holds the packs
  // alone, so the two counts differ by one.
  if (_view != nullptr) _view->OpenSlider(_model->PackCount() + 1, GetPackPrices());
  RefreshAllPanels();
}

void ShopSpecialOfferController::BuildPanels() {
  if (_view == nullptr) return;
  std::vector<ShopSpecialOfferPanelData> packs;
  // Added in pack order, so a panel's index is the pack index that the purchase button later
  // reports back.
  for (int i = 0; i < _model->PackCount(); ++i) packs.push_back({_model->GetRewards(i)});
  _view->BuildPanels(packs);
}

void ShopSpecialOfferController::RefreshThemeIfChanged() {
  if (!_model->HasThemeChanged()) return;
  _model->lastKnownSeason = _model->activeSeason;
  if (_view != nullptr) _view->ApplyTheme(_model->GetActiveTheme());
}

void ShopSpecialOfferController::RefreshAllPanels() {
  // A purchase restored at a start can be granted before the shop was ever opened, and its
  // follow-up calls this; without built panels there is nothing to refresh.
  if (_view == nullptr || _model == nullptr || !panelsBuilt) return;
  GameManager* hub = GameManager::instance();
  // A missing hub or tournament controller counts as no premium.
  const bool premium = hub != nullptr && hub->tournamentPremiumController != nullptr &&
                       hub->tournamentPremiumController->IsActive();
  for (int i = 0; i < _model->PackCount(); ++i) {
    const int remaining = _model->RemainingPurchasesToday(i);
    // A pack can be bought while purchases remain. With a limit of 3 and 3 bought today, remaining
    // is 0 and the state goes out as false, together with the time until the reset.
    _view->SetPanelPurchaseState(i, remaining > 0, _model->TimeUntilNextReset(), remaining,
                                 _model->PurchaseLimit(i), _model->Price(i), premium);
  }
}

std::vector<int32_t> ShopSpecialOfferController::GetPackPrices() const {
  std::vector<int32_t> prices;
  for (int i = 0; i < _model->PackCount(); ++i) prices.push_back(_model->Price(i));
  return prices;
}

// ---- buying a pack ----------------------------------------------------------------------

void ShopSpecialOfferController::ClickOnPurchasePack(int indexPack) {
  if (_model == nullptr || indexPack < 0 || indexPack >= _model->PackCount()) return;
  // The limit is checked again at the tap, because a panel may still show the state of its last
  // refresh.
  if (_model->RemainingPurchasesToday(indexPack) <= 0) return;
  // The click report and OnPurchaseComplete read this index later, so it must be set before
  // ClickOnPurchase hands over to the shop.
  indexActivePack = indexPack;
  // Cleared first so that nothing from a previously tapped pack, such as its reward list, goes
  // along with this purchase.
  activeSpecial = {};
  activeSpecial.name = ItemId(indexPack);
  activeSpecial.itemType = "ShopSpecialOffer";
  activeSpecial.price = _model->Price(indexPack);
  ClickOnPurchase();
}

void ShopSpecialOfferController::ClickOnPurchase() {
  // Without a shop no purchase starts, and no click is reported either.
  if (shopManager == nullptr) {
    engine::Log::Error("No shop to buy the special pack ", indexActivePack);
    return;
  }
  shopManager->ClickOnSpecialOffer(this);
  OnClickEvent();
}

void ShopSpecialOfferController::OnPurchaseComplete() {
  GrantPack(indexActivePack, triggerOpen);
}

void ShopSpecialOfferController::GrantPack(int indexPack, const std::string& cartType) {
  // The index may come from a saved record, so it is checked against the packs of today's
  // configuration. A bad one is logged before any report, count or reward.
  if (_model == nullptr || indexPack < 0 || indexPack >= _model->PackCount()) {
    engine::Log::Error("No special pack ", indexPack, " to grant");
    return;
  }
  const std::string itemId = ItemId(indexPack);
  const int32_t p = _model->Price(indexPack);
  outsideevents::Purchase("USD", p, "ShopSpecialOffer", itemId, cartType);
  GameManager* hub = GameManager::instance();
  // The price is in toman and this report is in rial, ten to the toman: 50000 is sent as 500000.
  if (hub != nullptr && hub->metrixEvent != nullptr)
    hub->metrixEvent->RevenueEvent(p * 10, MetrixCurrencyType::Rial, itemId);
  // This report counts in thousands of toman, so the same 50000 is sent as 50.0; the float
  // division keeps the part below a thousand.
  if (hub != nullptr && hub->firebaseScript != nullptr)
    hub->firebaseScript->RevenueEvent(static_cast<double>(static_cast<float>(p) / 1000.0f), itemId);
  DataManager::Instance()->IncrementAveragePurchaseCount(p);
  GiveRewards(indexPack);
}

void ShopSpecialOfferController::GiveRewards(int indexPack) {
  // Worked out once and then used for both the grant and the claim report, so the report matches
  // what was paid.
  const PackContents contents = ContentsOf(_model->GetRewards(indexPack));
  // Counted against the day here, so the reward panel's save of the contents
  // (and the shop's of the purchase) carries the count too: a kill before
  // the panel is finished keeps both or neither.
  _model->RegisterPurchase(indexPack);
  PurchaseGrant grant;
  // Zero amounts are left out, so a pack without cash or dice adds no empty entry to the grant.
  if (contents.cash != 0) grant.items.push_back({config::RewardItems::Money, contents.cash});
  if (contents.dice != 0)
    grant.items.push_back({config::RewardItems::Dice, uint64_t(contents.dice)});
  // For an album the amount field carries the album's type number, not a quantity, so two albums
  // make two entries.
  for (config::AlbumType album : contents.albums)
    grant.items.push_back({config::RewardItems::Album, uint64_t(album)});
  grant.price = _model->Price(indexPack);
  grant.reason = "SpecialOffer/Shop";
  grant.header = std::make_shared<DefaultRewardHeaderConfig>();
  grant.comeFrom = &gameObject().transform();
  grant.severalItems = true;
  grant.extraParticle = true;
  // Holds the index and the contents by copy, because this method's locals may be gone when it
  // runs. The controller itself is held by pointer and must still exist. The refresh then shows
  // the count registered above.
  grant.after = [this, indexPack, contents] {
    GAClaimReward(indexPack, contents.dice, contents.cash, contents.albums);
    RefreshAllPanels();
  };
  GrantPurchase(grant);
}

void ShopSpecialOfferController::GAClaimReward(int indexPack, int32_t diceReward,
                                               uint64_t moneyReward,
                                               const std::vector<config::AlbumType>& albums) {
  const std::string itemId = ItemId(indexPack);
  if (moneyReward != 0) ResourceEvent("Money", double(moneyReward), itemId);
  if (diceReward != 0) ResourceEvent("Dice", diceReward, itemId);
  // Album types count from 0 and the report counts stars from 1, so type 0 is sent as "Album
  // Pack:1 Star".
  for (config::AlbumType album : albums)
    outsideevents::Design("Album Pack:" + std::to_string(int(album) + 1) +
                          " Star:ShopSpecialOffer");
}

// ---- reports ----------------------------------------------------------------------------

void ShopSpecialOfferController::OnOpenEvent() {
  Vevivediv::SendNavigationEvent("View", "SpecialOffer/Shop");
  outsideevents::Design("Special Offer Open:ShopSpecialOffer:" + CityName());
}

void ShopSpecialOfferController::OnClickEvent() {
  const int i = indexActivePack;
  Vevivediv::SendNavigationEvent("PurchaseButton", "SpecialOffer/Shop/" + ItemId(i),
                                 CreateVevivedivExtra(i));
  outsideevents::Design("Special Offer Click:ShopSpecialOffer:" + ItemId(i) + ":" + CityName() +
                        ":" + triggerOpen);
}

// The index must already be valid: these counts are read from the model without a check here.
VevivedivMap ShopSpecialOfferController::CreateVevivedivExtra(int packIndex) {
  VevivedivMap extras = VevivedivMap::object();
  extras["RemainingPurchasesToday"] = _model->RemainingPurchasesToday(packIndex);
  extras["MaxPurchasableLimit"] = _model->PurchaseLimit(packIndex);
  extras["PurchasedCountToday"] = _model->PurchasedCountToday(packIndex);
  return extras;
}

// ---- the free reward --------------------------------------------------------------------

void ShopSpecialOfferController::FreeRewardForIsfahan(FreeRewardItem& freeRewardItem) {
  // The second city always offers it; the item is the shop's own copy.
  if (DataManager::Instance()->GetCityLevel() == 1) freeRewardItem.isActive = true;
  // The item comes by reference, so switching it on above also changes the caller's item;
  // GetFreeReward later pays from the copy stored here.
  currentCityFreeRewardItem = freeRewardItem;
}

// The last claim's time plus the cooldown: a claim at 10:00 with 8 hours is ready again at 18:00.
// Each readiness test and countdown here goes through this sum, so they agree on the moment.
engine::DateTime ShopSpecialOfferController::FreeRewardTime(int32_t hourCoolDown) {
  return DataManager::Instance()->GetShopFreeRewardTimer().AddHours(hourCoolDown);
}

void ShopSpecialOfferController::FreeOfferNotifInitState(bool active) {
  if (_view != nullptr) _view->SetFreeRewardNotifIcon(active);
}

void ShopSpecialOfferController::CheckFreeRewardReady(const FreeRewardItem& freeRewardItem) {
  // Stored before the view is checked, so a claim has its item even when there is nothing to draw.
  currentCityFreeRewardItem = freeRewardItem;
  if (_view == nullptr) return;
  if (!freeRewardItem.isActive) {
    _view->SetFreeRewardNotifIcon(false);
    _view->StopFreeOfferDotBlinking();
    return;
  }
  const engine::DateTime next = FreeRewardTime(freeRewardItem.hourCoolDown);
  // The exact moment counts as ready, matching GetFreeReward, which refuses only while the time is
  // still ahead.
  const bool ready = next <= Now();
  _view->SetFreeRewardReadyCheck(ready);
  if (ready) {
    _view->SetFreeRewardNotifIcon(true);
    _view->SetFreeOfferDotBlinking(true);
    return;
  }
  _view->SetFreeRewardNotifIcon(false);
  _view->StopFreeOfferDotBlinking();
  // A local copy of the pointer lets the timer's callback hold the view alone and not the
  // controller.
  ShopSpecialOfferView* view = _view;
  view->StartFreeRewardNotifTimer(next, [view] {
    view->SetFreeRewardReadyCheck(true);
    view->SetFreeOfferDotBlinking(true);
  });
  GameManager* hub = GameManager::instance();
  if (hub != nullptr && hub->notificationManager != nullptr) {
    // The pending notification is reset before the new one is added, so repeated checks do not
    // pile up reminders for the same reward.
    hub->notificationManager->ResetNotification(NotificationType::ShopFreeReward);
    hub->notificationManager->AddNotification(NotificationType::ShopFreeReward, kNotificationTitle,
                                              kNotificationMessage, NotificationIcon::Dice, next,
                                              true);
  }
}

void ShopSpecialOfferController::CheckFreeReward(const FreeRewardItem& freeRewardItem) {
  currentCityFreeRewardItem = freeRewardItem;
  // The page shows first, so its countdown can run.
  if (_view != nullptr) _view->SetShopPanel(freeRewardItem.isActive);
  if (freeRewardItem.isActive) SetUpFreeRewardPanel(freeRewardItem);
}

void ShopSpecialOfferController::SetUpFreeRewardPanel(const FreeRewardItem& freeRewardItem) {
  if (_view != nullptr) _view->SetUpFreeRewardPanel(FreeRewardTime(freeRewardItem.hourCoolDown));
}

void ShopSpecialOfferController::StopFreeRewardTimer() {
  if (_view != nullptr) _view->StopFreeRewardTimer();
}

// The rolls are passed in, so the result depends on the arguments alone: r1 decides whether there
// is an album, r2 which one.
std::optional<config::AlbumType> ShopSpecialOfferController::PickFreeRewardAlbum(
    const FreeRewardItem& item, float r1, float r2) {
  if (r1 > item.containAlbumChance) return std::nullopt;
  const auto& w = item.albumTypeChance;
  // The order must follow the numbers of AlbumType, because the position found below is cast
  // straight to it.
  const float weights[] = {w.basicAlbumChance, w.standardAlbumChance, w.proAlbumChance,
                           w.goldenAlbumChance};
  float sum = 0;
  for (int k = 0; k < 4; ++k) {
    sum += weights[k];
    // Takes the first type whose running total reaches r2. With weights 0.5, 0.3, 0.15 and 0.05
    // and r2 at 0.6, the totals 0.5 and 0.8 give type 1.
    if (sum >= r2) return static_cast<config::AlbumType>(k);
  }
  // Reached when the weights add up to less than r2: a total of 0.9 with a roll of 0.95 gives no
  // album.
  return std::nullopt;
}

std::optional<config::AlbumType> ShopSpecialOfferController::GenerateFreeRewardAlbum(
    const FreeRewardItem& freeRewardItem) {
  GameManager* hub = GameManager::instance();
  // With no album controller, or with albums disabled, the gift goes without one and no random
  // numbers are drawn.
  if (hub == nullptr || hub->albumController == nullptr ||
      hub->albumController->CurrentAlbumState() == IAlbumController::AlbumState::Disabled)
    return std::nullopt;
  engine::Random& random = DataManager::Instance()->Rng();
  // Drawn in separate statements because C++ leaves the order of argument evaluation open; this
  // way the same seed gives the same r1 and r2.
  const float r1 = random.Value();
  const float r2 = random.Value();
  return PickFreeRewardAlbum(freeRewardItem, r1, r2);
}

void ShopSpecialOfferController::GetFreeReward() {
  if (!currentCityFreeRewardItem || !currentCityFreeRewardItem->isActive) return;
  // A copy, because CheckFreeRewardReady below writes the stored item again and the report
  // callback needs its own values.
  const FreeRewardItem item = *currentCityFreeRewardItem;
  // The button shows only while the reward is ready; a late tap claims nothing.
  if (FreeRewardTime(item.hourCoolDown) > Now()) return;
  // The panel is looked up before the claim's time is written, so a failure here does not start
  // the cooldown on a gift that was not paid.
  UiManager* ui = UiManager::instance();
  IRewardManager* panel = ui != nullptr ? ui->rewardManager() : nullptr;
  if (panel == nullptr) {
    engine::Log::Error("No reward panel to pay the shop's free reward; it stays ready");
    return;
  }
  outsideevents::Design("Free Reward:" + CityName());
  const std::optional<config::AlbumType> album = GenerateFreeRewardAlbum(item);
  // The claim's time goes in the reward panel's save of the gift.
  DataManager::Instance()->SetShopFreeRewardTimer(Now());
  if (_view != nullptr) _view->SetFreeRewardNotifIcon(false);
  // Must follow the new claim time: both calls work out the next moment from it, and with the old
  // time the reward would still look ready.
  SetUpFreeRewardPanel(item);
  CheckFreeRewardReady(item);

  IRewardManager::ItemList items;
  // A negative count is held at 0, since converting it to uint64_t would turn it into an enormous
  // sum.
  items.push_back(std::make_shared<RewardManagerMoney>(std::make_shared<CashReward>(
      uint64_t(std::max(0, item.moneyRewardCount)), config::StoreCashPackage::First, 0.0f)));
  items.push_back(
      std::make_shared<RewardManagerDice>(std::make_shared<DiceReward>(item.diceRewardCount)));
  if (album)
    items.push_back(
        std::make_shared<RewardManagerAlbumPack>(std::make_shared<AlbumReward>(*album)));
  // Cash and dice are in the list even at zero, while the reports in the callback skip zeros. The
  // callback owns copies of the item and the album, so it does not depend on this call's locals.
  panel->GetMultipleRewards(
      items, "Shop/FreeReward", std::make_shared<DefaultRewardHeaderConfig>(),
      [item, album] {
        if (item.moneyRewardCount != 0) ResourceEvent("Money", item.moneyRewardCount, "Free");
        if (item.diceRewardCount != 0) ResourceEvent("Dice", item.diceRewardCount, "Free");
        if (album)
          outsideevents::Design("Album Pack:" + std::to_string(int(*album) + 1) + " Star:Store");
      },
      RewardStyle::None, /*panelForceActive=*/true, /*extraParticle=*/false, SceneType::Board);
}

}  // namespace game
