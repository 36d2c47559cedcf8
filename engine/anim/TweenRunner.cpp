/*
 * Holds the running tweens in a list and advances them once per Update, by scaled or unscaled
 * frame time. Killing marks a tween but leaves it listed until the sweep at the end of Update, so
 * queries test IsActive. Tweens placed in a sequence are skipped here and dropped by the sweep;
 * the sequence keeps them alive and runs them.
 */
#include "engine/anim/TweenRunner.h"

#include "engine/app/Engine.h"
#include "engine/input/DestroyWatch.h"

namespace engine::anim {

TweenRunner::TweenRunner() : listener_(std::make_shared<DestroyListener>()) {
  listener_->onDestroyed = [this](GameObject* gone) { Kill(gone, false); };
}

void TweenRunner::Watch(GameObject* object) {
  if (object) DestroyWatch::Watch(*object, listener_);
}

void TweenRunner::Add(const TweenPtr& tween) {
  if (!tween) return;
  tween->createdFrame_ = engine().clock().frameCount();
  tweens_.push_back(tween);
  if (GameObject* target = tween->target()) {
    // If the target cannot be watched, its destruction would go unnoticed, so the tween is killed
    // at once.
    if (!DestroyWatch::Watch(*target, listener_)) tween->Kill();
  }
}

int TweenRunner::Kill(const GameObject* target, bool complete) {
  int count = 0;
  // Kill runs callbacks that may add tweens and reallocate the list; the copy stays valid, and
  // newcomers are left alone.
  auto snapshot = tweens_;
  for (const TweenPtr& t : snapshot) {
    // A sequence answers for its items through Involves, so one matching item stops the whole
    // timeline.
    if (t->nested_ || !t->IsActive() || !t->Involves(target)) continue;
    t->Kill(complete);
    ++count;
  }
  return count;
}

int TweenRunner::KillAll(bool complete) {
  int count = 0;
  auto snapshot = tweens_;
  for (const TweenPtr& t : snapshot) {
    if (t->nested_ || !t->IsActive()) continue;
    t->Kill(complete);
    ++count;
  }
  return count;
}

bool TweenRunner::IsTweening(const GameObject* target) const {
  for (const TweenPtr& t : tweens_)
    if (!t->nested_ && t->IsActive() && t->Involves(target)) return true;
  return false;
}

std::size_t TweenRunner::activeCount() const {
  std::size_t n = 0;
  for (const TweenPtr& t : tweens_)
    if (!t->nested_ && t->IsActive()) ++n;
  return n;
}

void TweenRunner::Update() {
  const Clock& clock = engine().clock();
  const long long frame = clock.frameCount();
  // Callbacks may add tweens (appended, and skipped here as made this frame)
  // but nothing removes one before the sweep below, so indices stay valid; the
  // copy keeps a tween alive while it runs even if the list reallocates.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const TweenPtr t = tweens_[i];
    if (t->nested_ || !t->IsActive() || t->createdFrame_ == frame) continue;
    t->Advance(t->unscaled() ? clock.unscaledDeltaTime() : clock.deltaTime());
  }
  std::erase_if(tweens_, [](const TweenPtr& t) { return t->nested_ || !t->IsActive(); });
}

}  // namespace engine::anim
