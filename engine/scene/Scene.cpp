/*
 * Owns a scene's game objects in one list and gives up that ownership when an object moves to
 * another scene or is freed.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneTree.h"

namespace engine {

Scene::Scene(SceneTree& tree, std::string name, int handle)
    : tree_(tree), name_(std::move(name)), handle_(handle) {}

Engine& Scene::engine() const {
  return tree_.engine();
}

Scene::~Scene() = default;

GameObject* Scene::CreateGameObject(const std::string& name, Transform* parent) {
  auto object = std::make_unique<GameObject>(tree_, this, name);
  GameObject* raw = object.get();
  objects_.push_back(std::move(object));
  // The object must be in objects_ first: OnParentChanging may move it to the parent's scene, and
  // Take finds it only in that list.
  if (parent) raw->transform().SetParent(parent);
  return raw;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (!o->transform().parent() && !o->destroyed()) roots.push_back(o.get());
  return roots;
}

// Erasing keeps the order of the rest, which RootIndex counts by. The caller gets ownership, or
// null if the object is not in this scene.
std::unique_ptr<GameObject> Scene::Take(GameObject* object) {
  auto it = std::find_if(objects_.begin(), objects_.end(),
                         [object](const auto& p) { return p.get() == object; });
  if (it == objects_.end()) return nullptr;
  auto owned = std::move(*it);
  objects_.erase(it);
  return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
  if (object) objects_.push_back(std::move(object));
}

}  // namespace engine
