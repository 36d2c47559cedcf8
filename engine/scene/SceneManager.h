#pragma once
// Registered scenes, single and additive loading (synchronous or spread over
// frames with activation that can be held), unloading, the active scene and the
// persistent scene whose objects survive every load.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class GameObject;
class Scene;
class SceneTree;
class Transform;

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // While false, a load stops at progress 0.9 and waits; set true to finish.
  bool allowSceneActivation = true;
  Event<> completed;
  Scene* scene() const { return scene_; }

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
  Scene* scene_ = nullptr;
};

class SceneManager {
 public:
  using BuildFunction = std::function<void(Scene&)>;
  static constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";

  explicit SceneManager(SceneTree& tree);
  ~SceneManager();

  void RegisterScene(const std::string& name, BuildFunction build);
  bool HasScene(const std::string& name) const { return builders_.count(name) > 0; }

  // Loads now: Single unloads every other loaded scene first. Nothing (logged)
  // for an unknown name.
  Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // Loads over the next frames; activation waits for allowSceneActivation.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  // Unloads at the next frame; completes when the scene's objects are gone.
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  bool UnloadScene(const std::string& name);

  Scene* GetActiveScene() const { return active_; }
  bool SetActiveScene(Scene* scene);
  Scene* GetSceneByName(const std::string& name) const;
  int sceneCount() const { return int(loaded_.size()); }
  Scene* GetSceneAt(int index) const;
  Scene& persistentScene() { return *persistent_; }
  // A new object in the scene being built, else the active scene (else the
  // persistent one); under `parent`, in the parent's scene.
  GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);
  // Moves the object's root and its whole subtree into the persistent scene.
  void DontDestroyOnLoad(GameObject* object);
  // Loaded scenes (not the persistent one), in load order.
  std::vector<Scene*> LoadedScenes() const;

  Event<Scene*, LoadSceneMode> sceneLoaded;
  Event<Scene*> sceneUnloaded;

  // Advances pending loads and unloads; called once per frame by the engine.
  void Update();
  // Destroys every scene including the persistent one (engine shutdown).
  void UnloadEverything();

 private:
  struct Pending {
    std::string name;
    LoadSceneMode mode;
    bool unload;
    int framesWaited = 0;
    std::shared_ptr<AsyncOperation> op;
    bool deferredSync = false;  // a synchronous call made inside a frame
  };
  Scene* Build(const std::string& name, LoadSceneMode mode);
  void Unload(Scene* scene);

  SceneTree& tree_;
  std::map<std::string, BuildFunction> builders_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  std::vector<Pending> pending_;
  int nextHandle_ = 1;
  Scene* buildingScene_ = nullptr;
};

}  // namespace engine
