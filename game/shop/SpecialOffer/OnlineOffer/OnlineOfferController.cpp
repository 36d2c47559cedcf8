/*
 * Keeps the day's online offer packs, puts them on the board and sells them. A downloaded list
 * goes through SaveNewData, which filters it, stamps the time windows and stores it in the model;
 * CreateOffers then builds the icons and PopUpPanel reserves the shared panel. Filling that panel
 * sets activeOffer, which the click, the purchase and the reports read afterwards. A completed or
 * restored purchase ends in GrantPack, which counts it, pays the contents and retires a sold-out
 * pack. Packs are passed around by index and looked up again at use, because a new list replaces
 * the old one in place.
 */
#include "game/shop/SpecialOffer/OnlineOffer/OnlineOfferController.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/backend/Server/ServerTime.h"
#include "game/core/Features/Analytics/IVevivedivScript.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/City/INextHeistController.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/Features/Ui/IStopActionsManager.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/AlbumDataSO.h"
#include "game/core/config/ShopDataSO.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/shop/Shop/PremiumAwareGrant.h"
#include "game/shop/Shop/ShopManager.h"
#include "game/shop/Shop/ShopPurchaseRecord.h"
#include "game/shop/SpecialOffer/MixedOffer/MixedOfferView.h"
#include "game/shop/SpecialOffer/MixedOffer/OfferBtnIcon.h"
#include "game/shop/SpecialOffer/OnlineOffer/OnlineOfferDataManager.h"
#include "game/shop/SpecialOffer/OnlineOffer/OnlineOfferModel.h"
#include "game/ui/Panels/ReservePanelInfo.h"
#include "game/ui/Timer/TimerManager.h"
#include "sdk/Vevivediv/VevivedivMap.h"

namespace game {

namespace {

constexpr int kCashPacks = 6;
constexpr int kAlbumKinds = 4;
constexpr int kPowerUpKinds = int(config::PowerUpType::None);  // None and beyond pay nothing

}  // namespace

OnlineOfferController::OnlineOfferController() = default;
OnlineOfferController::~OnlineOfferController() = default;

engine::DateTime OnlineOfferController::Now() {
  return engine().clock().Now();
}

// ---- rules ---------------------------------------------------------------------------------

std::string OnlineOfferController::Segment(int32_t purchases, int64_t amountTotal,
                                           int32_t countForAverage) {
  // A zero count gives an average of 0 instead of a division by zero. Example: 3 purchases
  // totalling 240000 average 80000, which gives "F1M1".
  const float average = countForAverage != 0
                            ? static_cast<float>(amountTotal) / static_cast<float>(countForAverage)
                            : 0.0f;
  // Both must be zero: no purchases but a non-zero average still falls through to "F1". The upper
  // bounds are exclusive, so 10 purchases is "F2" and an average of exactly 100000 is "M2".
  if (purchases == 0 && average == 0.0f) return "F0M0";
  return std::string(purchases < 10 ? "F1" : "F2") + (average < 100000.0f ? "M1" : "M2");
}

int32_t OnlineOfferController::WindowMinutes(engine::TimeSpan toMidnight, int32_t time) {
  // The division drops a part minute, so the window cannot run past midnight. With 90.5 minutes
  // left and a `time` of 120 the result is 90; a negative value on either side gives 0.
  const int64_t minutes = toMidnight.ticks / engine::TimeSpan::TicksPerMinute;
  return static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(minutes, time)));
}

bool OnlineOfferController::IsRunning(const OnlineOfferItemData& pack,
                                      const engine::DateTime& now) {
  // Both ends of the window count as inside it. A pack bought up to its limit stops running even
  // with time left, and a limit of 0 does not run at all.
  return pack.startTime <= now && !(pack.finishTime < now) && pack.purchaseCount < pack.limit;
}

// Stops at the first entry that cannot be paid and writes `why` just in that case, so the caller
// must pass a real string. Cash packs and albums are numbered from 1 in the data, power-ups from
// 0. A power-up with duration 0 passes here; SaveNewData strips it.
bool OnlineOfferController::CanBePaid(const OnlineOfferReward& rewards, std::string* why) {
  if (rewards.cash && (rewards.cash->storeIndex < 1 || rewards.cash->storeIndex > kCashPacks)) {
    *why = "cash pack " + std::to_string(rewards.cash->storeIndex);
    return false;
  }
  if (rewards.dice < 0) {
    *why = std::to_string(rewards.dice) + " dice";
    return false;
  }
  if (rewards.powerUps)
    for (const auto& power : *rewards.powerUps)
      if (power.type < 0 || power.type >= kPowerUpKinds || power.duration < 0) {
        *why = "power-up " + std::to_string(power.type);
        return false;
      }
  if (rewards.albumPacks)
    for (int album : *rewards.albumPacks)
      if (album < 1 || album > kAlbumKinds) {
        *why = "album pack " + std::to_string(album);
        return false;
      }
  return true;
}

