/*
 * Moves the content by changing its anchoredPosition, from drags, the wheel, normalized positions
 * and a per-frame step. ContentBounds and ViewBounds put both rectangles in the viewport's local
 * space, and CalculateOffset compares them to find the shift that closes a gap at an edge.
 * Dragging sets the position directly while LateUpdate measures the velocity; after release
 * LateUpdate uses that velocity to glide or to spring back. LateUpdate also raises onValueChanged,
 * so listeners hear of a change there and not inside the setters.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/app/Engine.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

float Axis(const Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float& Axis(Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float Min(const Rect& r, int axis) {
  return axis == 0 ? r.x : r.y;
}
float Size(const Rect& r, int axis) {
  return axis == 0 ? r.w : r.h;
}

// Turns the distance pulled past an edge into a smaller visible one that approaches viewSize but
// never reaches it. Pulling 100 past a view of 1000 gives 1000 * (1 - 1 / 1.055), about 52. The
// sign is kept.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - (1 / ((std::abs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring toward `target` (the usual smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps the division below finite when elasticity is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // A polynomial approximation of e^-x, which stays stable for long frames.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True when the step reached or passed the target from either side. Landing exactly on it with
  // zero velocity prevents oscillation.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = dt > 0 ? (output - target) / dt : 0;
  }
  return output;
}

}  // namespace

RectTransform* ScrollRect::View() const {
  return viewport ? viewport : GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
  RectTransform* v = View();
  return v ? v->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
  RectTransform* v = View();
  if (!content || !v) return {};
  // Going through the canvas takes in the scale and rotation of both nodes; the result is the
  // axis-aligned box around the four corners.
  const UiMatrix toCanvas = content->LocalToCanvas();
  const UiMatrix viewToCanvas = v->LocalToCanvas();
  const Rect r = content->rect();
  float l = std::numeric_limits<float>::max(), t = l, rr = -l, b = -l;
  for (Vector2 corner : {Vector2{r.x, r.y}, Vector2{r.Right(), r.y}, Vector2{r.x, r.Bottom()},
                         Vector2{r.Right(), r.Bottom()}}) {
    auto p = viewToCanvas.Inverse(toCanvas.Apply(corner));
    if (!p) return {};
    l = std::min(l, p->x);
    rr = std::max(rr, p->x);
    t = std::min(t, p->y);
    b = std::max(b, p->y);
  }
  Rect bounds{l, t, rr - l, b - t};
  // Content smaller than the view lines up with it by its pivot.
  const Rect view = v->rect();
  // With a view 500 wide and content 300 wide, 200 is added: a pivot of 0 puts it all on the
  // right, 0.5 puts 100 on each side. CalculateOffset then sees a gap unless the content sits at
  // its pivot's side of the view.
  if (bounds.w < view.w) {
    float grow = view.w - bounds.w;
    bounds.x -= grow * content->pivot->x;
    bounds.w = view.w;
  }
  if (bounds.h < view.h) {
    float grow = view.h - bounds.h;
    bounds.y -= grow * content->pivot->y;
    bounds.h = view.h;
  }
  return bounds;
}

// Returns the shift that would bring the content back to the edge after moving by delta. If the
// view starts at -250 and the content would start at -200, the offset is -50. It is zero when no
// gap opens or the axis is switched off.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset{};
  if (movementType == MovementType::Unrestricted || !content) return offset;
  const Rect view = ViewBounds();
  const Rect c = ContentBounds();
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    const float min = Min(c, axis) + Axis(delta, axis);
    const float max = min + Size(c, axis);
    const float viewMin = Min(view, axis), viewMax = viewMin + Size(view, axis);
    if (min > viewMin) {
      Axis(offset, axis) = viewMin - min;
    } else if (max < viewMax) {
      Axis(offset, axis) = viewMax - max;
    }
  }
  return offset;
}

// An axis that is switched off keeps its present position whatever the caller passes.
void ScrollRect::SetContentPosition(Vector2 position) {
  if (!content) return;
  if (!horizontal) position.x = content->anchoredPosition->x;
  if (!vertical) position.y = content->anchoredPosition->y;
  content->anchoredPosition = position;
}

Vector2 ScrollRect::normalizedPosition() const {
  Vector2 n{};
  const Rect view = ViewBounds();
  const Rect c = ContentBounds();
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = Size(c, axis) - Size(view, axis);
    float value;
    if (hidden <= 0.001f) {
      // Nothing hidden: at the start unless the content lies past the view's start.
      value = Min(view, axis) > Min(c, axis) + 0.001f ? 1.0f : 0.0f;
    } else {
      // With 1000 hidden and the content starting 200 before the view, value is 0.2, which is
      // reported as 0.8 on the vertical axis.
      value = (Min(view, axis) - Min(c, axis)) / hidden;
    }
    // Vertical counts from the bottom.
    Axis(n, axis) = axis == 1 ? 1 - value : value;
  }
  return n;
}

// The inverse of normalizedPosition: vertical 0.8 with 1000 hidden places the content's start 200
// before the view's. The value is not clamped, and the position is written directly, so this also
// moves an axis that is switched off for dragging.
void ScrollRect::SetAxisNormalized(float value, int axis) {
  if (!content) return;
  const Rect view = ViewBounds();
  const Rect c = ContentBounds();
  const float hidden = Size(c, axis) - Size(view, axis);
  const float fromStart = axis == 1 ? 1 - value : value;
  const float targetMin = Min(view, axis) - fromStart * hidden;
  Vector2 p = content->anchoredPosition;
  Axis(p, axis) += targetMin - Min(c, axis);
  content->anchoredPosition = p;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  SetAxisNormalized(position.x, 0);
  SetAxisNormalized(position.y, 1);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  SetAxisNormalized(value, 0);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  SetAxisNormalized(value, 1);
}

std::optional<Vector2> ScrollRect::PointerInView(Vector2 point) const {
  RectTransform* v = View();
  return v ? v->CanvasToLocal(point) : std::nullopt;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  // Stops a running glide before the drag itself begins.
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
  auto p = PointerInView(event.position);
  if (!p || !content) return;
  // OnDrag measures from these two starting points instead of adding up steps, so rubber-banding
  // does not accumulate from event to event.
  pointerStart_ = *p;
  contentStart_ = content->anchoredPosition;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& event) {
  if (!dragging_ || !content) return;
  auto p = PointerInView(event.position);
  if (!p) return;
  Vector2 position = contentStart_ + (*p - pointerStart_);
  if (!horizontal) position.x = content->anchoredPosition->x;
  if (!vertical) position.y = content->anchoredPosition->y;
  // The offset first puts the position back on the edge; an elastic view then gives part of the
  // pull back. Pulled 100 past the start of a 1000 view, the offset is -100 and the content ends
  // about 52 past the edge.
  Vector2 offset = CalculateOffset(position - content->anchoredPosition);
  position = position + offset;
  if (movementType == MovementType::Elastic) {
    const Rect view = ViewBounds();
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.w);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.h);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& event) {
  if (!content) return;
  Vector2 position = content->anchoredPosition;
  const float amount = event.scrollDelta * scrollSensitivity;
  // The wheel drives one axis only, and vertical wins when both are on.
  if (vertical) {
    position.y += amount;
  } else if (horizontal) {
    position.x += amount;
  }
  // An elastic view may pass its edge here; LateUpdate springs it back.
  if (movementType == MovementType::Clamped)
    position = position + CalculateOffset(position - content->anchoredPosition);
  SetContentPosition(position);
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  const float dt = static_cast<float>(engine().clock().unscaledDeltaTime());
  // The velocity measurement below divides by dt.
  if (dt <= 0) return;
  const Vector2 offset = CalculateOffset({});
  if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
    Vector2 position = content->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      float& speed = Axis(velocity_, axis);
      // Past an edge the spring replaces inertia on that axis, starting from the current speed so
      // the motion stays continuous.
      if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
        const float current = Axis(content->anchoredPosition, axis);
        Axis(position, axis) =
            SmoothDamp(current, current + Axis(offset, axis), speed, elasticity, dt);
        if (std::abs(speed) < 1) speed = 0;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed
        // of 1000 falls to 135 after one second, in however many frames.
        speed *= std::pow(decelerationRate, dt);
        // The decay alone would never reach zero, so speeds below one unit per second end the
        // glide.
        if (std::abs(speed) < 1) speed = 0;
        Axis(position, axis) += speed * dt;
      } else {
        speed = 0;
      }
    }
    if (movementType == MovementType::Clamped)
      position = position + CalculateOffset(position - content->anchoredPosition);
    SetContentPosition(position);
  }
  if (dragging_ && inertia) {
    // prevPosition_ still holds the position from the previous update, so this must run before it
    // is refreshed below. The blend smooths uneven pointer events: a 0.02 s frame moves the
    // velocity 20% of the way to the measured one.
    Vector2 moved = (content->anchoredPosition - prevPosition_) * (1 / dt);
    velocity_ = velocity_ + (moved - velocity_) * std::min(1.0f, dt * 10);
  }
  const Rect view = ViewBounds(), c = ContentBounds();
  if (!hasPrev_ || view != prevView_ || c != prevContent_ ||
      content->anchoredPosition != prevPosition_) {
    // The first pass only records the state, so the initial layout raises no event.
    const bool first = !hasPrev_;
    hasPrev_ = true;
    prevView_ = view;
    prevContent_ = c;
    prevPosition_ = content->anchoredPosition;
    if (!first) onValueChanged.Invoke(normalizedPosition());
  }
}

}  // namespace engine::ui
