// The general load and unload of SceneController: the lock, the delays, the
// completion handlers, and what happens to a request that is refused or to
// an operation that never completes.

#include "game/core/GamePlay/Management/SceneController.h"

#include <string_view>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace game {

bool SceneController::SceneCanChange(const SceneField& scene) const {
  if (engine().scenes().GetSceneByName(scene.SceneName()) != nullptr) return false;
  return canTransit_;
}

void SceneController::Refused(const char* what, const std::string& scene,
                              const Action& refused) const {
  const bool load = std::string_view(what) == "load";
  const char* why = !canTransit_ ? "another transition runs"
                    : load       ? "it is loaded already"
                                 : "it is not loaded";
  engine::Log::Info("Scene switch: the ", what, " of '", scene, "' is refused: ", why);
  if (refused) refused();
}

bool SceneController::LoadScene(const SceneField& scene, Action beforeLoadScene,
                                Action afterLoadScene, float transitionTime, float delay,
                                Action abandoned) {
  if (!SceneCanChange(scene)) return false;
  canTransit_ = false;
  operationScene_ = scene.SceneName();
  abandoned_ = std::move(abandoned);
  if (beforeLoadScene) beforeLoadScene();
  DoAfterAction = std::move(afterLoadScene);
  StartCoroutine(operationCor_, LoadRoutine(scene.SceneName(), transitionTime, delay));
  return true;
}

engine::Routine SceneController::LoadRoutine(std::string scene, float transitionTime, float delay) {
  // A zero wait still waits for the next frame.
  co_await engine::Wait(delay);
  std::shared_ptr<engine::AsyncOperation> operation =
      engine().scenes().LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
  LoadSceneOperation = operation;
  if (operation->isDone()) {
    // The engine knows no such scene (and has said so).
    engine::Log::Error("Scene switch: '", scene, "' cannot be loaded; the transition is abandoned");
    operationCor_.Reset();  // this routine ends by itself; a new one must not stop it
    Abandon();
    co_return;
  }
  const bool held = transitionTime > 0;
  if (held) operation->allowSceneActivation = false;
  Watch(operation, [this] {
    operationCor_.Stop();
    OnLoadSceneAsyncOperationComplete();
  });
  if (held) {
    // The scene becomes active `transitionTime` after the request, when the
    // transition has covered the screen.
    co_await engine::Wait(transitionTime - delay);
    operation->allowSceneActivation = true;
  }
  co_await engine::Wait(kOperationTimeout);
  engine::Log::Error("Scene switch: '", scene, "' did not finish loading within ",
                     kOperationTimeout, " s; the transition is abandoned");
  StopWatching();
  // Should it finish after all, the scene goes again: nobody set it up.
  engine::Engine* owner = &engine();
  operation->completed.AddListener([owner, scene] {
    engine::Log::Warning("Scene switch: '", scene, "' loaded after it was abandoned; unloaded");
    owner->scenes().UnloadScene(scene);
  });
  operationCor_.Reset();
  Abandon();
}

void SceneController::OnLoadSceneAsyncOperationComplete() {
  StopWatching();
  engine::Scene* loaded = LoadSceneOperation ? LoadSceneOperation->scene() : nullptr;
  if (loaded == nullptr || loaded->objectCount() == 0) {
    // A scene whose feature is not built yet: nothing could run in it, and
    // nothing in it could ever lead back to the board.
    engine::Log::Warning("Scene switch: '", operationScene_,
                         "' has nothing in it yet; it is unloaded and the player stays put");
    if (loaded != nullptr) engine().scenes().UnloadScene(operationScene_);
    Abandon();
    return;
  }
  canTransit_ = true;
  abandoned_ = nullptr;
  // Taken out first: the action may start the next transition.
  Action after = std::exchange(DoAfterAction, nullptr);
  if (after) after();
}

bool SceneController::UnloadScene(const SceneField& scene, Action beforeLoadScene,
                                  Action AfterLoadScene, float unloadSceneDelay,
                                  float nextTransitionDelay, Action abandoned) {
  if (engine().scenes().GetSceneByName(scene.SceneName()) == nullptr || !canTransit_) return false;
  canTransit_ = false;
  operationScene_ = scene.SceneName();
  abandoned_ = std::move(abandoned);
  if (beforeLoadScene) beforeLoadScene();
  DoAfterAction = std::move(AfterLoadScene);
  StartCoroutine(operationCor_,
                 UnloadRoutine(scene.SceneName(), unloadSceneDelay, nextTransitionDelay));
  return true;
}

engine::Routine SceneController::UnloadRoutine(std::string scene, float unloadDelay,
                                               float nextTransitionDelay) {
  if (unloadDelay > 0) co_await engine::Wait(unloadDelay);
  std::shared_ptr<engine::AsyncOperation> operation = engine().scenes().UnloadSceneAsync(scene);
  LoadSceneOperation = operation;
  if (operation->isDone()) {
    // It went meanwhile, by another way.
    operationCor_.Reset();
    OnSceneOperationComplete(nextTransitionDelay);
    co_return;
  }
  Watch(operation, [this, nextTransitionDelay] {
    operationCor_.Stop();
    OnSceneOperationComplete(nextTransitionDelay);
  });
  co_await engine::Wait(kOperationTimeout);
  engine::Log::Error("Scene switch: '", scene, "' did not finish unloading within ",
                     kOperationTimeout, " s; the transition is abandoned");
  StopWatching();
  operationCor_.Reset();
  Abandon();
}

void SceneController::OnSceneOperationComplete(float nextTransitionDelay) {
  StopWatching();
  abandoned_ = nullptr;
  Action after = std::exchange(DoAfterAction, nullptr);
  if (after) after();
  StartCoroutine(releaseCor_,
                 DoActionWithDelay([this] { canTransit_ = true; }, nextTransitionDelay));
}

engine::Routine SceneController::DoActionWithDelay(Action action, float delay) {
  co_await engine::Wait(delay);
  if (action) action();
}

void SceneController::Watch(const std::shared_ptr<engine::AsyncOperation>& operation,
                            std::function<void()> onComplete) {
  StopWatching();
  completedListener_ = operation->completed.AddListener(std::move(onComplete));
}

void SceneController::StopWatching() {
  if (completedListener_ != 0 && LoadSceneOperation)
    LoadSceneOperation->completed.RemoveListener(completedListener_);
  completedListener_ = 0;
}

void SceneController::Abandon() {
  canTransit_ = true;
  DoAfterAction = nullptr;
  Action abandoned = std::exchange(abandoned_, nullptr);
  if (abandoned) abandoned();
}

void SceneController::OnDestroy() {
  // The engine may still finish the operation; it must not call back here.
  StopWatching();
}

}  // namespace game
