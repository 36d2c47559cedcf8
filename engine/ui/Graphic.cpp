/*
 * Links a graphic to its RectTransform and supplies the colour, alpha and hit-test basics that
 * concrete graphics build on.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

void Graphic::SetAlpha(float a) {
  Color c = color;
  c.a = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
  color = c;  // marks only a different alpha
}

RectTransform* Graphic::rectTransform() const {
  // Only a successful lookup is cached; a null result is looked up again next time.
  if (!rect_) rect_ = gameObject().GetComponent<RectTransform>();
  return rect_;
}

bool Graphic::HitTest(Vector2 p, const Rect& r) const {
  return p.x >= r.x && p.y >= r.y && p.x <= r.Right() && p.y <= r.Bottom();
}

Color Graphic::DrawColor(const DrawContext& context) const {
  Color c = color;
  // The state tint multiplies the own colour first, then the group alpha scales only the alpha
  // channel.
  if (controller_) c = Multiply(c, controller_->StateTint(context.groupInteractable));
  return ScaleAlpha(c, context.alpha);
}

void Graphic::Awake() {
  if (RectTransform* rt = rectTransform()) rt->graphic_ = this;
}

void Graphic::OnDestroy() {
  // Both back pointers are dropped here, so neither the selectable nor the rectangle keeps a dead
  // graphic.
  if (controller_) controller_->ForgetGraphic(this);
  if (rect_ && rect_->graphic_ == this) rect_->graphic_ = nullptr;
}

}  // namespace engine::ui
