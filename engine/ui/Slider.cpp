/*
 * Keeps a value within its limits and shows it by moving the anchors of the fill and handle.
 * Pointer input is turned into a fraction of the track and goes through SetNormalizedValue and
 * SetValue, so it clamps and notifies just as a call from code does.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

float Slider::Clamp(float v) const {
  // The limits may be given in reverse, and std::clamp needs them in order.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  const float before = value_;
  SetValueWithoutNotify(v);
  // Compares the stored values, so pushing past an end where the slider already rests does not
  // notify.
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamp(v);
  Refresh();
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // Also works with reversed limits: from 10 down to 0, a value of 7 gives -3 / -10 = 0.3.
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::Refresh() {
  const float n = normalizedValue();
  const bool horizontal =
      direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::BottomToTop;
  if (fillRect) {
    Vector2 min{0, 0}, max{1, 1};
    float& lo = horizontal ? min.x : min.y;
    float& hi = horizontal ? max.x : max.y;
    // At 0.3 a reversed fill spans 0.7 to 1 and its handle sits at 0.7.
    if (reversed) {
      lo = 1 - n;
    } else {
      hi = n;
    }
    fillRect->SetAnchors(min, max);
  }
  if (handleRect) {
    const float at = reversed ? 1 - n : n;
    Vector2 min{0, 0}, max{1, 1};
    if (horizontal) {
      min.x = max.x = at;
    } else {
      min.y = max.y = at;
    }
    handleRect->SetAnchors(min, max);
  }
}

void Slider::FollowPointer(Vector2 point) {
  RectTransform* area = nullptr;
  // Anchors are fractions of the parent, so the pointer is measured against the parent of the fill
  // or handle.
  if (fillRect) area = fillRect->parentRectTransform();
  if (!area && handleRect) area = handleRect->parentRectTransform();
  if (!area) area = GetComponent<RectTransform>();
  if (!area) return;
  auto local = area->CanvasToLocal(point);
  if (!local) return;
  Rect r = area->rect();
  const bool horizontal =
      direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  float n =
      horizontal ? (r.w > 0 ? (local->x - r.x) / r.w : 0) : (r.h > 0 ? (local->y - r.y) / r.h : 0);
  if (direction == Direction::RightToLeft || direction == Direction::BottomToTop) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& event) {
  Selectable::OnPointerDown(event);
  if (IsInteractable()) FollowPointer(event.position);
}

void Slider::OnDrag(PointerEventData& event) {
  if (IsInteractable()) FollowPointer(event.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& event) {
  // Lets the slider follow small movements at once.
  event.useDragThreshold = false;
}

}  // namespace engine::ui
