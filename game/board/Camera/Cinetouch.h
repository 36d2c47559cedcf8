#pragma once
// The board's touch surface: one finger drags the view, two fingers pinch
// it closer or farther, and on the desktop the mouse drags and its wheel
// zooms. A new touch is taken only while the roll gate is open, so a roll,
// a raid or a panel holding the board keeps the view where it is; a lift is
// always taken. Fingers are followed by their pointer ids (the engine's
// pan-and-pinch gesture), so lifting the first of two fingers hands the
// drag to the other one without a jump.
//
// The drag moves the board camera's offset by the finger's movement alone
// (never by the frame's length, so a drag moves the view as far at 15 frames
// a second as at 60): offset -= sensitivity * movement * size. With the
// sensitivity the scene sets, the view follows the finger. Each axis is
// clamped on its own (x to +-2, y to +-1) and the size to 2.5 ... 5.
// Positions are canvas pixels (y down); the offset's y points up.

#include "engine/core/Math.h"
#include "engine/input/PanPinchGesture.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace engine {
class VirtualCamera;
}

namespace game {

class Cinetouch : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IScrollHandler {
 public:
  static constexpr float kOffsetLimitX = 2;
  static constexpr float kOffsetLimitY = 1;
  static constexpr float kMinSize = 2.5f;
  static constexpr float kMaxSize = 5;

  // The board camera rig: its offset element (x and y are moved) and the
  // camera whose orthographic size is changed. Either may be missing.
  engine::Vector3* cineCam = nullptr;
  engine::VirtualCamera* virtualCamera = nullptr;

  float SenstivityX = 0.1f;
  float SenstivityY = 0.1f;
  // Size change per pixel the two fingers' distance changes.
  float zoomSenstivity = 0.1f;
  // Size change per notch of the mouse wheel (a notch away zooms in).
  float wheelSenstivity = 0.25f;

  void OnPointerDown(engine::PointerEventData& event) override;
  void OnPointerUp(engine::PointerEventData& event) override;
  void OnScroll(engine::PointerEventData& event) override;

  // A new touch or a wheel notch is taken only while this is true.
  static bool GateOpen();
  bool Pressed() const { return gesture_.pressed(); }
  bool secendPressed() const { return gesture_.pinching(); }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void SetSize(float size);

  engine::PanPinchGesture gesture_;
};

}  // namespace game
