/*
 * Ties a callback to the engine's frame loop and detects the end of that hook through the lifetime
 * of a guard object. The hook's closure holds the guard, so destroying the closure runs the
 * engine-gone action unless the owner has cleared the shared token first.
 */
#include "sdk/Vevivediv/VevivedivFrameHook.h"

#include "engine/app/Engine.h"

namespace game {

VevivedivFrameHook::VevivedivFrameHook(std::function<void()> onFrame,
                                       std::function<void()> onEngineGone) {
  engine_ = engine::Engine::Current();
  // token_ stays null here, so Hooked() answers false and the destructor has nothing to remove.
  if (engine_ == nullptr) return;
  token_ = std::make_shared<Token>();
  auto guard = std::make_shared<Guard>();
  guard->token = token_;
  guard->onEngineGone = std::move(onEngineGone);
  // The closure captures the guard without using it; without that capture the guard would die at
  // the end of this constructor and report the engine gone.
  id_ = engine_->AddFrameHook(engine::FramePhase::BeforeUpdate,
                              [guard, onFrame = std::move(onFrame)] { onFrame(); });
}

VevivedivFrameHook::~VevivedivFrameHook() {
  if (!Hooked()) return;
  token_->hooked = false;  // removed by its owner: the engine-gone action does not run
  engine_->RemoveFrameHook(id_);
}

}  // namespace game
