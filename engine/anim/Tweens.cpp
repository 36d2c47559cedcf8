/*
 * Builds ready-made tweens from up to two functions: one captures the start value, the other
 * applies the eased fraction, and a shared pointer carries the value between them. Start binds the
 * tween to its object and hands it to the engine's runner. The value is read when the tween
 * begins, so a delayed or sequenced tween starts from wherever the property is then. The functions
 * hold raw pointers and rely on the tween being killed with its object.
 */
#include "engine/anim/Tweens.h"

#include <cmath>
#include <memory>

#include "engine/anim/TweenRunner.h"
#include "engine/app/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::anim {

namespace {

TweenPtr Start(GameObject* target, double duration, std::function<void()> begin,
               std::function<void(float)> apply) {
  auto tween = std::make_shared<FunctionTween>(duration, std::move(begin), std::move(apply));
  tween->SetTarget(target);
  Engine* engine = target ? &target->engine() : Engine::Current();
  // With neither a target nor a current engine, the tween is returned without being handed to a
  // runner.
  if (engine) engine->tweens().Add(tween);
  return tween;
}

Vector2 Mix(Vector2 a, Vector2 b, float t) {
  // Not clamped, so an overshooting ease goes past the end: 0 to 100 at 1.1 gives 110.
  return a + (b - a) * t;
}

uint8_t MixByte(uint8_t a, uint8_t b, float t) {
  // Clamped because an overshoot can leave the byte range: 200 to 250 at 1.2 is 260, which would
  // not fit.
  return static_cast<uint8_t>(std::clamp<long>(std::lround(a + (float(b) - a) * t), 0, 255));
}

}  // namespace

TweenPtr MoveTo(ui::RectTransform* rect, Vector2 to, double duration) {
  // Sequence::Add and TweenRunner::Add ignore a null tween, so this result may be passed on to
  // them.
  if (!rect) return nullptr;
  auto from = std::make_shared<Vector2>();
  return Start(
      &rect->gameObject(), duration, [rect, from] { *from = rect->position(); },
      [rect, from, to](float t) { rect->SetPosition(Mix(*from, to, t)); });
}

TweenPtr MoveAnchoredTo(ui::RectTransform* rect, Vector2 to, double duration) {
  if (!rect) return nullptr;
  auto from = std::make_shared<Vector2>();
  return Start(
      &rect->gameObject(), duration, [rect, from] { *from = rect->anchoredPosition; },
      [rect, from, to](float t) { rect->anchoredPosition = Mix(*from, to, t); });
}

TweenPtr MoveLocalTo(Transform* transform, Vector3 to, double duration) {
  if (!transform) return nullptr;
  auto from = std::make_shared<Vector3>();
  return Start(
      &transform->gameObject(), duration, [transform, from] { *from = transform->localPosition; },
      [transform, from, to](float t) { transform->localPosition = Vector3::Lerp(*from, to, t); });
}

TweenPtr ScaleTo(Transform* transform, Vector3 to, double duration) {
  if (!transform) return nullptr;
  auto from = std::make_shared<Vector3>();
  return Start(
      &transform->gameObject(), duration, [transform, from] { *from = transform->localScale; },
      [transform, from, to](float t) { transform->localScale = Vector3::Lerp(*from, to, t); });
}

TweenPtr ScaleTo(Transform* transform, float uniform, double duration) {
  return ScaleTo(transform, Vector3{uniform, uniform, uniform}, duration);
}

// Mixes plain numbers, not the shorter way round: from 350 to 10 it turns back through 340
// degrees.
TweenPtr RotateTo(Transform* transform, float degrees, double duration) {
  if (!transform) return nullptr;
  auto from = std::make_shared<float>();
  return Start(
      &transform->gameObject(), duration, [transform, from] { *from = transform->localRotation; },
      [transform, from, degrees](float t) { transform->localRotation = Lerp(*from, degrees, t); });
}

TweenPtr FadeTo(ui::Graphic* graphic, float alpha, double duration) {
  if (!graphic) return nullptr;
  auto from = std::make_shared<float>();
  return Start(
      &graphic->gameObject(), duration, [graphic, from] { *from = graphic->alpha(); },
      [graphic, from, alpha](float t) { graphic->SetAlpha(Lerp(*from, alpha, t)); });
}

TweenPtr FadeTo(ui::CanvasGroup* group, float alpha, double duration) {
  if (!group) return nullptr;
  auto from = std::make_shared<float>();
  return Start(
      &group->gameObject(), duration, [group, from] { *from = group->alpha; },
      [group, from, alpha](float t) { group->alpha = Lerp(*from, alpha, t); });
}

TweenPtr ColorTo(ui::Graphic* graphic, Color to, double duration) {
  if (!graphic) return nullptr;
  auto from = std::make_shared<Color>();
  return Start(
      &graphic->gameObject(), duration, [graphic, from] { *from = graphic->color; },
      [graphic, from, to](float t) {
        // Each channel mixes from the captured colour rather than the current one, so rounding
        // does not build up over frames.
        graphic->color = {MixByte(from->r, to.r, t), MixByte(from->g, to.g, t),
                          MixByte(from->b, to.b, t), MixByte(from->a, to.a, t)};
      });
}

TweenPtr ValueTo(double from, double to, double duration, std::function<void(double)> setter,
                 GameObject* target) {
  // The start is given, so there is nothing to capture. With no target, whatever the setter uses
  // must outlive the tween.
  return Start(target, duration, nullptr, [from, to, setter = std::move(setter)](float t) {
    if (setter) setter(from + (to - from) * double(t));
  });
}

TweenPtr Interval(double duration, GameObject* target) {
  // With both functions empty it just passes time and runs its callbacks.
  auto tween = Start(target, duration, nullptr, nullptr);
  tween->SetEase(Ease::Linear);
  return tween;
}

namespace {

TweenRunner* RunnerOf(GameObject* target) {
  Engine* engine = target ? &target->engine() : Engine::Current();
  // The result may be null; Kill and IsTweening then report 0 and false.
  return engine ? engine->existingTweens() : nullptr;
}

}  // namespace

int Kill(GameObject* target, bool complete) {
  TweenRunner* runner = RunnerOf(target);
  // A null target matches the current engine's tweens that are bound to no object, including
  // sequences without a target.
  return runner ? runner->Kill(target, complete) : 0;
}

bool IsTweening(GameObject* target) {
  TweenRunner* runner = RunnerOf(target);
  return runner && runner->IsTweening(target);
}

}  // namespace engine::anim
