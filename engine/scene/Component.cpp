#include "engine/scene/Component.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Transform& Component::transform() const {
  return gameObject_->transform();
}

Engine& Component::engine() const {
  return gameObject_->engine();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (destroyPending_ || !gameObject_->activeInHierarchy() || !awoken_) return;
  if (enabled && !enabledCalled_) {
    enabledCalled_ = true;
    OnEnable();
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (destroyPending_ || !gameObject_->activeInHierarchy()) {
    Log::Warning("Routine not started: object '", gameObject_->name(),
                 "' is inactive or destroyed");
    return {};
  }
  return engine().routines().Start(std::move(routine), this);
}

void Component::StartCoroutine(RoutineHandle& slot, Routine routine) {
  slot.Stop();
  slot = StartCoroutine(std::move(routine));
}

void Component::StopAllCoroutines() {
  engine().routines().StopAllOf(this);
}

}  // namespace engine
