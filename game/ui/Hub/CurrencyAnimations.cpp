/*
 * Shows currency changes on screen: counters that run, the XP bar's fill, icons that fly to a
 * target, the large shield, and texts and bursts over tiles. It changes no balance and only
 * displays the values it is given. The effects run as coroutines on the engine's clock, place
 * their objects through CanvasPointOf and report back through the caller's callback. Flights,
 * texts and bursts hold their objects by weak reference, since these may be destroyed while a
 * coroutine waits. The large shield is one reused object, hidden rather than destroyed, and
 * closeShield_ lets a new showing stop a close still running.
 */
#include "game/ui/Hub/CurrencyAnimations.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/FixedStepper.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/Features/Ui/IUiBoardView.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/ui/Hub/DiceAnimationForCurrencyManager.h"
#include "game/ui/Hub/TopMenu.h"
#include "game/ui/Hub/UiManager.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr uint32_t kCoinColour = 0xFFC107FF;
constexpr uint32_t kLossColour = 0xE53935FF;
constexpr uint32_t kDoubleColour = 0xFFEB3BFF;
constexpr uint32_t kTokenColour = 0x4FC3F7FF;
constexpr uint32_t kDiceColour = 0xFFFFFFFF;
// The large shield's close: it shrinks away over this long.
constexpr double kCloseStateLength = 0.3;
constexpr Vector2 kMiddleOfScreen{540, 960};

// Zero counts as one digit, because the count starts at 1 and the loop stops below ten.
int DigitCount(uint64_t value) {
  int digits = 1;
  while (value >= 10) {
    value /= 10;
    ++digits;
  }
  return digits;
}

uint32_t IconColour(ICurrencyView::ItemKind kind) {
  using Kind = ICurrencyView::ItemKind;
  switch (kind) {
    case Kind::Dice:
      return kDiceColour;
    case Kind::Shield:
      return 0x29B6F6FF;
    case Kind::Xp:
      return 0x7C4DFFFF;
    case Kind::HouseToken:
      return 0x2E7D32FF;
    case Kind::QuickWinToken:
      return 0xFF7043FF;
    case Kind::TournamentToken:
      return kTokenColour;
  }
  return kCoinColour;
}

void PlaceAt(engine::GameObject* item, Vector2 point) {
  // A null item, or one without a RectTransform, is left alone.
  if (auto* rect = item ? item->GetComponent<ui::RectTransform>() : nullptr)
    rect->SetPosition(point);
}

}  // namespace

// ---- timings ----------------------------------------------------------------------------

float CurrencyAnimations::CalculateTranstitionTime(uint64_t startValue, uint64_t endValue,
                                                   float numberTransitionDuration) {
  // The smaller value is taken from the larger, as an unsigned difference would wrap round when
  // money is lost. The time follows the digits of the change, not of the totals: 999 takes a
  // quarter of the duration, 1000 to 99,999 a half, and 100,000 or more all of it.
  const uint64_t change = endValue > startValue ? endValue - startValue : startValue - endValue;
  const int digits = change == 0 ? 0 : DigitCount(change);
  if (digits < 4) return numberTransitionDuration * 0.25f;
  if (digits < 6) return numberTransitionDuration * 0.5f;
  return numberTransitionDuration;
}

// The number of icons grows ever more slowly and stops at 25, so a large amount does not flood the
// screen. The added constants join the bands without a drop: 10 gives 5, 11 gives 1 + 5 = 6, 100
// gives 15, 101 gives 1 + 15 = 16, and 1000 gives 25. A negative amount gives 0.
int CurrencyAnimations::AmountOfItems(int amount) {
  if (amount <= 5) return std::max(0, amount);
  if (amount <= 10) return 5;
  if (amount <= 100) return amount / 10 + 5;
  if (amount <= 1000) return amount / 100 + 15;
  return 25;
}

// ---- the top bar ------------------------------------------------------------------------

