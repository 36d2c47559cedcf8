/*
 * Derives a node's rectangle and matrices from its anchors, pivot, offset and size delta. The
 * parent's rectangle comes first: rect() and LocalToCanvas() climb the parents on each call until
 * a node without a parent RectTransform falls back to the canvas. Only the pointer to the parent's
 * RectTransform is cached, so layout changes need no invalidation.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine::ui {

// With left 10 and right 30 in a parent 200 wide and a centred pivot, sizeDelta.x is -40 (width
// 160) and anchoredPosition.x is -10. The pivot lands at 90, so the left edge is at 10.
void RectTransform::Stretch(float left, float top, float right, float bottom) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {-(left + right), -(top + bottom)};
  // The pivot's reference point sits at pivot within the anchors; insets
  // move it by the weighted difference of the two edges.
  anchoredPosition = {left * (1 - pivot->x) - right * pivot->x,
                      top * (1 - pivot->y) - bottom * pivot->y};
}

void RectTransform::Awake() {
  // Parts added before this transform register here; later ones register themselves.
  for (const auto& c : gameObject().components()) {
    if (auto* g = dynamic_cast<Graphic*>(c.get())) {
      graphic_ = g;
      g->rect_ = this;
    }
    if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) group_ = group;
    if (auto* mask = dynamic_cast<RectMask*>(c.get())) mask_ = mask;
  }
}

void RectTransform::OnDestroy() {
  // The graphic may point to another rectangle by now, so only a link to this one is cleared.
  if (graphic_ && graphic_->rect_ == this) graphic_->rect_ = nullptr;
}

RectTransform* RectTransform::parentRectTransform() const {
  const Transform* parent = transform().parent();
  // A found rectangle is reused while the parent stays the same. A null result is looked up again
  // each time, so a RectTransform added to the parent later is noticed.
  if (parent != cachedParent_ || (parent && !cachedParentRect_)) {
    cachedParent_ = parent;
    cachedParentRect_ = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
  }
  return cachedParentRect_;
}

Rect RectTransform::parentRect() const {
  if (RectTransform* p = parentRectTransform()) return p->rect();
  return kCanvasRect;
}

Rect RectTransform::RectFor(const Rect& pr) const {
  const float spanX = (anchorMax->x - anchorMin->x) * pr.w;
  const float spanY = (anchorMax->y - anchorMin->y) * pr.h;
  // Anchors 0.25 to 0.75 in a parent 400 wide span 200; a sizeDelta of 20 makes the width 220, and
  // a centred pivot puts x at -110.
  const float w = spanX + sizeDelta->x, h = spanY + sizeDelta->y;
  return {-pivot->x * w, -pivot->y * h, w, h};
}

Rect RectTransform::rect() const {
  return RectFor(parentRect());
}

Vector2 RectTransform::size() const {
  Rect r = rect();
  return {r.w, r.h};
}

void RectTransform::SetSize(Vector2 s) {
  Rect pr = parentRect();
  // Solves RectFor for sizeDelta: for a width of 300 over an anchor span of 200 it is 100.
  sizeDelta = {s.x - (anchorMax->x - anchorMin->x) * pr.w,
               s.y - (anchorMax->y - anchorMin->y) * pr.h};
}

UiMatrix RectTransform::LocalToParent(const Rect& pr) const {
  // pr.x and pr.y are rarely zero, because a parent's local origin is its own pivot.
  const float minX = pr.x + anchorMin->x * pr.w, maxX = pr.x + anchorMax->x * pr.w;
  const float minY = pr.y + anchorMin->y * pr.h, maxY = pr.y + anchorMax->y * pr.h;
  Vector2 pivotPos{minX + (maxX - minX) * pivot->x + anchoredPosition->x,
                   minY + (maxY - minY) * pivot->y + anchoredPosition->y};
  const Transform& t = transform();
  return UiMatrix::Make(pivotPos, t.localRotation, {t.localScale->x, t.localScale->y});
}

UiMatrix RectTransform::LocalToParent() const {
  return LocalToParent(parentRect());
}

UiMatrix RectTransform::LocalToCanvas() const {
  UiMatrix local = LocalToParent();
  if (RectTransform* p = parentRectTransform()) return p->LocalToCanvas() * local;
  return local;
}

Rect RectTransform::WorldRect() const {
  return LocalToCanvas().Bounds(rect());
}

Vector2 RectTransform::position() const {
  return LocalToCanvas().origin;
}

// The pivot moves one for one with anchoredPosition in the parent's space, so adding the
// difference there is enough. If the parent's matrix has no inverse, the node stays put.
void RectTransform::SetPosition(Vector2 canvasPoint) {
  UiMatrix parent = parentRectTransform() ? parentRectTransform()->LocalToCanvas() : UiMatrix{};
  auto inParent = parent.Inverse(canvasPoint);
  if (!inParent) return;
  Vector2 current = LocalToParent().origin;
  anchoredPosition = anchoredPosition + (*inParent - current);
}

std::optional<Vector2> RectTransform::CanvasToLocal(Vector2 canvasPoint) const {
  return LocalToCanvas().Inverse(canvasPoint);
}

bool RectTransform::ContainsCanvasPoint(Vector2 canvasPoint) const {
  auto local = CanvasToLocal(canvasPoint);
  if (!local) return false;
  Rect r = rect();
  return local->x >= r.x && local->y >= r.y && local->x <= r.Right() && local->y <= r.Bottom();
}

bool IsRectOnScreen(const RectTransform& rt) {
  if (!rt.gameObject().activeInHierarchy()) return false;
  Rect area = rt.WorldRect().Intersect(kCanvasRect);
  if (area.Empty()) return false;
  // The area shrinks with each mask, so two masks that overlap the node in separate places still
  // hide it. The node's own mask is not counted.
  for (const Transform* t = rt.transform().parent(); t; t = t->parent()) {
    auto* mask = t->gameObject().GetComponent<RectMask>();
    if (!mask || !mask->isActiveAndEnabled()) continue;
    if (auto* maskRect = t->gameObject().GetComponent<RectTransform>()) {
      area = area.Intersect(maskRect->WorldRect());
      if (area.Empty()) return false;
    }
  }
  return true;
}

}  // namespace engine::ui
