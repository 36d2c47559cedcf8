/*
 * Drives one colour wheel from setup to prize. SetPanel fills the slots and hands the opening to
 * the panel queue; the opening routine then shows the bottom strip and, in auto-roll, starts a
 * countdown that ends in the same RotateWheel call as a press. The winner is known before the
 * wheel moves: winIndex comes in with the setup, and the spin only has to stop there. doAfterRoll
 * carries the action run at the end of SpinRoutine. spinPressable and spin_ keep a second spin
 * from starting, and ChangeTheme re-arms the panel for a further wheel.
 */
#include "game/board/ColorSet/ColorWheelPanelView.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/board/ColorSet/ColorWheelItem.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/SceneType.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardEntity/RewardFactory.h"
#include "game/ui/Panels/ReservePanelInfo.h"

namespace game {

namespace {

bool AutoRoll() {
  GameManager* hub = GameManager::instance();
  return hub && hub->autoRoll;
}

}  // namespace

// The angle falls as the wheel turns, so it is negated, rounded to the nearest slot and wrapped
// into 0..9. At -72 this gives slot 2. At 300 it gives -8, as % keeps the sign, and the added
// kSlotCount turns that into 2 as well.
int ColorWheelPanelView::SlotAtPointer() const {
  const int slot = int(std::lround(-wheelAngle / kSlotAngle));
  return ((slot % kSlotCount) + kSlotCount) % kSlotCount;
}

// The angle is brought into 0..360 and the destination lies at 0 or below, so for slots 0 to 9 the
// result is current + 36 x index. This is not the shortest way: from 260 to slot 3 it is 260 + 108
// = 368, a full turn more than the 8 degrees needed.
float ColorWheelPanelView::StopDistance(float angle, int destinationIndex) {
  float current = std::fmod(angle, 360.0f);
  if (current < 0) current += 360.0f;
  const float destination = -kSlotAngle * float(destinationIndex);
  return std::max(0.0f, current - destination);
}

void ColorWheelPanelView::LateUpdate() {
  const int lit = SlotAtPointer();
  for (int i = 0; i < kSlotCount; ++i) {
    ColorWheelItem* item = colorWheelItems[std::size_t(i)];
    if (item && item->background) item->background->color = i == lit ? litSlotColor : slotColor;
  }
}

// ---- setting up -------------------------------------------------------------------------

void ColorWheelPanelView::SetPanel(
    TileColor c, const std::vector<config::ColorWheelDataSO::AlbumItem>& albumRewards,
    const std::vector<config::ColorWheelDataSO::CashItem>& cashRewards,
    const std::vector<config::ColorWheelDataSO::ChestItem>& chestRewards,
    const std::vector<config::ColorWheelDataSO::DiceItem>& diceReward, int winnerIndex,
    int remainWheel, std::function<void()> doAfter) {
  // An index outside 0..9 or an unset slot gives null, and that prize is skipped.
  auto slot = [this](int index) -> ColorWheelItem* {
    return index >= 0 && index < kSlotCount ? colorWheelItems[std::size_t(index)] : nullptr;
  };
  for (const auto& item : albumRewards)
    if (ColorWheelItem* s = slot(item.inWheelIndex)) {
      const auto type = std::size_t(item.albumReward.albumType);
      s->SetAlbumReward(type < albumSprites.size() ? albumSprites[type] : "");
    }
  for (const auto& item : cashRewards)
    if (ColorWheelItem* s = slot(item.inWheelIndex)) {
      const uint64_t amount = CurrencyManager::RoundAmount(ToReward(item.cashReward)->GetAmount());
      s->SetMoneyReward(CurrencyManager::GetShortedVersionNumber(amount));
    }
  for (const auto& item : chestRewards)
    if (ColorWheelItem* s = slot(item.inWheelIndex)) s->SetChest(chest);
  for (const auto& item : diceReward)
    if (ColorWheelItem* s = slot(item.inWheelIndex))
      s->SetDiceReward(std::to_string(item.diceReward.diceAmount));
  if (bottomPanel) bottomPanel->SetActive(false);
  // ChangeTheme gets a copy, so doAfter still holds the action when it is moved into doAfterRoll
  // on the next line.
  ChangeTheme(c, winnerIndex, remainWheel, doAfter);
  doAfterRoll = std::move(doAfter);
  winIndex = winnerIndex;
  wheelAngle = 0;
  GameManager* hub = GameManager::instance();
  IPanelManager* queue = hub ? hub->panelManager.get() : nullptr;
  const SceneType scene = hub && hub->sceneController ? hub->ActiveScene() : SceneType::Board;
  // With a queue, the opening animations run from the callback; without a hub or a queue the panel
  // opens at once.
  if (queue) {
    queue->AddPanelToReserve(ReservePanelInfo(
        this, [this] { OpenPanelAnimations(); }, scene, false, true));
  } else {
    OpenPanel();
    OpenPanelAnimations();
  }
}

// Re-arms the panel without refilling the slots or moving wheelAngle, so the next spin starts
// where the wheel stands. The text counts the wheel about to be spun: with remainWheel 2 it shows
// 3, and RotateWheel drops it to 2 on the press.
void ColorWheelPanelView::ChangeTheme(TileColor c, int winnderIndex, int remainWheel,
                                      std::function<void()> doAfter) {
  winIndex = winnderIndex;
  spinPressable = true;
  if (rollButton) rollButton->SetInteractable(true);
  rollButtonAnimator.Play("disableAuto");
  const auto colour = std::size_t(c);
  if (wheelColorImage && colour < wheelColor.size()) wheelColorImage->color = wheelColor[colour];
  for (ColorWheelItem* item : colorWheelItems)
    if (item) item->PlayTurnToNormal();
  doAfterRoll = std::move(doAfter);
  remainWheelCount = remainWheel;
  ShowRollsLeft(remainWheel + 1);
}

void ColorWheelPanelView::ShowRollsLeft(int count) {
  if (rollsLeftText) rollsLeftText->SetText(std::to_string(count) + " باقی مانده است");
}

// ---- opening and the auto-spin ------------------------------------------------------------

void ColorWheelPanelView::OpenPanelAnimations() {
  StartCoroutine(open_, OpenRoutine());
}

engine::Routine ColorWheelPanelView::OpenRoutine() {
  ShowFill(0);
  SetAutoCollectState(AutoRoll());
  ISoundManager::Current().PlayAudioClip(SoundType::ColorWheel_Open);
  co_await engine::Wait(1.5);
  if (bottomPanel) bottomPanel->SetActive(true);
  co_await engine::NextFrame();
  for (int i = kSlotCount - 1; i >= 0; --i) {
    if (ColorWheelItem* item = colorWheelItems[std::size_t(i)]) item->PlayShine();
    co_await engine::Wait(0.1);
  }
  // The button is already up while the shine runs from slot 9 down to 0, about a second. A press
  // in that time has cleared spinPressable, and then no countdown may start.
  if (AutoRoll() && spinPressable) AutoCollect();
}

void ColorWheelPanelView::ClickOnButton() {
  if (!spinPressable) return;
  // A press takes over from the countdown, which would otherwise run on and call RotateWheel
  // itself.
  if (autoCollect.IsRunning()) {
    autoCollect.Stop();
    SetAutoCollectState(false);
  }
  RotateWheel(winIndex, doAfterRoll);
}

void ColorWheelPanelView::AutoCollect() {
  autoCollect.Stop();
  StartCoroutine(autoCollect, AutoCollectIE(kAutoCollectSeconds));
}

// Fills the bar over `duration` seconds of game time, then spins as a press would. It does not
// look at spinPressable; RotateWheel's test of spin_ is what prevents a double start.
engine::Routine ColorWheelPanelView::AutoCollectIE(double duration) {
  SetAutoCollectState(true);
  ShowFill(0);
  double elapsed = 0;
  while (elapsed < duration) {
    co_await engine::NextFrame();
    elapsed += engine().clock().deltaTime();
    ShowFill(float(std::min(1.0, elapsed / duration)));
  }
  SetAutoCollectState(false);
  RotateWheel(winIndex, doAfterRoll);
}

void ColorWheelPanelView::SetAutoCollectState(bool state) {
  autoCollectShown = state;
  if (autoCollectFillImage) autoCollectFillImage->gameObject().SetActive(state);
}

void ColorWheelPanelView::ShowFill(float fill) {
  autoCollectFill = fill;
  if (autoCollectFillImage) autoCollectFillImage->SetValueWithoutNotify(fill);
}

// ---- the spin -----------------------------------------------------------------------------

void ColorWheelPanelView::RotateWheel(int destinationIndex, std::function<void()> doAfter) {
  // A running spin wins: the new call is dropped and its doAfter is not run.
  if (spin_.IsRunning()) return;
  ISoundManager::Current().PlayAudioClip(SoundType::ColorWheel_ClickOnBtn);
  rollButtonAnimator.Play("enableAuto");
  spinPressable = false;
  if (rollButton) rollButton->SetInteractable(false);
  ShowRollsLeft(remainWheelCount);
  // The routine holds its own copy of the action, so ChangeTheme may replace doAfterRoll while the
  // spin runs.
  StartCoroutine(spin_, SpinRoutine(destinationIndex, std::move(doAfter)));
}

engine::Routine ColorWheelPanelView::SpinRoutine(int destinationIndex,
                                                 std::function<void()> doAfter) {
  const double duration = 2.0 + 2.0 * double(engine().random().Value());
  // With the default 18 degrees per frame this is 18 x 60 = 1080 degrees a second, which the curve
  // then scales.
  const float perSecond = rotationMaxSpeed * kReferenceFrameRate;
  markerAnimator.Play("start");
  co_await engine::Wait(0.1);
  ISoundManager::Current().PlayAudioClip(SoundType::ColorWheel_Spin);
  double t = 0;
  while (t < duration) {
    co_await engine::NextFrame();
    const double dt = engine().clock().deltaTime();
    wheelAngle -= roundCurve.Evaluate(float(t / duration)) * perSecond * float(dt);
    t += dt;
  }

  // The stop: constant deceleration over the remaining distance, in time.
  const float v0 = roundCurve.Evaluate(1.0f) * perSecond;
  // Normalised the same way as in StopDistance, so that start - distance falls on the slot: -1000
  // becomes 80, slot 3 is 188 away, and 80 - 188 = -108.
  const float start = std::fmod(wheelAngle, 360.0f) + (std::fmod(wheelAngle, 360.0f) < 0 ? 360 : 0);
  const float distance = StopDistance(start, destinationIndex);
  wheelAngle = start;
  // No distance (already there) or no speed: stop at once.
  if (distance > 0 && v0 > 0) {
    // Slowing evenly from v0 to zero over the distance d takes 2d / v0 seconds at a deceleration
    // of v0 x v0 / 2d. At 648 degrees a second with 324 degrees to go, that is 1 s at 648 degrees
    // per second squared.
    const double deceleration = double(v0) * v0 / (2.0 * distance);
    const double stopTime = 2.0 * distance / v0;
    double s = 0;
    bool firstFrame = true;
    while (s < stopTime) {
      co_await engine::NextFrame();
      s += engine().clock().deltaTime();
      const double travelled = std::min<double>(distance, v0 * s - deceleration * s * s / 2.0);
      wheelAngle = start - float(travelled);
      const double speed = v0 - deceleration * s;
      if (!firstFrame && speed < kMarkerEndSpeed * kReferenceFrameRate) markerAnimator.Play("end");
      firstFrame = false;
    }
  }
  // Sets the exact angle, as the last frame rarely ends right on stopTime, and makes the whole
  // stop when the loop above was skipped.
  wheelAngle = -kSlotAngle * float(destinationIndex);
  // The winner gets the disable animation too, so its shine has to be started after this loop.
  for (ColorWheelItem* item : colorWheelItems)
    if (item) item->PlayDisableAnimation();
  co_await engine::NextFrame();
  if (destinationIndex >= 0 && destinationIndex < kSlotCount)
    if (ColorWheelItem* item = colorWheelItems[std::size_t(destinationIndex)]) item->PlayShine();
  ISoundManager::Current().PlayAudioClip(SoundType::ColorWheel_Reward);
  co_await engine::Wait(0.7);
  // May be empty: Test passes nullptr.
  if (doAfter) doAfter();
}

void ColorWheelPanelView::ClosePanel() {
  BasePanel::ClosePanel();
  bottomPanelAnimator.Play("close");
  for (ColorWheelItem* item : colorWheelItems)
    if (item) item->PlayTurnToNormal();
}

void ColorWheelPanelView::Test() {
  rollButtonAnimator.Play("enableAuto");
  spinPressable = false;
  RotateWheel(engine().random().Range(0, kSlotCount), nullptr);
}

}  // namespace game