void CurrencyAnimations::SetMoneyText(const std::string& text) {
  // This and the setters below do nothing while topMenu is null, so the animations can run without
  // a top bar.
  if (topMenu) topMenu->SetMoneyText(text);
}
void CurrencyAnimations::SetHouseText(const std::string& text) {
  if (topMenu) topMenu->SetHouseText(text);
}
void CurrencyAnimations::SetXpText(const std::string& text) {
  if (topMenu) topMenu->SetXpText(text);
}
void CurrencyAnimations::SetXpFill(float fill) {
  if (topMenu) topMenu->SetXpFill(fill);
}
int CurrencyAnimations::ShieldRowLength() const {
  // -1 means there is no top bar, which 0 could not tell apart from an empty row.
  return topMenu ? topMenu->ShieldRowLength() : -1;
}
void CurrencyAnimations::ShowShieldIcons(int count) {
  if (topMenu) topMenu->ShowShieldIcons(count);
}
void CurrencyAnimations::ResetActiveShield() {
  if (topMenu) topMenu->ResetActiveShield();
}
void CurrencyAnimations::ShowActiveShields(int count) {
  if (topMenu) topMenu->ShowActiveShields(count);
}

// Null is a usable result: CanvasPointOf turns it into the middle of the screen. QuickWinToken and
// TournamentToken get null here, so a flight of theirs needs its target from elsewhere.
engine::Transform* CurrencyAnimations::FlightTarget(ItemKind kind) {
  auto of = [](engine::GameObject* node) { return node ? &node->transform() : nullptr; };
  switch (kind) {
    case ItemKind::Dice:
      return diceTarget;
    case ItemKind::Shield:
      return topMenu ? of(topMenu->ShieldSection) : nullptr;
    case ItemKind::Xp:
      return topMenu ? of(topMenu->xpSection) : nullptr;
    case ItemKind::HouseToken:
      return topMenu ? of(topMenu->HouseSection) : nullptr;
    default:
      return nullptr;
  }
}

// ---- the count-up and the XP fill -------------------------------------------------------

engine::Routine CurrencyAnimations::UpdateMoneyValue(uint64_t startValue, uint64_t endValue,
                                                     std::function<void(uint64_t)> show) {
  // Waits kCountUpPause, then shows one value per frame on a straight line, up or down. The last
  // call shows endValue itself, so neither a long frame nor rounding can leave the counter on
  // another number.
  const float duration = CalculateTranstitionTime(startValue, endValue, numberTransitionDuration);
  co_await engine::Wait(kCountUpPause);
  const double low = double(std::min(startValue, endValue));
  const double high = double(std::max(startValue, endValue));
  double elapsed = 0;
  while (elapsed < duration) {
    const float t = std::clamp(float(elapsed / duration), 0.0f, 1.0f);
    // Single precision, as the counter shows it; kept inside the change so
    // a rounded value never lies outside it (or outside the integer range).
    const float value = float(startValue) + t * (float(endValue) - float(startValue));
    // A float holds every whole number only up to 2^24. A run from 16,777,217 to 16,777,317 would
    // start at 16,777,216, and the clamp brings that back to 16,777,217. At the top the integer
    // itself is used, because a value near 2^64 can round up to a double that uint64_t cannot
    // hold.
    const double kept = std::clamp(double(value), low, high);
    show(kept >= high ? std::max(startValue, endValue) : uint64_t(kept));
    elapsed += engine().clock().deltaTime();
    co_await engine::NextFrame();
  }
  show(endValue);
}

