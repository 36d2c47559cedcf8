#pragma once
// The colour wheel's panel: ten prize slots round the wheel, the spin button
// ("ColorWheelSpinBtn"), the wheels left and, in auto-roll, the bar of the
// two-second countdown that spins by itself.
//
// The spin runs on game time, not frames: a free spin of 2 to 4 s at the
// speed curve's pace, then a stop with constant deceleration onto the drawn
// slot. The wheel stands on slot i at the angle -36 x i degrees; the pointer
// lights the slot it passes.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/render/Types.h"
#include "engine/routine/Routine.h"
#include "game/board/Board/AnimState.h"
#include "game/board/Board/BoardDescription.h"
#include "game/core/config/ColorWheelDataSO.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

class ColorWheelItem;

class ColorWheelPanelView : public BasePanel {
 public:
  static constexpr int kSlotCount = 10;
  static constexpr float kSlotAngle = 36.0f;
  static constexpr double kAutoCollectSeconds = 2.0;
  // The frame rate the speeds are given for: `rotationMaxSpeed` is degrees
  // per frame at that rate.
  static constexpr float kReferenceFrameRate = 60.0f;
  // Below this speed (degrees per reference frame) the pointer settles.
  static constexpr float kMarkerEndSpeed = 0.4f;

  // The wheel's rotation about the view axis, in degrees.
  float wheelAngle = 0;
  engine::anim::AnimationCurve roundCurve;
  float rotationMaxSpeed = 18.0f;
  std::array<ColorWheelItem*, kSlotCount> colorWheelItems{};
  engine::ui::Button* rollButton = nullptr;
  AnimState rollButtonAnimator;   // "disableAuto", "enableAuto"
  AnimState bottomPanelAnimator;  // "close"
  engine::GameObject* bottomPanel = nullptr;
  AnimState markerAnimator;  // "start", "end"
  engine::ui::Image* wheelColorImage = nullptr;
  // One colour per tile colour, by its value.
  std::vector<engine::Color> wheelColor;
  engine::ui::Text* rollsLeftText = nullptr;
  std::vector<std::string> albumSprites;
  std::string chest = "wheel/chest";
  engine::ui::Slider* autoCollectFillImage = nullptr;
  // The bar's fill and whether it shows (also without a drawn bar).
  float autoCollectFill = 0;
  bool autoCollectShown = false;

  int winIndex = 0;
  int remainWheelCount = 0;
  std::function<void()> doAfterRoll;
  engine::RoutineHandle autoCollect;
  // The spin button may be pressed.
  bool spinPressable = false;
  // A spin runs (from the press until the prize's action).
  bool IsSpinning() const { return spin_.IsRunning(); }
  // The slot under the pointer at the current angle.
  int SlotAtPointer() const;

  void SetPanel(TileColor c, const std::vector<config::ColorWheelDataSO::AlbumItem>& albumRewards,
                const std::vector<config::ColorWheelDataSO::CashItem>& cashRewards,
                const std::vector<config::ColorWheelDataSO::ChestItem>& chestRewards,
                const std::vector<config::ColorWheelDataSO::DiceItem>& diceReward, int winnerIndex,
                int remainWheel, std::function<void()> doAfter);
  void ChangeTheme(TileColor c, int winnderIndex, int remainWheel, std::function<void()> doAfter);
  void OpenPanelAnimations();
  void ClickOnButton();
  void RotateWheel(int destinationIndex, std::function<void()> doAfter);
  void AutoCollect();
  void SetAutoCollectState(bool state);
  using BasePanel::OpenPanel;
  void ClosePanel() override;
  void Test();

  // The stop: the distance (degrees, 0 or more) from `angle` to slot
  // `destinationIndex` turning the wheel's way.
  static float StopDistance(float angle, int destinationIndex);

  // The slot backgrounds: lit under the pointer.
  engine::Color slotColor{55, 71, 79, 255};
  engine::Color litSlotColor{255, 213, 79, 255};

 protected:
  void LateUpdate() override;

 private:
  engine::Routine OpenRoutine();
  engine::Routine AutoCollectIE(double duration);
  engine::Routine SpinRoutine(int destinationIndex, std::function<void()> doAfter);
  void ShowRollsLeft(int count);
  void ShowFill(float fill);

  engine::RoutineHandle open_;
  engine::RoutineHandle spin_;
};

}  // namespace game
