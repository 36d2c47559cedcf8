/*
 * Tracks up to two pointers by id and turns their current positions into a pan or a pinch for each
 * Update. A second pointer is held only while a first one is. Update measures against a stored
 * baseline and then moves it, so a repeated call with unchanged positions reports no movement.
 */
#include "engine/input/PanPinchGesture.h"

#include "engine/input/EventSystem.h"

namespace engine {

namespace {
PanPinchGesture::PositionOf From(const EventSystem& events) {
  return [&events](int id) { return events.PointerPosition(id); };
}
}  // namespace

void PanPinchGesture::Down(int id, Vector2 position, const PositionOf& positionOf) {
  if (!first_) {
    first_ = id;
    lastPosition_ = position;
    return;
  }
  if (second_ || *first_ == id) return;
  second_ = id;
  distanceKnown_ = false;
  // If the first finger's position can't be read here, the first Update that sees both fingers
  // sets the baseline instead and reports a pinch of 0.
  if (auto a = positionOf(*first_)) {
    lastDistance_ = (*a - position).Length();
    distanceKnown_ = true;
  }
}

void PanPinchGesture::Down(int id, Vector2 position, const EventSystem& events) {
  Down(id, position, From(events));
}

void PanPinchGesture::Up(int id, const PositionOf& positionOf) {
  if (second_) {
    if (id != *first_ && id != *second_) return;
    if (id == *first_) first_ = second_;
    second_.reset();
    // The pan baseline isn't updated during a pinch, so it is stale here and would make the next
    // pan jump.
    if (auto p = positionOf(*first_)) lastPosition_ = *p;
    lastDistance_ = 0;
    distanceKnown_ = false;
    return;
  }
  if (first_ && *first_ == id) first_.reset();
}

void PanPinchGesture::Up(int id, const EventSystem& events) {
  Up(id, From(events));
}

void PanPinchGesture::Reset() {
  first_.reset();
  second_.reset();
  lastDistance_ = 0;
  distanceKnown_ = false;
}

PanPinchGesture::Step PanPinchGesture::Update(const PositionOf& positionOf) {
  Step step;
  if (second_) {
    auto a = positionOf(*first_), b = positionOf(*second_);
    if (a && b) {
      const float d = (*a - *b).Length();
      if (!distanceKnown_) {
        distanceKnown_ = true;
        lastDistance_ = d;
      }
      // Fingers moving from 100 to 130 apart give a pinch of 30; closing in gives a negative
      // value.
      step.pinch = d - lastDistance_;
      lastDistance_ = d;
    }
    return step;
  }
  if (first_) {
    if (auto p = positionOf(*first_)) {
      step.pan = *p - lastPosition_;
      lastPosition_ = *p;
    }
  }
  return step;
}

PanPinchGesture::Step PanPinchGesture::Update(const EventSystem& events) {
  return Update(From(events));
}

}  // namespace engine
