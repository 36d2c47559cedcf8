/*
 * Loads and unloads scenes, either at once or from a queue that Update works through. Async
 * requests, and synchronous ones made inside a frame, become Pending entries that later reach the
 * same Build and Unload as a direct call. Build runs the registered function inside a lifecycle
 * batch and only then announces the scene. The persistent scene is held apart from the loaded
 * ones, so loading and unloading by name pass it by.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneTree.h"

namespace engine {

SceneManager::SceneManager(SceneTree& tree) : tree_(tree) {
  // Handle 0 belongs to this scene alone, as nextHandle_ starts at 1.
  persistent_ = std::make_unique<Scene>(tree_, kPersistentSceneName, 0);
  // Like any engine there is always an active scene to create objects in.
  loaded_.push_back(std::make_unique<Scene>(tree_, "Untitled", nextHandle_++));
  active_ = loaded_.back().get();
}

SceneManager::~SceneManager() = default;

GameObject* SceneManager::CreateGameObject(const std::string& name, Transform* parent) {
  Scene* scene = nullptr;
  if (parent) {
    scene = parent->gameObject().scene();
  } else if (buildingScene_) {
    scene = buildingScene_;
  } else {
    scene = active_;
  }
  // active_ is null once the last loaded scene has been unloaded.
  if (!scene) scene = persistent_.get();
  return scene->CreateGameObject(name, parent);
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object;
  while (root->transform().parent()) root = &root->transform().parent()->gameObject();
  root->MoveSubtreeTo(persistent_.get());
}

void SceneManager::RegisterScene(const std::string& name, BuildFunction build) {
  builders_[name] = std::move(build);
}

Scene* SceneManager::Build(const std::string& name, LoadSceneMode mode) {
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    Log::Error("Scene '", name, "' is not registered");
    return nullptr;
  }
  // The name has been found by now, so an unknown one leaves the current scenes in place. Unload
  // erases from loaded_, hence the copied list.
  if (mode == LoadSceneMode::Single) {
    std::vector<Scene*> old = LoadedScenes();
    for (Scene* s : old) Unload(s);
  }
  loaded_.push_back(std::make_unique<Scene>(tree_, name, nextHandle_++));
  Scene* scene = loaded_.back().get();
  // An additive load becomes active only when no scene is.
  if (mode == LoadSceneMode::Single || !active_) active_ = scene;
  // A build function may itself load a scene, so the outer build is saved and put back afterwards.
  Scene* previousBuild = buildingScene_;
  buildingScene_ = scene;
  tree_.BeginLifecycleBatch();
  it->second(*scene);
  // Put back before the batch closes, so parentless objects that Awake creates through the manager
  // go to the outer build or the active scene, not to this one.
  buildingScene_ = previousBuild;
  tree_.EndLifecycleBatch();
  sceneLoaded.Invoke(scene, mode);
  return scene;
}

void SceneManager::Unload(Scene* scene) {
  auto it = std::find_if(loaded_.begin(), loaded_.end(),
                         [scene](const auto& p) { return p.get() == scene; });
  if (it == loaded_.end()) return;
  // Cleared before any callback runs, so SetActiveScene refuses a scene that is being torn down.
  scene->loaded_ = false;
  for (GameObject* root : scene->GetRootGameObjects()) tree_.DestroyImmediate(root);
  // Objects destroyed but still queued (deferred) go too.
  while (!scene->objects_.empty()) tree_.DestroyImmediate(scene->objects_.back().get());
  // Destruction callbacks may have changed the list: look the scene up again.
  it = std::find_if(loaded_.begin(), loaded_.end(),
                    [scene](const auto& p) { return p.get() == scene; });
  std::unique_ptr<Scene> owned = std::move(*it);
  // This erases only the emptied pointer. `owned` keeps the scene alive until the function
  // returns, so sceneUnloaded handlers get a valid pointer.
  loaded_.erase(it);
  if (active_ == scene) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
  sceneUnloaded.Invoke(scene);
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  if (!HasScene(name)) {
    Log::Error("Scene '", name, "' is not registered");
    return nullptr;
  }
  if (tree_.inFrame()) {
    // Loading inside a frame would destroy the caller mid-call: finish at the
    // end of this frame instead.
    auto op = std::make_shared<AsyncOperation>();
    // Starting framesWaited at 1 skips the waiting stage of an async load, so the next Update that
    // reaches this entry can build it. The null returned here means postponed, not failed.
    pending_.push_back({name, mode, false, 1, op, true});
    return nullptr;
  }
  return Build(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  if (!HasScene(name)) {
    Log::Error("Scene '", name, "' is not registered");
    // The operation is done before the caller sees it, and completed is not raised, so callers
    // must check isDone() as well.
    op->done_ = true;
    return op;
  }
  pending_.push_back({name, mode, false, 0, op, false});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!GetSceneByName(name)) {
    Log::Warning("Scene '", name, "' is not loaded");
    op->done_ = true;
    return op;
  }
  // The mode is only a filler: Update does not read it for an unload.
  pending_.push_back({name, LoadSceneMode::Additive, true, 0, op, false});
  return op;
}

bool SceneManager::UnloadScene(const std::string& name) {
  Scene* scene = GetSceneByName(name);
  if (!scene) return false;
  if (tree_.inFrame()) {
    pending_.push_back(
        {name, LoadSceneMode::Additive, true, 1, std::make_shared<AsyncOperation>(), true});
    // True here means the unload is queued; the scene is still loaded when the call returns.
    return true;
  }
  Unload(scene);
  return true;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  if (!scene || !scene->isLoaded() || scene == persistent_.get()) return false;
  active_ = scene;
  return true;
}

// Loading a scene additively twice gives two of the same name; the one loaded first is returned.
Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (const auto& s : loaded_)
    if (s->name() == name) return s.get();
  return nullptr;
}

Scene* SceneManager::GetSceneAt(int index) const {
  if (index < 0 || index >= int(loaded_.size())) return nullptr;
  return loaded_[index].get();
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : loaded_) out.push_back(s.get());
  return out;
}

// Handles requests strictly in order. With async loads A and B queued, the first call moves A to
// 0.9 and stops, the second builds A and moves B to 0.9, and the third builds B, if neither is
// held.
void SceneManager::Update() {
  if (pending_.empty()) return;
  std::vector<Pending> work;
  // Build functions and handlers may queue more requests during the loop. They land in the emptied
  // pending_, so `work` and the reference p stay valid.
  work.swap(pending_);
  std::size_t i = 0;
  for (; i < work.size(); ++i) {
    Pending& p = work[i];
    if (p.framesWaited == 0) {
      // The first frame "loads"; activation comes at the earliest next frame.
      p.framesWaited = 1;
      p.op->progress_ = p.unload ? 0.5f : 0.9f;
      break;
    }
    if (!p.unload && !p.op->allowSceneActivation) {
      p.op->progress_ = 0.9f;
      break;  // later operations wait behind a held activation
    }
    if (p.unload) {
      // Looked up again by name, because the scene may have gone since the request was queued; the
      // operation then still completes.
      if (Scene* s = GetSceneByName(p.name)) Unload(s);
    } else {
      p.op->scene_ = Build(p.name, p.mode);
    }
    p.op->progress_ = 1.0f;
    p.op->done_ = true;
    p.op->completed.Invoke();
  }
  // Keep what did not finish, ahead of anything queued meanwhile.
  std::vector<Pending> rest(std::make_move_iterator(work.begin() + std::min(i, work.size())),
                            std::make_move_iterator(work.end()));
  for (auto& p : pending_) rest.push_back(std::move(p));
  pending_ = std::move(rest);
}

void SceneManager::UnloadEverything() {
  std::vector<Scene*> scenes = LoadedScenes();
  for (Scene* s : scenes) Unload(s);
  while (!persistent_->objects_.empty()) tree_.DestroyImmediate(persistent_->objects_.back().get());
  // Cleared last, since callbacks during the teardown may queue requests too. The dropped
  // operations are left not done.
  pending_.clear();
}

}  // namespace engine
