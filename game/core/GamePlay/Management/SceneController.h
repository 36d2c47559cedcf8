#pragma once
// The switcher of the scenes loaded over the board: the build view, the
// shutdown and heist raids, the level-up view and the community chest. The
// board stays loaded underneath; each of the others is loaded additively and
// unloaded again, one transition at a time under the `canTransit` lock, with
// the scene's fixed hooks (music, the cloud transition, the HUD parts hidden,
// the feature manager started, analytics) around the caller's actions.
// `ActiveScene` names the scene the player is in; it changes only once a
// scene has loaded or unloaded.
//
// A request that cannot run is refused and its caller told (its `refused`
// action runs), so a caller holding the roll gate always gets it back. An
// accepted load that does not complete within kOperationTimeout seconds, or a
// scene that turns out to have nothing in it (a feature not built yet), is
// abandoned: the lock is released, what the load's hooks covered is
// uncovered, and the caller is told as for a refusal.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Features/Ui/ISceneController.h"
#include "game/core/Features/Ui/ITransitionPanelManager.h"
#include "game/core/GamePlay/Management/SceneField.h"

namespace engine {
class AsyncOperation;
}

namespace game {

class SceneController : public engine::Component, public ISceneController {
 public:
  // Seconds an engine scene operation may take before it is abandoned.
  static constexpr float kOperationTimeout = 20.0f;
  // The rivals the raid tutorials always show.
  static constexpr int kShutdownTutorialRival = 110;
  static constexpr int kHeistTutorialRival = 147;

  // The scenes, by the names they are registered under (SceneBoard is the
  // gameplay scene itself and is never loaded here).
  SceneField SceneBoard;
  SceneField SceneBuild;
  SceneField SceneHeist;
  SceneField SceneShutdown;
  SceneField SceneLevelUp;
  SceneField SceneCommunityChest;

  // The load or unload in progress, and what runs when it completes.
  std::shared_ptr<engine::AsyncOperation> LoadSceneOperation;
  Action DoAfterAction;

  void LoadSceneBuild(Action beforeLoadAction, Action afterLoadAction,
                      Action refused = {}) override;
  void UnLoadSceneBuild(SceneType newActiveScene, Action beforeUnloadAction,
                        Action afterUnloadAction, float unloadDelay, float transitionDelay,
                        Action refused = {}) override;
  void LoadSceneShutdown(Action beforeLoadAction, Action afterLoadAction,
                         Action refused = {}) override;
  void UnLoadSceneShutdown(Action beforeUnloadAction, Action afterUnloadAction,
                           Action refused = {}) override;
  void LoadSceneHeist(Action beforeLoadAction, Action afterLoadAction,
                      Action refused = {}) override;
  void UnLoadSceneHeist(Action beforeUnloadAction, Action afterUnloadAction,
                        Action refused = {}) override;
  void LoadSceneLevelUp(SceneType currentScene, Action beforeLoadAction, Action afterLoadAction,
                        Action refused = {}) override;
  void UnLoadSceneLevelUp(SceneType newActiveScene, Action beforeUnloadAction,
                          Action afterUnloadAction, Action refused = {}) override;
  void LoadSceneCommunityChest(Action beforeLoadAction, Action afterLoadAction, float loadDelay,
                               float transitionDelay, Action refused = {}) override;
  void UnLoadSceneCommunityChest(Action beforeUnloadAction, Action afterUnloadAction,
                                 float unloadDelay, float transitionDelay,
                                 Action refused = {}) override;

  SceneType ActiveScene() const override { return activeScene_; }
  bool canTransit() const override { return canTransit_; }

  // The general operations behind the ones above. A load makes `scene`
  // active `transitionTime` seconds after the request (its loading starts
  // after `delay`); an unload starts after `unloadSceneDelay` and keeps the
  // lock `nextTransitionDelay` seconds after it completed. False, with
  // nothing run, when the request is refused; `abandoned` runs when an
  // accepted load is given up.
  bool LoadScene(const SceneField& scene, Action beforeLoadScene, Action afterLoadScene,
                 float transitionTime, float delay, Action abandoned = {});
  bool UnloadScene(const SceneField& scene, Action beforeLoadScene, Action AfterLoadScene,
                   float unloadSceneDelay, float nextTransitionDelay, Action abandoned = {});
  // No transition runs and no loaded scene bears the scene's name.
  bool SceneCanChange(const SceneField& scene) const;
  // Waits `delay` seconds, then runs `action` if there is one.
  engine::Routine DoActionWithDelay(Action action, float delay);

 protected:
  void OnDestroy() override;

 private:
  engine::Routine LoadRoutine(std::string scene, float transitionTime, float delay);
  engine::Routine UnloadRoutine(std::string scene, float unloadDelay, float nextTransitionDelay);
  // Completion handlers of the operation in flight.
  void OnLoadSceneAsyncOperationComplete();
  void OnSceneOperationComplete(float nextTransitionDelay);
  // Listens for the completion of the operation in flight.
  void Watch(const std::shared_ptr<engine::AsyncOperation>& operation,
             std::function<void()> onComplete);
  void StopWatching();
  // Gives the accepted operation up: the lock opens and `abandoned` runs.
  void Abandon();
  void Refused(const char* what, const std::string& scene, const Action& refused) const;

  // The scenes' fixed hooks.
  void StartClosingTransition();
  void OpenRaidTransition(TransitionType type, bool tutorialSeen, int tutorialRival,
                          bool heistRival);
  void UncoverAbandonedRaid();

  SceneType activeScene_ = SceneType::Board;
  bool canTransit_ = true;
  std::string operationScene_;
  Action abandoned_;
  int completedListener_ = 0;
  engine::RoutineHandle operationCor_;
  engine::RoutineHandle releaseCor_;
};

}  // namespace game
