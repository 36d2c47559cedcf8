#pragma once
// Ready-made tweens (all start from the current value when their delay ends):
//
//   anim::MoveTo(rect, {540, 960}, 0.5);            // pivot to a canvas point
//   anim::MoveAnchoredTo(rect, {0, -200}, 0.3);     // in the parent's layout
//   anim::MoveLocalTo(&go->transform(), {1, 2, 0}, 0.3);
//   anim::ScaleTo(&go->transform(), 1.2f, 0.15);
//   anim::RotateTo(&go->transform(), 360, 2);       // degrees, counter-clockwise
//   anim::FadeTo(image, 0, 0.3);  anim::FadeTo(canvasGroup, 1, 0.3);
//   anim::ColorTo(image, Color::FromRgba(0xFF0000FF), 0.2);
//   anim::ValueTo(0, 1000, 1.0, [&](double v) { label->SetText(...); }, target);
//   anim::Kill(go);                                 // every tween on go
//
// Each returns the running tween for further settings (see Tween.h).

#include <functional>

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/render/Types.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace engine::ui

namespace engine::anim {

TweenPtr MoveTo(ui::RectTransform* rect, Vector2 canvasPosition, double duration);
TweenPtr MoveAnchoredTo(ui::RectTransform* rect, Vector2 anchoredPosition, double duration);
TweenPtr MoveLocalTo(Transform* transform, Vector3 localPosition, double duration);
TweenPtr ScaleTo(Transform* transform, Vector3 scale, double duration);
TweenPtr ScaleTo(Transform* transform, float uniformScale, double duration);
TweenPtr RotateTo(Transform* transform, float degrees, double duration);
TweenPtr FadeTo(ui::Graphic* graphic, float alpha, double duration);
TweenPtr FadeTo(ui::CanvasGroup* group, float alpha, double duration);
TweenPtr ColorTo(ui::Graphic* graphic, Color color, double duration);
// Any value: `setter` gets from..to; `target` (optional) binds the tween's life.
TweenPtr ValueTo(double from, double to, double duration, std::function<void(double)> setter,
                 GameObject* target = nullptr);
// A tween that only waits (a timer with completion callbacks).
TweenPtr Interval(double duration, GameObject* target = nullptr);

// Kills (or completes) every tween involving the object; returns how many.
int Kill(GameObject* target, bool complete = false);
bool IsTweening(GameObject* target);

}  // namespace engine::anim