engine::Routine CurrencyAnimations::ProgressXpIE(float newProgress) {
  ui::Image* bar = topMenu ? topMenu->xpFillImage : nullptr;
  if (bar == nullptr) {
    SetXpFill(newProgress);
    co_return;
  }
  const float old = bar->fillAmount;
  if (old == newProgress) {
    SetXpFill(newProgress);
    co_return;
  }
  // The fill advances with time, so every rise takes the same 0.6 s.
  double l = 0;
  while (true) {
    // The bar's own fill is read again each frame. A lower target is therefore set at once, not
    // animated downwards, and the run also ends when something else has moved the bar to the
    // target or past it.
    if (newProgress <= bar->fillAmount) {
      SetXpFill(newProgress);
      co_return;
    }
    // l is the share of the run already done. Going from 0.2 to 0.8 in 0.6 s, l is 0.5 after 0.3 s
    // and the fill is 0.2 + 0.5 * 0.6 = 0.5.
    l += engine().clock().deltaTime() / kXpFillSeconds;
    SetXpFill(old + float(std::clamp(l, 0.0, 1.0)) * (newProgress - old));
    if (l >= 1) {
      SetXpFill(newProgress);
      co_return;
    }
    co_await engine::NextFrame();
  }
}

// ---- flights ----------------------------------------------------------------------------

Vector2 CurrencyAnimations::CanvasPointOf(engine::Transform* node) {
  // A UI node already has a canvas position; any other node lies in the board's world and goes
  // through the board view. The point holds for this moment only, so whatever must follow a moving
  // tile has to ask again.
  if (node == nullptr) return kMiddleOfScreen;
  if (auto* rect = node->gameObject().GetComponent<ui::RectTransform>()) return rect->position();
  const Vector3 at = IUiBoardView::Current().ScreenPointOfBoard(node->position());
  return {at.x, at.y};
}

engine::GameObject* CurrencyAnimations::MakeIcon(ItemKind kind, const ItemTemplate* tokenObj) {
  engine::GameObject* parent = itemsParent ? itemsParent : &gameObject();
  // The caller's template goes first; when there is none, or it makes nothing, a plain icon in the
  // kind's colour takes its place.
  if (tokenObj && *tokenObj) {
    if (engine::GameObject* made = (*tokenObj)(&parent->transform())) return made;
  }
  ui::Image* icon = ui::CreateImage(parent, "FlyingIcon", Color::FromRgba(IconColour(kind)),
                                    {kind == ItemKind::Dice ? 48.0f : 40.0f, 48});
  if (kind != ItemKind::Dice) icon->sprite = ui::CircleSprite(64);
  // Icons fly across the controls and must not take presses meant for them.
  icon->raycastTarget = false;
  if (kind == ItemKind::Dice) {
    // Each die tumbles in one of its animator's states as it sets off.
    auto* animator = icon->gameObject().AddComponent<engine::anim::Animator>();
    animator->SetController(DiceAnimationForCurrencyManager::kController);
    auto* dice = icon->gameObject().AddComponent<DiceAnimationForCurrencyManager>();
    dice->diceAnimator = animator;
    for (const auto& clip : animator->clips()) dice->animationNames.push_back(clip.name);
  }
  return &icon->gameObject();
}

void CurrencyAnimations::ItemAnimation(ItemKind kind, int amount, Vector3 from,
                                       engine::Transform* to, float positiveRandomDistance,
                                       const ItemTemplate* tokenObj, Callback doAfter) {
  // An amount of zero or less starts no flight, and doAfter is not called. The target is worked
  // out once, so the icons fly to where it was at the start even if it moves. tokenObj is used
  // only before this method returns.
  const int n = AmountOfItems(amount);
  if (n == 0) return;
  const Vector2 target = CanvasPointOf(to);
  engine::RoutineHandle last;
  for (int i = 0; i < n; ++i) {
    engine::GameObject* item = MakeIcon(kind, tokenObj);
    const float speed = engine().random().Range(kMinIconSpeed, kMaxIconSpeed);
    last = StartCoroutine(
        Flight(item, {from.x, from.y}, target, positiveRandomDistance, speed, true, nullptr));
  }
  // doAfter waits for the icon started last, not for all of them: each speed is drawn separately,
  // so a slower icon may still be in the air.
  StartCoroutine(AfterFlight(last, std::move(doAfter)));
}

