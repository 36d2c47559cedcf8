#pragma once
// The rectangle of a UI node on the 1080x1920 reference canvas (origin
// top-left, y down), laid out relative to its parent's rectangle:
//
//   auto* rt = go->AddComponent<ui::RectTransform>();
//   rt->SetAnchors({0.5f, 0}, {0.5f, 0});   // top centre of the parent
//   rt->pivot = {0.5f, 0};
//   rt->anchoredPosition = {0, 40};          // 40 px below the anchor
//   rt->sizeDelta = {600, 120};              // with equal anchors: the size
//   rt->Stretch();                           // or: fill the parent, insets 0
//
// Anchors and pivot are fractions of the parent's / own rectangle, (0,0) the
// top-left corner. The anchored position is the pivot's offset from the anchor
// reference point; sizeDelta is what the size adds to the anchors' span.
// The object's Transform contributes scale and rotation (about the pivot);
// its localPosition is not used by UI nodes. A node whose parent has no
// RectTransform lays out against the whole canvas.

#include "engine/render/Types.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiMatrix.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class RectMask;

class RectTransform : public Component {
 public:
  Drawn<Vector2, Component> anchorMin{this, {0.5f, 0.5f}};
  Drawn<Vector2, Component> anchorMax{this, {0.5f, 0.5f}};
  Drawn<Vector2, Component> pivot{this, {0.5f, 0.5f}};
  Drawn<Vector2, Component> anchoredPosition{this};
  Drawn<Vector2, Component> sizeDelta{this, {100, 100}};

  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Fill the parent, with insets from its edges (positive insets shrink).
  void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
  // Sets sizeDelta so the rectangle has this size under the current anchors.
  void SetSize(Vector2 size);
  Vector2 size() const;

  // The own rectangle in local space (pivot at the origin).
  Rect rect() const;
  // The parent's rectangle in the parent's local space (the canvas when none).
  Rect parentRect() const;
  RectTransform* parentRectTransform() const;

  // Local space -> parent's local space, and -> canvas.
  UiMatrix LocalToParent() const;
  UiMatrix LocalToCanvas() const;
  // Axis-aligned bounds on the canvas.
  Rect WorldRect() const;
  // Where the pivot lies on the canvas; SetPosition moves it there.
  Vector2 position() const;
  void SetPosition(Vector2 canvasPoint);
  // A canvas point in local space (nullopt when scaled to nothing).
  std::optional<Vector2> CanvasToLocal(Vector2 canvasPoint) const;
  bool ContainsCanvasPoint(Vector2 canvasPoint) const;

  // Computes the local matrix for a given parent rectangle (the canvas walk
  // uses this so it does not recompute parents).
  UiMatrix LocalToParent(const Rect& parentRect) const;
  Rect RectFor(const Rect& parentRect) const;

  // The UI parts on this object, registered by themselves (no lookups per frame).
  Graphic* graphic() const { return graphic_; }
  CanvasGroup* canvasGroup() const { return group_; }
  RectMask* mask() const { return mask_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class Graphic;
  friend class CanvasGroup;
  friend class RectMask;
  Graphic* graphic_ = nullptr;
  CanvasGroup* group_ = nullptr;
  RectMask* mask_ = nullptr;
  mutable const Transform* cachedParent_ = nullptr;
  mutable RectTransform* cachedParentRect_ = nullptr;
};

// The whole reference canvas.
inline constexpr Rect kCanvasRect{0, 0, float(kCanvasWidth), float(kCanvasHeight)};

// True when some part of the rectangle shows on the canvas: it overlaps the
// canvas and every clipping rectangle (RectMask) above it, and it and its
// parents are active.
bool IsRectOnScreen(const RectTransform& rect);

}  // namespace engine::ui
