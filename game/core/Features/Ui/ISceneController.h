#pragma once
// The switcher of the scenes loaded over the board. Every operation does nothing by default.

#include <functional>

#include "game/core/GamePlay/Management/SceneType.h"

namespace game {

// The switcher of the scenes loaded over the board. One transition runs at
// a time. For every request `before` runs when it is accepted and `after`
// once the scene has loaded (or unloaded); `refused` runs instead when the
// request is refused at once (another transition runs, the scene is already
// loaded, or is not loaded), and instead of `after` when an accepted load is
// abandoned (it did not complete in time, or the scene has nothing in it).
// A caller that holds the roll gate releases it in `refused`. Any action may
// be empty. Without a switcher every request is refused.
class ISceneController {
 public:
  using Action = std::function<void()>;
  virtual ~ISceneController() = default;

  virtual void LoadSceneBuild(Action /*before*/, Action /*after*/, Action refused = {}) {
    Refuse(refused);
  }
  virtual void UnLoadSceneBuild(SceneType /*newActiveScene*/, Action /*before*/, Action /*after*/,
                                float /*unloadDelay*/, float /*transitionDelay*/,
                                Action refused = {}) {
    Refuse(refused);
  }
  virtual void LoadSceneShutdown(Action /*before*/, Action /*after*/, Action refused = {}) {
    Refuse(refused);
  }
  virtual void UnLoadSceneShutdown(Action /*before*/, Action /*after*/, Action refused = {}) {
    Refuse(refused);
  }
  virtual void LoadSceneHeist(Action /*before*/, Action /*after*/, Action refused = {}) {
    Refuse(refused);
  }
  virtual void UnLoadSceneHeist(Action /*before*/, Action /*after*/, Action refused = {}) {
    Refuse(refused);
  }
  // `currentScene`: the board or the build view, which the level-up view
  // opens from.
  virtual void LoadSceneLevelUp(SceneType /*currentScene*/, Action /*before*/, Action /*after*/,
                                Action refused = {}) {
    Refuse(refused);
  }
  virtual void UnLoadSceneLevelUp(SceneType /*newActiveScene*/, Action /*before*/, Action /*after*/,
                                  Action refused = {}) {
    Refuse(refused);
  }
  virtual void LoadSceneCommunityChest(Action /*before*/, Action /*after*/, float /*loadDelay*/,
                                       float /*transitionDelay*/, Action refused = {}) {
    Refuse(refused);
  }
  virtual void UnLoadSceneCommunityChest(Action /*before*/, Action /*after*/, float /*unloadDelay*/,
                                         float /*transitionDelay*/, Action refused = {}) {
    Refuse(refused);
  }

  // The scene the player is in.
  virtual SceneType ActiveScene() const { return SceneType::Board; }
  // The transition lock: true while no transition runs.
  virtual bool canTransit() const { return true; }
  bool SceneNotChanging() const { return canTransit(); }

 protected:
  static void Refuse(const Action& refused) {
    if (refused) refused();
  }
};

}  // namespace game