void CurrencyAnimations::StartAnimateItem(ItemKind kind, Vector3 from, engine::Transform* to,
                                          float positiveRandomDistance, Callback arrived) {
  engine::GameObject* item = MakeIcon(kind, nullptr);
  const float speed = engine().random().Range(kMinIconSpeed, kMaxIconSpeed);
  StartCoroutine(Flight(item, {from.x, from.y}, CanvasPointOf(to), positiveRandomDistance, speed,
                        true, std::move(arrived)));
}

engine::Routine CurrencyAnimations::AfterFlight(engine::RoutineHandle last, Callback doAfter) {
  co_await last;
  if (doAfter) doAfter();
}

engine::Routine CurrencyAnimations::Flight(engine::GameObject* item, Vector2 from, Vector2 to,
                                           float positiveRandomDistance, float speed,
                                           bool destroyAtEnd, Callback arrived) {
  // Two curves through the start, a swing out (a separate draw per axis)
  // and the target, with automatic tangents.
  engine::anim::AnimationCurve x, y;
  const float swingY = engine().random().Range(-positiveRandomDistance, positiveRandomDistance);
  const float swingX = engine().random().Range(-positiveRandomDistance, positiveRandomDistance);
  // The keys are not in seconds but in u, which is time multiplied by speed: the swing is reached
  // at 0.1 and the target at 0.5. A flight therefore lasts about 0.5 / speed seconds, such as 1 s
  // at speed 0.5.
  x.AddKey(0, from.x);
  x.AddKey(0.1f, from.x + swingX);
  x.AddKey(0.5f, to.x);
  y.AddKey(0, from.y);
  y.AddKey(0.1f, from.y + swingY);
  y.AddKey(0.5f, to.y);
  engine::WeakRef<engine::GameObject> icon = item;
  PlaceAt(item, from);
  ++flying_;
  engine::anim::FixedStepper stepper(kFixedStep, 1000);
  double time = 0;
  float lastU = 0;
  bool done = false;
  while (!done) {
    co_await engine::NextFrame();
    // Fixed steps keep the path independent of the frame rate; a long frame may run several and a
    // short one none. The end test comes before the move, so the step that reaches u = 0.5 still
    // places the icon and the next one ends the flight. If the icon is destroyed on the way, the
    // steps go on and arrived still runs at its usual time.
    for (int steps = stepper.Advance(engine().clock().deltaTime()); steps > 0; --steps) {
      if (lastU >= 0.5f) {
        done = true;
        break;
      }
      time += kFixedStep;
      lastU = float(time) * speed;
      if (engine::GameObject* live = icon.Get())
        PlaceAt(live, {x.Evaluate(lastU), y.Evaluate(lastU)});
    }
  }
  --flying_;
  // Icons are made for one flight and go here; the large shield passes false because it is used
  // again.
  if (destroyAtEnd) {
    if (engine::GameObject* live = icon.Get()) engine().Destroy(live);
  }
  if (arrived) arrived();
}

// ---- the large shield -------------------------------------------------------------------

Vector3 CurrencyAnimations::ScreenPointOf(engine::Transform* tileCenter) {
  const Vector2 at = CanvasPointOf(tileCenter);
  return {at.x, at.y, 0};
}

void CurrencyAnimations::ShieldAnimation(Vector3 fromScreenPoint, Callback arrived) {
  engine::GameObject* shield = shieldPrefabFromBoardToMidScreen;
  // With no shield to show, arrived runs at once, so a sequence waiting for it goes on.
  if (shield == nullptr) {
    if (arrived) arrived();
    return;
  }
  // A close still running would keep shrinking the shield and then hide it in mid-flight. Stopping
  // it may leave the shield partly shrunk, hence the return to full scale.
  closeShield_.Stop();
  shield->transform().localScale = {1, 1, 1};
  shield->SetActive(true);
  const Vector2 middle = itemsParent && itemsParent->GetComponent<ui::RectTransform>()
                             ? itemsParent->GetComponent<ui::RectTransform>()->position()
                             : kMiddleOfScreen;
  StartCoroutine(Flight(shield, {fromScreenPoint.x, fromScreenPoint.y}, middle, 0,
                        kLargeShieldSpeed, false, std::move(arrived)));
}

