#pragma once
// A small recognizer for one-finger pan and two-finger pinch, driven by
// pointer ids (never by positions in a touch list). Feed it the pointer
// downs and ups it should track, then call Step once per frame with a way to
// read a pointer's current position:
//
//   gesture.Down(e.pointerId, e.position, events);  // from OnPointerDown
//   gesture.Up(e.pointerId, events);                // from OnPointerUp
//   auto step = gesture.Update(*engine.events());
//   offset -= step.pan * sensitivity;        // one finger: movement since last frame
//   size   -= step.pinch * zoomSensitivity;  // two fingers: change of their distance
//
// When the first of two fingers lifts, the other one takes over the pan from
// its current position, so the view does not jump.

#include <functional>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class EventSystem;

class PanPinchGesture {
 public:
  using PositionOf = std::function<std::optional<Vector2>(int pointerId)>;

  struct Step {
    Vector2 pan;      // one finger down: its movement since the last step
    float pinch = 0;  // two fingers down: change of their distance since the last step
  };

  // A pointer goes down (only the first two are tracked); `positionOf` reads
  // where the first finger is when the second one lands.
  void Down(int pointerId, Vector2 position, const PositionOf& positionOf);
  void Down(int pointerId, Vector2 position, const EventSystem& events);
  // A pointer goes up; `positionOf` reads where the remaining finger is.
  void Up(int pointerId, const PositionOf& positionOf);
  void Up(int pointerId, const EventSystem& events);
  void Reset();

  Step Update(const PositionOf& positionOf);
  Step Update(const EventSystem& events);

  bool pressed() const { return first_.has_value(); }
  bool pinching() const { return second_.has_value(); }
  std::optional<int> firstPointer() const { return first_; }
  std::optional<int> secondPointer() const { return second_; }

 private:
  std::optional<int> first_, second_;
  Vector2 lastPosition_{};
  float lastDistance_ = 0;
  bool distanceKnown_ = false;
};

}  // namespace engine