std::string OnlineOfferController::LimitText(const OnlineOfferItemData& pack) {
  // The second number is what is left to buy: a limit of 3 with one bought reads "3 / 2".
  return std::to_string(pack.limit) + " / " + std::to_string(pack.limit - pack.purchaseCount);
}

// ---- start-up ------------------------------------------------------------------------------

void OnlineOfferController::Start() {
  SpecialOffer::Start();
  // The model has to exist before the restore handler and the reply below, since both work on its
  // packs.
  model = std::make_unique<OnlineOfferModel>(*DataManager::Instance());
  if (view == nullptr && shopManager != nullptr) view = shopManager->mixedOfferView;
  // Lets the shop hand back a purchase recorded under this kind; it is paid by the same path as a
  // fresh one.
  if (shopManager != nullptr)
    shopManager->SetOfferRestore(kRestoreKind, [this](const ShopPurchaseRecord& record) {
      GrantPack(record.index, record.packageName);
    });
  // A waiting download replaces the kept packs before icons are made, so the board shows the new
  // list. Without one, the packs already in the model are used.
  if (auto reply = OnlineOfferDataManager::TakeReply()) SaveNewData(*reply);
  triggerOpen = "Auto";
  startUpTime_ = Now();
  // The themes ship with the configuration.
  mixOfferData = dataManager != nullptr ? dataManager->mixOfferDataSO : nullptr;
  if (mixOfferData == nullptr)
    engine::Log::Error("Failed to load MixOfferDataSO from address: ", mixOfferDataAddress);
  // Comes last because the icons need the view, the packs and the themes set above. Players with
  // 15 XP or less get no icons from here.
  if (DataManager::Instance()->GetXP() > 15) CreateOffers(startUpTime_);
}

void OnlineOfferController::SaveNewData(const std::vector<OnlineOfferItemData>& specialOffers) {
  if (model == nullptr) model = std::make_unique<OnlineOfferModel>(*DataManager::Instance());
  DataManager& data = *DataManager::Instance();
  const std::string segment = Segment(data.GetPurchaseTotalCount(), data.GetPurchaseAmountTotal(),
                                      data.GetPurchaseCountForAverage());
  std::vector<OnlineOfferItemData>& kept = model->specialOffers();
  // The new list replaces the old one entirely, so pointers into the old packs are invalid from
  // here on.
  kept.clear();
  const ServerTime* server = OnlineOfferDataManager::ServerClock();
  engine::TimeSpan toMidnight;
  // The server clock decides when the day ends; the device clock stands in when there is none.
  if (server != nullptr) {
    toMidnight = server->GetRemainingTime(ResetPeriod::Daily);
  } else {
    const engine::DateTime now = Now();
    toMidnight = now.Date().AddDays(1) - now;
  }
  const engine::DateTime now = Now();
  for (const OnlineOfferItemData& offer : specialOffers) {
    if (offer.userType != segment) continue;
    std::string why;
    if (!CanBePaid(offer.rewards, &why)) {
      engine::Log::Warning("The online offer ", offer.sku, " names ", why,
                           ", which the game does not have; it is dropped");
      continue;
    }
    // Works on a copy because the downloaded list is const.
    OnlineOfferItemData pack = offer;
    if (pack.rewards.powerUps)
      std::erase_if(*pack.rewards.powerUps, [](const auto& p) { return p.duration == 0; });
    pack.purchaseCount = 0;
    // The index is the position in the kept list, not in the download: if the first two offers are
    // dropped, the third gets index 0. Icons, the panel and purchase records refer to a pack by
    // this number.
    pack.index = static_cast<int>(kept.size());
    pack.startTime = now;
    // Example: at 22:30 with a `time` of 180, 90 minutes remain to midnight, so the pack ends at
    // 00:00 and not at 01:30.
    pack.finishTime = now.AddMinutes(WindowMinutes(toMidnight, pack.time));
    kept.push_back(std::move(pack));
  }
  model->SaveData();
  // Saved at once: the day's download is stamped already, so a kill before
  // the next save must not lose the day's packs.
  data.CommitPlayerState();
}