Vector3 CurrencyAnimations::LargeShieldPosition() {
  if (auto* rect = shieldPrefabFromBoardToMidScreen
                       ? shieldPrefabFromBoardToMidScreen->GetComponent<ui::RectTransform>()
                       : nullptr) {
    const Vector2 at = rect->position();
    return {at.x, at.y, 0};
  }
  return {kMiddleOfScreen.x, kMiddleOfScreen.y, 0};
}

void CurrencyAnimations::UpdateShieldText(int remain) {
  if (shieldText) shieldText->SetText(std::to_string(remain));
}

void CurrencyAnimations::CloseLargeShield() {
  if (shieldPrefabFromBoardToMidScreen == nullptr) return;
  // Keeping the routine in closeShield_ is what lets ShieldAnimation stop it.
  StartCoroutine(closeShield_, befroeDestroy());
}

engine::Routine CurrencyAnimations::befroeDestroy() {
  co_await engine::NextFrame();
  // The "close" state: the counter shrinks away, then hides for the next pick-up.
  engine::GameObject* shield = shieldPrefabFromBoardToMidScreen;
  double elapsed = 0;
  // Halfway, at 0.15 s, the scale is 1 - 0.15 / 0.3 = 0.5. The loop ends before the scale is set
  // to 0, so the shield has to be hidden afterwards; its full scale is then restored for the next
  // showing.
  while (elapsed < kCloseStateLength) {
    const float scale = float(1 - elapsed / kCloseStateLength);
    shield->transform().localScale = {scale, scale, 1};
    co_await engine::NextFrame();
    elapsed += engine().clock().deltaTime();
  }
  shield->SetActive(false);
  shield->transform().localScale = {1, 1, 1};
}

// ---- amounts over tiles and bursts ------------------------------------------------------

Vector2 CurrencyAnimations::TileAmountPoint(engine::Transform* from, int /*rotation*/) {
  // The amount is turned against its tile's side, so on every side it faces
  // the viewer; the board is drawn unturned, so that is upright, the same
  // offset above the tile whatever the side.
  const Vector2 at = CanvasPointOf(from);
  return {at.x + kTileAmountOffset.x, at.y + kTileAmountOffset.y};
}

engine::Routine CurrencyAnimations::FloatingText(engine::Transform* from, int rotation,
                                                 std::string text, uint32_t colour, bool coins,
                                                 double seconds, Callback doAfter) {
  engine::GameObject* parent = itemsParent ? itemsParent : &gameObject();
  ui::Text* label =
      ui::CreateText(parent, "TileAmount", text, 44, Color::FromRgba(colour), {420, 70});
  label->raycastTarget = false;
  PlaceAt(&label->gameObject(), TileAmountPoint(from, rotation));
  engine::WeakRef<engine::GameObject> shown = &label->gameObject();
  engine::WeakRef<engine::GameObject> tile = from ? &from->gameObject() : nullptr;
  engine::WeakRef<engine::GameObject> burst;
  if (coins) {
    engine::GameObject* node = ui::CreateUiObject(parent, "TileCoins", {10, 10});
    PlaceAt(node, CanvasPointOf(from));
    auto* fx = node->AddComponent<engine::anim::ParticleEffect>();
    fx->burstCount = 12;
    fx->duration = 0.3;
    fx->color = Color::FromRgba(kCoinColour);
    fx->seed = engine().random().NextU64();
    fx->Play();
    burst = node;
  }
  // It stays over its tile while the board camera moves.
  const double end = engine().clock().time() + seconds;
  while (engine().clock().time() < end) {
    co_await engine::NextFrame();
    engine::GameObject* tileObject = tile.Get();
    // Without its tile the text stays at its last point until the time is up, so doAfter keeps its
    // timing.
    if (tileObject == nullptr) continue;
    engine::Transform* over = &tileObject->transform();
    if (engine::GameObject* live = shown.Get()) PlaceAt(live, TileAmountPoint(over, rotation));
    if (engine::GameObject* live = burst.Get()) PlaceAt(live, CanvasPointOf(over));
  }
  // doAfter runs while the text and coins still exist; they are destroyed only once it returns.
  if (doAfter) doAfter();
  if (engine::GameObject* live = shown.Get()) engine().Destroy(live);
  if (engine::GameObject* live = burst.Get()) engine().Destroy(live);
}

