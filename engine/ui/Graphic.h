#pragma once
// Base of everything a canvas draws (Image, Text, particle and skeleton
// stand-ins). A graphic sits on an object with a RectTransform; the canvas
// above it draws it in hierarchy order. With `raycastTarget` set it catches
// pointer events (and blocks whatever lies under it).

#include "engine/render/Types.h"
#include "engine/scene/Component.h"
#include "engine/ui/DrawContext.h"

namespace engine::ui {

class RectTransform;
class Selectable;

class Graphic : public Component {
 public:
  Drawn<Color, Component> color{this, Color::White()};
  bool raycastTarget = true;

  float alpha() const { return color->a / 255.0f; }
  void SetAlpha(float alpha);

  RectTransform* rectTransform() const;

  virtual void Draw(const DrawContext& context) = 0;
  // Hit test in local space; the whole rectangle by default.
  virtual bool HitTest(Vector2 localPoint, const Rect& rect) const;
  // Whether everything drawn lies inside the rectangle, so a graphic clipped
  // away entirely (a row scrolled out of its list) can be skipped.
  virtual bool DrawsInsideRect() const { return true; }

  // The colour to draw with: own colour, the controlling selectable's state
  // tint and the group alpha.
  Color DrawColor(const DrawContext& context) const;
  Selectable* controller() const { return controller_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class Selectable;
  friend class RectTransform;
  Selectable* controller_ = nullptr;
  mutable RectTransform* rect_ = nullptr;
};

}  // namespace engine::ui