const config::MixOfferDataSO::Theme* OnlineOfferController::GetThemeSafely(int themeIndex) const {
  if (mixOfferData == nullptr || themeIndex < 0) return nullptr;
  if (themeIndex >= static_cast<int>(mixOfferData->MixOfferThemes.size())) return nullptr;
  return &mixOfferData->MixOfferThemes[static_cast<std::size_t>(themeIndex)];
}

const config::MixOfferDataSO::Theme* OnlineOfferController::ThemeOf(
    const OnlineOfferItemData& pack) const {
  // Packs number themes from 1 and the list starts at 0, so theme 1 reads entry 0. Theme 0 or a
  // number past the end falls back to defaultTheme, so the result is not null.
  const config::MixOfferDataSO::Theme* theme = GetThemeSafely(pack.theme - 1);
  return theme != nullptr ? theme : &defaultTheme;
}

// The pointer goes into the model's vector and is valid until SaveNewData refills it; don't keep
// it across callbacks.
OnlineOfferItemData* OnlineOfferController::Pack(int32_t packIndex) {
  if (model == nullptr) return nullptr;
  for (OnlineOfferItemData& pack : model->specialOffers())
    if (pack.index == packIndex) return &pack;
  return nullptr;
}

// Lets CreateOffers run again without giving a pack a second icon.
bool OnlineOfferController::HasIcon(int32_t packIndex) const {
  if (view == nullptr) return false;
  return std::any_of(view->mixedOfferIconButtons.begin(), view->mixedOfferIconButtons.end(),
                     [packIndex](OfferBtnIcon* icon) { return icon && icon->ID == packIndex; });
}

void OnlineOfferController::CreateOffers(const engine::DateTime& startLoadingTime) {
  if (view == nullptr || model == nullptr) return;
  const engine::DateTime now = Now();
  // Packs pop up by themselves just when the icons are made within two seconds of the given start
  // time; later calls add the icons quietly.
  const bool quick = (now - startLoadingTime).TotalSeconds() < 2.0;
  for (const OnlineOfferItemData& pack : model->specialOffers()) {
    if (!IsRunning(pack, now) || HasIcon(pack.index)) continue;
    // Copied so that the click handler below holds a number and not a reference into the list.
    const int32_t index = pack.index;
    OfferBtnIcon* icon = view->CreateIcon(
        [this, index] {
          GameManager* hub = GameManager::instance();
          // A tap does nothing while the player may not roll. The trigger is set before the panel
          // is reserved, as the open report reads it when the panel is filled.
          if (hub == nullptr || !hub->canRollAgain) return;
          triggerOpen = "Player Choice";
          PopUpPanel(index);
        },
        ThemeOf(pack), pack.finishTime - now, index);
    if (icon != nullptr) icon->gameObject().SetName("OnlineOfferIcon" + std::to_string(index));
    if (icon != nullptr && icon->BtnOpenPanel != nullptr)
      icon->BtnOpenPanel->gameObject().SetName("OnlineOfferIconBtn" + std::to_string(index));
    if (quick) PopUpPanel(index);
  }
}

void OnlineOfferController::PopUpActiveOffer() {
  if (model == nullptr) return;
  triggerOpen = "Auto";
  const engine::DateTime now = Now();
  for (const OnlineOfferItemData& pack : model->specialOffers())
    if (IsRunning(pack, now)) PopUpPanel(pack.index);
}

void OnlineOfferController::PopUpPanel(int32_t packIndex) {
  GameManager* hub = GameManager::instance();
  if (view == nullptr || hub == nullptr || hub->panelManager == nullptr) {
    engine::Log::Error("No panel to show the online offer ", packIndex);
    return;
  }
  // The panel is filled inside the callback, not here, so the pack is looked up afresh and the
  // countdown starts from the time left at that moment. If the pack is gone by then, nothing is
  // filled.
  hub->panelManager->AddPanelToReserve(ReservePanelInfo(
      view,
      [this, packIndex] {
        OnlineOfferItemData* pack = Pack(packIndex);
        if (pack == nullptr || view == nullptr) return;
        // Must be set before OnOpenEvent, which reports the active pack; the buy button also acts
        // on it.
        activeOffer = packIndex;
        OnOpenEvent();
        // The panel is shared: its buy control is this offer's while it shows this pack.
        if (view->buyButton != nullptr)
          view->buyButton->onClick.ReplaceListeners([this] { ClickOnPurchase(); });
        view->SetPanel(ThemeOf(*pack), GetRewardItems(pack->rewards), pack->price,
                       pack->finishTime - Now(), LimitText(*pack));
      },
      SceneType::Board, true, true));
}

