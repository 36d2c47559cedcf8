/*
 * Draws the shop's slider: one page per special pack, a free reward page at the end, a row of dots
 * and the countdowns. BuildPanels makes the pages, then OpenSlider sets the page count, builds the
 * dots and starts the automatic advance. A drag stops that advance, and its end picks a page,
 * snaps to it and raises OnPageChanged, which moves the dots and restarts the advance when the
 * page is new. pageCount and currentIndex are shared by all these paths. The last dot doubles as
 * the free reward's signal, so its colour follows both the current page and the reward's
 * readiness.
 */
#include "game/shop/Shop/ShopSpecialOfferView.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/Features/Tournament/ITournamentPremiumController.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/AlbumDataSO.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardPanel/SpriteKey.h"
#include "game/shop/Shop/ShopManager.h"
#include "game/shop/SpecialOffer/MixedOffer/AlbumInfoPanel.h"
#include "game/shop/SpecialOffer/MixedOffer/MixedOfferItems.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Settings/SettingPanelScript.h"
#include "game/ui/Timer/TimerManager.h"

namespace game {

namespace {

constexpr engine::Color kWhite{255, 255, 255, 255};

// Without a hub or a tournament controller the contest counts as not running, so no crowns are
// asked for.
bool ContestRuns() {
  GameManager* hub = GameManager::instance();
  return hub != nullptr && hub->tournamentPremiumController != nullptr &&
         hub->tournamentPremiumController->IsActive();
}

engine::Color Blend(engine::Color a, engine::Color b, float t) {
  auto mix = [t](uint8_t x, uint8_t y) {
    // The arithmetic is in float because the difference may be negative: from 200 to 100 at t =
    // 0.25 gives 175. t must stay within 0 to 1, or the result may not fit the byte.
    return uint8_t(std::lround(float(x) + (float(y) - float(x)) * t));
  };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

void Show(engine::GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

}  // namespace

engine::DateTime ShopSpecialOfferView::Now() {
  return engine().clock().Now();
}

void ShopSpecialOfferView::OnEnable() {
  // The listener ids are kept so that OnDisable can remove exactly these listeners; without that,
  // each reopening would add another set.
  pageChangedId_ = OnPageChanged.AddListener([this](int i) { OnManualPageSettled(i); });
  if (dragEndNotifier != nullptr) {
    dragEndedId_ = dragEndNotifier->OnDragEnded.AddListener([this] { HandleDragEnded(); });
    dragStartedId_ = dragEndNotifier->OnDragStarted.AddListener([this] { HandleDragStarted(); });
  }
}

void ShopSpecialOfferView::OnDisable() {
  OnPageChanged.RemoveListener(pageChangedId_);
  if (dragEndNotifier != nullptr) {
    dragEndNotifier->OnDragEnded.RemoveListener(dragEndedId_);
    dragEndNotifier->OnDragStarted.RemoveListener(dragStartedId_);
  }
  StopAutoAdvance();
  StopFreeOfferDotBlinking();
}

// ---- pages ------------------------------------------------------------------------------

void ShopSpecialOfferView::BuildPanels(const std::vector<ShopSpecialOfferPanelData>& packDatas) {
  // Old pages are destroyed before the list is cleared, while their roots can still be reached.
  for (ShopSpecialOfferPanelItem& page : panelItems)
    if (page.root != nullptr) engine().Destroy(page.root);
  panelItems.clear();
  if (!pageTemplate) return;
  for (int i = 0; i < int(packDatas.size()); ++i) {
    ShopSpecialOfferPanelItem page = pageTemplate(panelsParent, i);
    // The page index is captured by value and is also the pack index that listeners of
    // OnPurchaseButtonClicked receive.
    if (page.purchaseButton != nullptr)
      page.purchaseButton->onClick.ReplaceListeners(
          [this, i] { OnPurchaseButtonClicked.Invoke(i); });
    BuildRewardItems(page.rewardParent, packDatas[std::size_t(i)].rewards, &page.rewardItems);
    // A script reaches each page's pack information by its own name.
    for (MixedOfferItems* item : page.rewardItems)
      if (item->albumButton != nullptr)
        item->albumButton->gameObject().SetName("ShopSpecialPack" + std::to_string(i) +
                                                "AlbumInfo");
    panelItems.push_back(page);
  }
  // Fresh pages are added under the same slider, so the free reward page is moved behind them
  // again. The dots rely on it being last.
  if (freeRewardPanelGO != nullptr) freeRewardPanelGO->transform().SetAsLastSibling();
}

void ShopSpecialOfferView::BuildRewardItems(engine::GameObject* parent,
                                            const config::RewardList& rewards,
                                            std::vector<MixedOfferItems*>* made) {
  for (const config::Reward& reward : rewards) {
    MixedOfferItems* item = nullptr;
    if (const auto* cash = reward.As<config::CashReward>())
      item = InstantiateRewardItem(
          parent, config::RewardItems::Money,
          CashReward(cash->cashAmount, cash->cashRelatedStore, cash->cashPercentage).ShowAmount());
    else if (const auto* dice = reward.As<config::DiceReward>())
      item = InstantiateRewardItem(parent, config::RewardItems::Dice,
                                   std::to_string(dice->diceAmount));
    else if (const auto* album = reward.As<config::AlbumReward>())
      item = InstantiateRewardItem(parent, config::RewardItems::Album,
                                   std::to_string(int(album->albumType)));
    // A reward of another kind, or one whose widget couldn't be made, leaves item null and is
    // skipped, so `made` holds no null entries.
    if (item != nullptr && made != nullptr) made->push_back(item);
  }
}

MixedOfferItems* ShopSpecialOfferView::InstantiateRewardItem(engine::GameObject* parent,
                                                             config::RewardItems kind,
                                                             const std::string& text) {
  if (!itemTemplate || parent == nullptr) return nullptr;
  if (kind == config::RewardItems::Dice || kind == config::RewardItems::Money) {
    MixedOfferItems* item = itemTemplate(parent, kind);
    if (item != nullptr) item->SetAmount(text);
    return item;
  }
  if (kind != config::RewardItems::Album) return nullptr;
  // For an album the text carries the type's number, written by BuildRewardItems with to_string,
  // and is turned back into a number here to look up the pack's details.
  const int k = std::atoi(text.c_str());
  const config::AlbumPackDataSO* packs = DataManager::Instance()->albumPackDataSO;
  MixedOfferItems* item = itemTemplate(parent, kind);
  if (item == nullptr) return nullptr;
  // Without the album asset the details come from a default-constructed one, so the item still
  // gets its amount set.
  item->SetAmount(
      k, packs != nullptr ? packs->GetAlbumInfo(k) : config::AlbumPackDataSO{}.GetAlbumInfo(k));
  WireAlbumInfoButton(*item, k);
  return item;
}

void ShopSpecialOfferView::ApplyTheme(const config::ShopDataSO::SeasonTheme* theme) {
  if (theme == nullptr) return;
  // Entry 0 of seasonBackground belongs to the free reward page, so pack i uses entry i + 1. With
  // three entries, packs 0 and 1 take entries 1 and 2, and a pack 2 keeps the background it has.
  for (std::size_t i = 0; i < panelItems.size(); ++i)
    if (i + 1 < theme->seasonBackground.size())
      SetSpriteKey(panelItems[i].background, theme->seasonBackground[i + 1].offerBG);
  if (!theme->seasonBackground.empty())
    SetSpriteKey(freeRewardBgImage, theme->seasonBackground[0].offerBG);
}

void ShopSpecialOfferView::OpenSlider(int totalPageCount, const std::vector<int32_t>& prices) {
  Show(sliderRoot, true);
  // Both values are set before the dots and the advance start, because page positions and the
  // wrap-around are computed from them.
  pageCount = totalPageCount;
  currentIndex = 0;
  CalculatePremiumTournamentCrown(prices);
  InitDots(totalPageCount);
  RunAutoAdvance();
}

void ShopSpecialOfferView::CalculatePremiumTournamentCrown(const std::vector<int32_t>& prices) {
  const bool contest = ContestRuns();
  // The loop ends at the shorter list, so a page without a matching price keeps its crown badge as
  // it was.
  for (std::size_t i = 0; i < panelItems.size() && i < prices.size(); ++i)
    SetCrownBadgeForPrice(panelItems[i].tournamentPremiumReward, contest, prices[i]);
}

// ---- dots -------------------------------------------------------------------------------

void ShopSpecialOfferView::InitDots(int count) {
  // Blinking is stopped while the old dots still exist: the blink routine writes to the last dot's
  // colour, and so does this call. It also turns off the dot in the settings menu.
  StopFreeOfferDotBlinking();
  for (engine::ui::Image* dot : dots)
    if (dot != nullptr) engine().Destroy(&dot->gameObject());
  dots.clear();
  if (dotTemplate && dotsContainer != nullptr)
    for (int i = 0; i < count; ++i) {
      engine::ui::Image* dot = dotTemplate(dotsContainer, i);
      SetSpriteKey(dot, inactiveDotSprite);
      dots.push_back(dot);
    }
  if (!dots.empty()) {
    // The last dot keeps the active sprite on all pages and shows its state by colour, unlike the
    // others, which switch sprites.
    SetSpriteKey(dots.back(), activeDotSprite);
    dots.back()->color = freeOfferInactiveColor;
  }
  // Besides marking the first page, this starts the blinking again if the free reward is ready and
  // there is more than one dot. With a single dot, index 0 is the last page and the dot turns
  // white.
  SetActiveDot(0);
  if (count > 1) {
    currentIndex = 0;
    SnapToIndex(0);
  }
}

void ShopSpecialOfferView::SetActiveDot(int index) {
  if (dots.empty()) return;
  // The loop leaves out the last dot, which is handled by colour below. Writing i + 1 < size
  // avoids subtracting from an unsigned size.
  for (std::size_t i = 0; i + 1 < dots.size(); ++i)
    SetSpriteKey(dots[i], int(i) == index ? activeDotSprite : inactiveDotSprite);
  engine::ui::Image* last = dots.back();
  if (index == int(dots.size()) - 1) {
    // The blink routine must stop first, or its fade would overwrite the white. Only the routine
    // is stopped, not through StopFreeOfferDotBlinking, so the settings menu's dot stays lit while
    // the reward is ready.
    StopCoroutine(blinkRoutine);
    last->color = kWhite;
  } else if (!isFreeOfferReady) {
    last->color = freeOfferInactiveColor;
  } else if (!IsBlinking()) {
    // Reached only when no blink is running, so a page change doesn't restart a fade halfway
    // through.
    SetFreeOfferDotBlinking(true);
  }
}

// ---- automatic advance and swipes -------------------------------------------------------

void ShopSpecialOfferView::RunAutoAdvance() {
  // Stopping first means a restart begins a full wait, so a page the player has just swiped to
  // isn't moved on early.
  StopAutoAdvance();
  isAutoAdvance = true;
  StartCoroutine(autoAdvanceRoutine, AutoAdvanceIE());
}

void ShopSpecialOfferView::StopAutoAdvance() {
  // The flag ends the loop in AutoAdvanceIE and the stop ends its pending wait. RunAutoAdvance
  // therefore sets the flag again before it starts the routine.
  isAutoAdvance = false;
  StopCoroutine(autoAdvanceRoutine);
}

engine::Routine ShopSpecialOfferView::AutoAdvanceIE() {
  while (isAutoAdvance) {
    co_await engine::Wait(kAutoAdvanceSeconds);
    if (pageCount >= 2) {
      // The modulo wraps from the last page to the first: with 4 pages, 3 is followed by 0.
      currentIndex = (currentIndex + 1) % pageCount;
      SnapToIndex(currentIndex);
    }
    SetActiveDot(currentIndex);
  }
}

float ShopSpecialOfferView::PagePosition(int index, int pages) {
  // The scroll position runs from 0 at the first page to 1 at the last, so 5 pages sit at 0, 0.25,
  // 0.5, 0.75 and 1. Fewer than two pages would divide by zero or less.
  return pages < 2 ? 0.0f : float(index) / float(pages - 1);
}

int ShopSpecialOfferView::DragTarget(int pages, int current, float position, float velocity,
                                     float thresholdFraction, float flickThreshold) {
  if (pages < 2) return current;
  // w is the distance between neighbouring pages and d how far the drag has moved from the current
  // one. With 5 pages, page 1 rests at 0.25. Released at 0.40 with a threshold fraction of 0.2, d
  // = 0.15 exceeds 0.05 and page 2 is chosen; at 0.27, d = 0.02 doesn't, and a slow release stays
  // on page 1.
  const float w = 1.0f / float(pages - 1);
  const float d = position - w * float(current);
  int direction = 0;
  // Displacement decides the direction when there is any. For a release almost exactly on the
  // page, the velocity decides with the opposite sign: positive velocity leads to the previous
  // page.
  if (std::fabs(d) > 0.0001f)
    direction = d >= 0 ? 1 : -1;
  else
    direction = velocity >= 0 ? -1 : 1;
  // Either a long enough drag or a fast enough flick turns the page, by one page at most. The
  // clamp holds the first and last pages in place when dragged outwards.
  if (std::fabs(d) > w * thresholdFraction || std::fabs(velocity) > flickThreshold)
    return std::clamp(current + direction, 0, pages - 1);
  return current;
}

void ShopSpecialOfferView::HandleDragStarted() {
  StopAutoAdvance();
}

void ShopSpecialOfferView::HandleDragEnded() {
  if (pageCount < 2 || scrollRect == nullptr) return;
  const float position = scrollRect->horizontalNormalizedPosition();
  const float velocity = scrollRect->velocity().x;
  const int target = DragTarget(pageCount, currentIndex, position, velocity, dragThresholdFraction,
                                flickVelocityThreshold);
  // Position and velocity are read before this call. Any remaining scroll inertia has to end here,
  // or it would pull against the snap.
  scrollRect->StopMovement();
  SnapToIndex(target);
  // currentIndex still holds the old page at this point. OnManualPageSettled compares against it
  // to tell whether the page has changed, so it mustn't be updated before the event.
  OnPageChanged.Invoke(target);
}

void ShopSpecialOfferView::OnManualPageSettled(int newIndex) {
  if (newIndex == currentIndex) return;
  currentIndex = newIndex;
  SetActiveDot(newIndex);
  RunAutoAdvance();
}

void ShopSpecialOfferView::SnapToIndex(int pageIndex) {
  StartCoroutine(snapRoutine, SnapTo(PagePosition(pageIndex, pageCount)));
}

// Eases towards the target by a share of the remaining gap each frame. With snapSpeed 10 and a
// frame of 0.02 s the step is 0.2, so a gap of 0.5 shrinks to 0.4, then 0.32. Such easing only
// approaches its target, so within 0.001 the exact position is set and the routine ends.
engine::Routine ShopSpecialOfferView::SnapTo(float target) {
  if (scrollRect == nullptr) co_return;
  while (true) {
    const float position = scrollRect->horizontalNormalizedPosition();
    if (std::fabs(position - target) <= 0.001f) {
      scrollRect->SetHorizontalNormalizedPosition(target);
      co_return;
    }
    // The cap at 1 keeps a long frame from overshooting the target.
    const float step = std::min(1.0f, float(engine().clock().deltaTime()) * snapSpeed);
    scrollRect->SetHorizontalNormalizedPosition(position + (target - position) * step);
    co_await engine::NextFrame();
  }
}

void ShopSpecialOfferView::JumpTo(int pageIndex) {
  if (pageCount < 2) return;
  // Out-of-range requests go to the nearest page: with 4 pages, 9 becomes 3 and -1 becomes 0.
  currentIndex = std::clamp(pageIndex, 0, pageCount - 1);
  SnapToIndex(currentIndex);
}

// ---- a pack's state ---------------------------------------------------------------------

void ShopSpecialOfferView::SetPanelPurchaseState(int indexPack, bool canPurchase,
                                                 engine::TimeSpan timeUntilReset,
                                                 int remainingCount, int purchaseLimit,
                                                 int32_t price, bool premiumActive) {
  if (indexPack < 0 || indexPack >= int(panelItems.size())) return;
  ShopSpecialOfferPanelItem& page = panelItems[std::size_t(indexPack)];
  if (page.purchaseButton != nullptr) page.purchaseButton->SetInteractable(canPurchase);
  // Price and countdown exclude each other: a purchasable pack shows its price, a sold-out one the
  // time until the reset.
  Show(page.price, canPurchase);
  if (page.priceText != nullptr)
    page.priceText->SetText(CurrencyManager::GetDigitWithSpecialChar(price, ","));
  Show(page.timerRoot, !canPurchase);
  // The limit comes first, then what is left: a limit of 3 with 1 remaining starts the text with
  // "3/1".
  if (page.remainingPurchaseText != nullptr)
    page.remainingPurchaseText->SetText(std::to_string(purchaseLimit) + "/" +
                                        std::to_string(remainingCount) + " موجود است");
  if (page.tournamentPremiumReward != nullptr)
    page.tournamentPremiumReward->gameObject().SetActive(canPurchase && premiumActive);
  GameManager* hub = GameManager::instance();
  TimerManager* timers = hub != nullptr ? hub->timerManager : nullptr;
  // The key is built from the pack index, so each pack has its own timer and a later call for the
  // same pack stops or starts that one.
  const std::string key = "ShopSpecialOffer_" + std::to_string(indexPack);
  if (timers == nullptr) return;
  if (canPurchase) {
    timers->StopTimer(key);
    return;
  }
  // The widget pointers are copied out because the callbacks run after this method has returned,
  // and `page` is a reference into panelItems, which BuildPanels clears.
  engine::ui::Text* timerText = page.timerText;
  engine::GameObject* timerRoot = page.timerRoot;
  timers->StartTimer(
      key, timeUntilReset,
      [timerText](const std::string& text) {
        if (timerText != nullptr) timerText->SetText(text);
      },
      [timerRoot] { Show(timerRoot, false); });
}

// ---- the free reward page ---------------------------------------------------------------

void ShopSpecialOfferView::SetShopPanel(bool freePanelActive) {
  // The slider stays visible while there is something to page through: the free reward, or at
  // least one pack.
  Show(sliderRoot, freePanelActive || !panelItems.empty());
  Show(freeRewardPanelGO, freePanelActive);
  if (shopPanelRT != nullptr)
    shopPanelRT->sizeDelta.edit().y =
        float(freePanelActive ? shopPanelHeightWithReward : shopPanelHeightNoReward);
}

void ShopSpecialOfferView::SetUpFreeRewardPanel(const engine::DateTime& next) {
  // A moment equal to now already counts as ready. A countdown left from an earlier call is
  // stopped, so it no longer writes to the panel.
  if (next <= Now()) {
    StopCoroutine(freeTimerCor);
    Show(freeRewardTimeGO, false);
    if (freeRewardButtonGO != nullptr) freeRewardButtonGO->gameObject().SetActive(true);
    FreeOfferState(true);
    return;
  }
  Show(freeRewardTimeGO, true);
  if (freeRewardButtonGO != nullptr) freeRewardButtonGO->gameObject().SetActive(false);
  FreeOfferState(false);
  StartCoroutine(freeTimerCor, FreeRewardTimerIE(next));
}

void ShopSpecialOfferView::FreeOfferState(bool state) {
  Show(freeOfferLightBG, state);
  Show(freeOfferParticle, state);
  if (freeOfferAnimator != nullptr) freeOfferAnimator->SetEnabled(state);
}

std::string ShopSpecialOfferView::FreeRewardCountdownText(engine::TimeSpan remaining,
                                                          double* tickSeconds) {
  // All the hours, so a wait of a day or more keeps its days.
  const int64_t h = int64_t(std::floor(remaining.TotalHours()));
  int m = remaining.Minutes();
  const int s = remaining.Seconds();
  double tick = 60;
  // The wait is chosen to end on a whole minute. With 2 h 5 min 40 s left the first tick is 40 s,
  // and from 2 h 5 min 0 s on each tick is 60 s.
  if (s != 0) {
    tick = s;
    // More than 15 spare seconds round the minute up: 5 min 40 s reads as 6, while 5 min 10 s
    // reads as 5. This can make m 60.
    if (s > 15) m += 1;
  }
  if (tickSeconds != nullptr) *tickSeconds = tick;
  if (h != 0 && m != 0 && m != 60) return std::to_string(h) + "س " + std::to_string(m) + "د";
  // Carries a rounded-up 60 into the hours, so 1 h 59 min 30 s reads as 2 hours. Below one hour
  // there is no carry, and 59 min 30 s reads as 60 minutes.
  if (h != 0 && m == 60) return std::to_string(h + 1) + "س";
  if (h != 0) return std::to_string(h) + "س";
  return std::to_string(m) + "د";
}

engine::Routine ShopSpecialOfferView::FreeRewardTimerIE(engine::DateTime next) {
  engine::TimeSpan remaining = next - Now();
  while (true) {
    // The last 0.1 minute, 6 seconds, counts as done, so the claim button appears slightly before
    // the exact time.
    if (remaining.TotalMinutes() <= 0.1) {
      Show(freeRewardTimeGO, false);
      if (freeRewardButtonGO != nullptr) freeRewardButtonGO->gameObject().SetActive(true);
      FreeOfferState(true);
      co_return;
    }
    double tick = 60;
    const std::string text = FreeRewardCountdownText(remaining, &tick);
    if (freeTimeRemainingText != nullptr) freeTimeRemainingText->SetText(text);
    co_await engine::Wait(tick);
    // The remaining time is reduced by the tick just waited, which keeps it on whole minutes after
    // the first tick; a fresh clock reading would bring back stray fractions.
    remaining = remaining - engine::TimeSpan::FromSeconds(tick);
  }
}

void ShopSpecialOfferView::StartFreeRewardNotifTimer(const engine::DateTime& resetTime,
                                                     std::function<void()> onReady) {
  // Run by the routine host, which stays active while the shop is closed.
  engine::Component* host = routineHost != nullptr ? routineHost : this;
  // The host runs the routine, but its handle stays in this view, apart from freeTimerCor, which
  // drives the visible countdown.
  host->StartCoroutine(freeTimerNotifCor, ShopFreeRewardTimerIE(resetTime, std::move(onReady)));
}

engine::Routine ShopSpecialOfferView::ShopFreeRewardTimerIE(engine::DateTime resetTime,
                                                            std::function<void()> onReady) {
  // A reset time already past gives a negative span, raised to 0 here, so the icon and the
  // callback follow without a real delay.
  const double wait = std::max(0.0, (resetTime - Now()).TotalSeconds());
  co_await engine::Wait(wait);
  SetFreeRewardNotifIcon(true);
  if (onReady) onReady();
}

void ShopSpecialOfferView::StopFreeRewardTimer() {
  // Ends the visible countdown only; the notification routine in freeTimerNotifCor goes on.
  StopCoroutine(freeTimerCor);
}

void ShopSpecialOfferView::SetFreeRewardNotifIcon(bool active) {
  Show(freeRewardNotifIconGO, active);
}

// ---- the blinking dot -------------------------------------------------------------------

namespace {

// The settings menu's shop item shows a dot while the free reward is ready.
void ShowSettingsShopDot(bool ready) {
  UiManager* ui = UiManager::instance();
  if (ui && ui->settingPanelScript)
    ui->settingPanelScript->NotifItemActivation(SettingMenuItemType::Shop, ready);
}

}  // namespace

void ShopSpecialOfferView::SetFreeOfferDotBlinking(bool isBlinking) {
  // The settings menu is updated before the conditions below, so its dot follows the reward even
  // when the slider is inactive or has no dots.
  ShowSettingsShopDot(isBlinking);
  StopCoroutine(blinkRoutine);
  if (isBlinking && !dots.empty() && gameObject().activeInHierarchy())
    StartCoroutine(blinkRoutine, StartFreeOfferDotBlinkingIE());
}

engine::Routine ShopSpecialOfferView::StartFreeOfferDotBlinkingIE() {
  bool red = false;
  while (true) {
    if (dots.empty()) co_return;
    engine::ui::Image* last = dots.back();
    // While the free page is in view the dot is held white. The routine yields a frame before
    // checking again, as looping without a wait would never return control.
    if (FreePageCurrent()) {
      last->color = kWhite;
      co_await engine::NextFrame();
      continue;
    }
    last->color = red ? freeOfferReadyBlinkColor : freeOfferInactiveColor;
    // red is flipped between setting the start colour and choosing the target, so the two always
    // differ. The first pass fades from inactive to ready, the second from ready to inactive.
    red = !red;
    co_await SmoothColorChangeIE(last, red ? freeOfferReadyBlinkColor : freeOfferInactiveColor,
                                 blinkInterval);
  }
}

engine::Routine ShopSpecialOfferView::SmoothColorChangeIE(engine::ui::Image* image,
                                                          engine::Color target, float duration) {
  const engine::Color from = image->color;
  double elapsed = 0;
  while (elapsed < duration) {
    co_await engine::NextFrame();
    elapsed += engine().clock().deltaTime();
    // Progress is capped at 1, so a long last frame can't carry the blend past the target.
    image->color = Blend(from, target, float(std::min(1.0, elapsed / duration)));
  }
  // Sets the exact target at the end; with a duration of 0 the loop is skipped and the colour
  // changes at once.
  image->color = target;
}

void ShopSpecialOfferView::StopFreeOfferDotBlinking() {
  ShowSettingsShopDot(false);
  StopCoroutine(blinkRoutine);
  // On the free page the dot keeps its white, the mark of the current page; elsewhere a fade cut
  // short would leave a colour in between, so the inactive one is restored.
  if (!dots.empty() && !FreePageCurrent()) dots.back()->color = freeOfferInactiveColor;
}

}  // namespace game