void CurrencyAnimations::EarnMoneyOnTitle(engine::Transform* from, uint64_t count, int rotation,
                                          Callback doAfter) {
  StartCoroutine(FloatingText(from, rotation, CurrencyManager::GetDigitWithSpecialChar(count, ","),
                              kCoinColour, true, tileEarnMoneyDelay, std::move(doAfter)));
}

void CurrencyAnimations::EarnMoneyDoubleRollOnTitle(engine::Transform* from, uint64_t count,
                                                    int rotation, Callback doAfter) {
  // Differs from EarnMoneyOnTitle only in colour. The count is shown as given and not doubled
  // here, so the caller passes the final amount.
  StartCoroutine(FloatingText(from, rotation, CurrencyManager::GetDigitWithSpecialChar(count, ","),
                              kDoubleColour, true, tileEarnMoneyDelay, std::move(doAfter)));
}

void CurrencyAnimations::LoseMoneyOnTitle(engine::Transform* from, uint64_t count, int rotation,
                                          Callback doAfter) {
  // In the right-to-left text the minus shows before the number.
  StartCoroutine(FloatingText(from, rotation,
                              CurrencyManager::GetDigitWithSpecialChar(count, ",") + "- ",
                              kLossColour, false, tileEarnMoneyDelay, std::move(doAfter)));
}

void CurrencyAnimations::AddTornamentCurrencyIE(engine::Transform* from, int count, int rotation,
                                                Callback doAfter) {
  StartCoroutine(FloatingText(from, rotation,
                              CurrencyManager::GetDigitWithSpecialChar(int32_t(count), ","),
                              kTokenColour, false, tileEarnMoneyDelay, std::move(doAfter)));
}

engine::Routine CurrencyAnimations::Burst(engine::Transform* from, uint32_t colour, int count,
                                          double seconds, Callback doAfter) {
  engine::GameObject* parent = itemsParent ? itemsParent : &gameObject();
  engine::GameObject* node = ui::CreateUiObject(parent, "Burst", {10, 10});
  // Unlike FloatingText, a burst is placed once and does not follow its tile when the camera
  // moves.
  PlaceAt(node, CanvasPointOf(from));
  auto* fx = node->AddComponent<engine::anim::ParticleEffect>();
  fx->burstCount = count;
  fx->duration = 0.4;
  fx->color = Color::FromRgba(colour);
  fx->seed = engine().random().NextU64();
  fx->Play();
  engine::WeakRef<engine::GameObject> burst = node;
  // This wait sets both when doAfter runs and when the node goes, whatever the effect's own
  // duration; a much shorter wait would cut the particles off.
  co_await engine::Wait(seconds);
  if (doAfter) doAfter();
  if (engine::GameObject* live = burst.Get()) engine().Destroy(live);
}

void CurrencyAnimations::EarnExplodeMoney(engine::Transform* from, Callback doAfter) {
  StartCoroutine(Burst(from, kCoinColour, 30, earnExplodeMoneyDelay, std::move(doAfter)));
}

void CurrencyAnimations::AddDiceParticlesTimerIE(engine::Transform* from, Callback doAfter) {
  StartCoroutine(Burst(from, kDiceColour, 16, addDiceParticleDelay, std::move(doAfter)));
}

}  // namespace game
