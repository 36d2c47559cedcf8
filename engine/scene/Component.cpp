/*
 * Keeps a component's enabled state and update flags in step with the scene tree, and runs its
 * routines. Changes to these flags are followed by a Refresh of the component in the tree.
 * Routines go to the tree's scheduler with the component's address as owner, which is how
 * StopAllCoroutines finds them.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/SceneTree.h"

namespace engine {

Component::~Component() {
  // Normally freed by the scene tree before destruction; this covers the rest.
  if (gameObject_) gameObject_->tree().ReleaseSlot(slot_);
}

WeakSlot Component::weakSlot() const {
  if (!gameObject_) return {};
  return {gameObject_->tree().slots(), slot_};
}

Transform& Component::transform() const {
  return gameObject_->transform();
}

Engine& Component::engine() const {
  return gameObject_->engine();
}

void Component::MarkDrawChanged() const {
  if (gameObject_) gameObject_->tree().MarkDrawChanged();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (destroyPending_ || !gameObject_->activeInHierarchy() || !awoken_) return;
  // enabledCalled_ keeps the messages paired: OnDisable is called here only after an OnEnable.
  if (enabled && !enabledCalled_) {
    CallOnEnable();
  } else if (!enabled && enabledCalled_) {
    CallOnDisable();
  }
}

void Component::Update() {
  updates_ = false;
  if (gameObject_) gameObject_->tree().Refresh(this);
}

void Component::SetUpdates(bool updates) {
  if (updates_ == updates) return;
  updates_ = updates;
  if (gameObject_) gameObject_->tree().Refresh(this);
}

void Component::LateUpdate() {
  lateUpdates_ = false;
  if (gameObject_) gameObject_->tree().Refresh(this);
}

void Component::CallOnEnable() {
  // Set before OnEnable runs, so a SetEnabled(false) inside it sees the component as enabled and
  // calls OnDisable.
  enabledCalled_ = true;
  gameObject_->tree().Refresh(this);
  gameObject_->tree().MarkDrawChanged();
  OnEnable();
}

void Component::CallOnDisable() {
  enabledCalled_ = false;
  gameObject_->tree().Refresh(this);
  gameObject_->tree().MarkDrawChanged();
  OnDisable();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (destroyPending_ || !gameObject_->activeInHierarchy()) {
    Log::Warning("Routine not started: object '", gameObject_->name(),
                 "' is inactive or destroyed");
    // The refused routine is destroyed with the parameter, without having run a step.
    return {};
  }
  return gameObject_->tree().routines().Start(std::move(routine), this);
}

void Component::StartCoroutine(RoutineHandle& slot, Routine routine) {
  // The slot stays empty during the new routine's first step, and afterwards too if the start is
  // refused.
  slot.Stop();
  slot = StartCoroutine(std::move(routine));
}

void Component::StopAllCoroutines() {
  gameObject_->tree().routines().StopAllOf(this);
}

}  // namespace engine
