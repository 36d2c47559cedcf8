/*
 * Keeps a tween's clock and turns it into an eased fraction. Advance uses up the delay, starts the
 * tween once and adds time; Render maps the elapsed time to a cycle and a fraction for Apply;
 * Finish shows the end and runs the completion callbacks. The started, completed and killed flags
 * are set before the matching callbacks run, so calls made from inside them see the new state.
 */
#include "engine/anim/Tween.h"

#include <cmath>

namespace engine::anim {

namespace {
void RunAll(const std::vector<std::function<void()>>& callbacks) {
  // A callback may add to the same list, so a copy is walked.
  auto copy = callbacks;
  for (auto& cb : copy)
    if (cb) cb();
}
}  // namespace

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  curve_.reset();
  return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
  curve_ = std::move(curve);
  return *this;
}

Tween& Tween::SetDelay(double seconds) {
  delay_ = delayLeft_ = seconds < 0 ? 0 : seconds;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  loops_ = count == 0 ? 1 : count;
  loopType_ = type;
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  unscaled_ = unscaled;
  return *this;
}

Tween& Tween::SetTarget(GameObject* target) {
  target_ = target;
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  onStart_.push_back(std::move(callback));
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  onUpdate_.push_back(std::move(callback));
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  onComplete_.push_back(std::move(callback));
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  onKill_.push_back(std::move(callback));
  return *this;
}

double Tween::TotalDuration() const {
  return loops_ < 0 ? duration_ : duration_ * loops_;
}

float Tween::EasedFraction(float linear) const {
  if (curve_) {
    const float end = curve_->duration();
    // A curve of length 2 is read at 0.5 for a fraction of 0.25.
    return curve_->Evaluate(end > 0 ? linear * end : linear);
  }
  return Evaluate(ease_, linear);
}

void Tween::Render(double time) {
  if (duration_ <= 0) {
    Apply(EasedFraction(1));
    return;
  }
  double cycle = std::floor(time / duration_);
  double local = time - cycle * duration_;
  // Without this the end would show the start of one cycle too many: three loops of 0.5 s at time
  // 1.5 floor to cycle 3, fraction 0.
  if (loops_ >= 0 && time >= TotalDuration()) {
    cycle = loops_ - 1;
    local = duration_;
  }
  float t = static_cast<float>(local / duration_);
  // Odd cycles run backwards, so an even loop count ends at the start value.
  if (loopType_ == LoopType::Yoyo && static_cast<long long>(cycle) % 2 == 1) t = 1 - t;
  Apply(EasedFraction(t));
}

void Tween::StartIfNeeded() {
  if (started_) return;
  started_ = true;
  Begin();
  RunAll(onStart_);
}

void Tween::Finish() {
  if (completed_ || killed_) return;
  StartIfNeeded();
  Render(TotalDuration());
  completed_ = true;
  RunAll(onComplete_);
  RunAll(onKill_);
}

bool Tween::Advance(double dt) {
  if (!IsActive()) return true;
  if (paused_) return false;
  if (!started_) {
    delayLeft_ -= dt;
    if (delayLeft_ > 1e-9) return false;
    // The overshoot counts as play time: 0.01 left and a 0.016 step give 0.006.
    dt = delayLeft_ < 0 ? -delayLeft_ : 0;
    StartIfNeeded();
    if (!IsActive()) return true;
  }
  elapsed_ += dt;
  if (loops_ >= 0 && elapsed_ >= TotalDuration() - 1e-9) {
    Finish();
    return true;
  }
  Render(elapsed_);
  RunAll(onUpdate_);
  return !IsActive();
}

void Tween::Kill(bool complete) {
  if (!IsActive()) return;
  // An endless tween has no end to jump to, so it is just killed.
  if (complete && loops_ >= 0) {
    Finish();
    return;
  }
  killed_ = true;
  RunAll(onKill_);
}

}  // namespace engine::anim
