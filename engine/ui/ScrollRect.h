#pragma once
// The scroll view: a content rectangle moved inside a viewport by dragging,
// with inertia and an elastic (or clamped) edge, the mouse wheel, and a
// normalized position (horizontal 0 = left .. 1 = right; vertical
// 0 = bottom .. 1 = top).
//
//   auto* list = ui::CreateScrollView(parent, "Cities", /*vertical=*/true);
//   list->onValueChanged.AddListener([](Vector2 normalized) { ... });
//   list->SetVerticalNormalizedPosition(1);   // to the top
//   list->vertical = false;                   // switch vertical scrolling off
//   list->StopMovement();
//
// The content must be a direct child of the viewport (a RectMask clips it);
// its size is usually driven by a layout group with fitContent. Position and
// velocity are in the viewport's local units; time is unscaled.

#include <optional>

#include "engine/core/Event.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Types.h"
#include "engine/scene/Component.h"

namespace engine::ui {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // null: this object's rectangle
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept per second
  float scrollSensitivity = 40;     // pixels per wheel step
  Event<Vector2> onValueChanged;

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float value);
  void SetVerticalNormalizedPosition(float value);

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData& event) override;
  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;
  void OnScroll(PointerEventData& event) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  RectTransform* View() const;
  Rect ViewBounds() const;
  Rect ContentBounds() const;  // in viewport space, grown to the view when smaller
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentPosition(Vector2 position);
  void SetAxisNormalized(float value, int axis);
  std::optional<Vector2> PointerInView(Vector2 canvasPoint) const;

  Vector2 velocity_{};
  bool dragging_ = false;
  Vector2 pointerStart_{};
  Vector2 contentStart_{};
  Vector2 prevPosition_{};
  Rect prevContent_{}, prevView_{};
  bool hasPrev_ = false;
};

}  // namespace engine::ui