config::RewardList OnlineOfferController::GetRewardItems(const OnlineOfferReward& rewards) const {
  config::RewardList items;
  std::string why;
  // Checked again although SaveNewData filters, because packs loaded from a save also come through
  // here and the casts below need values in range.
  if (!CanBePaid(rewards, &why)) {
    engine::Log::Error("A kept online offer names ", why, "; it shows nothing");
    return items;
  }
  // Store indexes start at 1 and the enum at 0, so storeIndex 3 becomes value 2. Albums below are
  // shifted the same way.
  if (rewards.cash)
    items.push_back(config::Reward(
        config::CashReward{0, static_cast<config::StoreCashPackage>(rewards.cash->storeIndex - 1),
                           rewards.cash->multiplier}));
  if (rewards.dice != 0) items.push_back(config::Reward(config::DiceReward{rewards.dice}));
  if (rewards.powerUps)
    for (const auto& power : *rewards.powerUps)
      items.push_back(config::Reward(
          config::PowerUpReward{static_cast<config::PowerUpType>(power.type), power.duration}));
  if (rewards.albumPacks)
    for (int album : *rewards.albumPacks)
      items.push_back(
          config::Reward(config::AlbumReward{static_cast<config::AlbumType>(album - 1)}));
  return items;
}

// ---- buying --------------------------------------------------------------------------------

void OnlineOfferController::ClickOnPurchase() {
  OnlineOfferItemData* pack = Pack(activeOffer);
  // Checked again at the click, since the window may have ended or the limit been reached while
  // the panel was open.
  if (pack == nullptr || !IsRunning(*pack, Now())) {
    engine::Log::Warning("The online offer ", activeOffer, " is not on sale");
    return;
  }
  activeSpecial = {};
  // A pack without a sku is sold under its segment, for example "OnlineOfferF1M2". GrantPack gets
  // this same name back to find the pack.
  activeSpecial.name = pack->sku.empty() ? "OnlineOffer" + pack->userType : pack->sku;
  activeSpecial.itemType = "MixedOffer";
  activeSpecial.price = pack->price;
  if (shopManager == nullptr) {
    engine::Log::Error("No shop to buy the online offer ", activeSpecial.name);
    return;
  }
  shopManager->ClickOnSpecialOffer(this);
  OnClickEvent();
}

void OnlineOfferController::OnPurchaseComplete() {
  GrantPack(activeOffer, activeSpecial.name);
}

void OnlineOfferController::GrantPack(int32_t packIndex, const std::string& sku) {
  OnlineOfferItemData* pack = Pack(packIndex);
  // A restored purchase may carry an index that now belongs to another pack, so a differing sku
  // rejects the match and the list is searched by sku instead. A pack with no sku is accepted by
  // index alone. The time window is not checked, because the purchase is already complete.
  if (pack != nullptr && !pack->sku.empty() && pack->sku != sku) pack = nullptr;
  if (pack == nullptr && model != nullptr)
    for (OnlineOfferItemData& kept : model->specialOffers())
      if (kept.sku == sku) pack = &kept;
  if (pack == nullptr) {
    engine::Log::Error("The bought online offer ", sku, " is no longer kept; nothing is granted");
    return;
  }
  const std::string itemId = "OnlineOffer" + pack->userType;
  const int32_t price = pack->price;
  // Counted here, so the shop's save of the purchase and the reward panel's
  // save of the contents carry the count too.
  pack->purchaseCount += 1;

  PurchaseGrant grant;
  uint64_t cash = 0;
  int32_t dice = 0;
  std::vector<config::AlbumType> albums;
  std::vector<VevivedivMap> liveOps;
  GameManager* hub = GameManager::instance();
  // One pass builds the items to grant and, beside them, the totals and records for the reports,
  // so both describe the same contents.
  for (const config::Reward& reward : GetRewardItems(pack->rewards)) {
    if (const auto* c = reward.As<config::CashReward>()) {
      // The amount of the city it was bought in, fixed in the saved panel.
      const uint64_t amount = CashReward(0, c->cashRelatedStore, c->cashPercentage).GetAmount();
      grant.items.push_back({config::RewardItems::Money, amount});
      cash += amount;
    } else if (const auto* d = reward.As<config::DiceReward>()) {
      // Clamped before the cast, as a negative count would wrap to a huge unsigned number.
      grant.items.push_back({config::RewardItems::Dice, uint64_t(std::max(0, d->diceAmount))});
      dice += d->diceAmount;
    } else if (const auto* p = reward.As<config::PowerUpReward>()) {
      grant.items.push_back({config::RewardItems::PowerUp, uint64_t(p->durationMin), p->type});
      // Read before GrantPurchase runs, so the report tells whether a mega heist was already
      // active before this one was added.
      const bool running = p->type == config::PowerUpType::MegaHeist && hub != nullptr &&
                           hub->nextHeistController != nullptr &&
                           hub->nextHeistController->IsMegaHeistActive();
      VevivedivMap record = VevivedivMap::object();
      record["Name"] = std::string(config::EnumName(p->type));
      // Minutes are reported as seconds: 15 becomes 900.
      record["Duration"] = static_cast<float>(p->durationMin * 60);
      record["WasActive"] = running;
      liveOps.push_back(std::move(record));
    } else if (const auto* a = reward.As<config::AlbumReward>()) {
      grant.items.push_back({config::RewardItems::Album, uint64_t(a->albumType)});
      albums.push_back(a->albumType);
    }
  }
  const config::MixOfferDataSO::Theme* theme = ThemeOf(*pack);
  grant.price = price;
  grant.reason = "OnlineOffer";
  grant.header = std::make_shared<CustomRewardHeaderConfig>(theme->OfferTitleSprite);
  grant.comeFrom = &gameObject().transform();
  grant.severalItems = true;
  grant.extraParticle = true;
  // Totals are captured by value because this function's locals may be gone when it runs. The pack
  // is looked up again for the same reason: the list may have been replaced.
  grant.after = [this, packIndex, itemId, cash, dice, albums] {
    if (cash != 0) outsideevents::Earned("Money", double(cash), "Store", itemId);
    if (dice != 0) outsideevents::Earned("Dice", dice, "Store", itemId);
    for (config::AlbumType album : albums)
      outsideevents::Design("Album Pack:" + std::to_string(int(album) + 1) + " Star:Purchase");
    if (OnlineOfferItemData* bought = Pack(packIndex); bought != nullptr && view != nullptr)
      view->UpdatePurchaseLimit(LimitText(*bought));
    CheckForDisableActivePack(packIndex);
  };
  GrantPurchase(grant);

  RevenueReports("MixedOffer", itemId, price, "Player Choice");
  if (hub != nullptr && hub->vevivedivScript != nullptr)
    hub->vevivedivScript->SendBusinessEvent(
        itemId, price, cash, dice, true, std::nullopt,
        liveOps.empty() ? std::nullopt : std::optional(std::move(liveOps)));
}

void OnlineOfferController::CheckForDisableActivePack(int32_t packIndex) {
  OnlineOfferItemData* pack = Pack(packIndex);
  // Nothing is retired while purchases remain.
  if (pack == nullptr || pack->purchaseCount < pack->limit || view == nullptr) return;
  auto& icons = view->mixedOfferIconButtons;
  auto it = std::find_if(icons.begin(), icons.end(),
                         [packIndex](OfferBtnIcon* icon) { return icon && icon->ID == packIndex; });
  if (it != icons.end()) {
    (*it)->gameObject().SetActive(false);
    // The button is taken off the overlay and the icon hidden before the erase, which invalidates
    // `it`. CreateOffers won't build the icon again, since IsRunning is false at the limit.
    if (IStopActionsManager* overlay = IUiPanels::Current().stopActionsManager())
      overlay->RemoveMixOfferBtn((*it)->BtnOpenPanel);
    icons.erase(it);
  }
  if (view->IsShown()) view->ClosePanel();
}

// ---- reports -------------------------------------------------------------------------------

void OnlineOfferController::OnOpenEvent() {
  // The pack may be missing, in which case the segment part is left empty. A full text reads
  // "Online Offer Open:F1M2:Auto".
  const OnlineOfferItemData* pack = Pack(activeOffer);
  outsideevents::Design("Online Offer Open:" + (pack ? pack->userType : std::string()) + ":" +
                        triggerOpen);
}

void OnlineOfferController::OnClickEvent() {
  const OnlineOfferItemData* pack = Pack(activeOffer);
  outsideevents::Design("Online Offer Click:" + (pack ? pack->userType : std::string()) + ":" +
                        triggerOpen);
}

}  // namespace game
