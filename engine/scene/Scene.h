#pragma once
// A loaded scene: the game objects it owns. Scenes are built by code through a
// registered build function and unloaded whole.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class SceneTree;
class Transform;

class Scene {
 public:
  Scene(SceneTree& tree, std::string name, int handle);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  Engine& engine() const;

  // A new object in this scene, under `parent` when given (which must be in it).
  GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);
  std::vector<GameObject*> GetRootGameObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  std::size_t objectCount() const { return objects_.size(); }

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class SceneTree;

  std::unique_ptr<GameObject> Take(GameObject* object);
  void Adopt(std::unique_ptr<GameObject> object);

  SceneTree& tree_;
  std::string name_;
  int handle_;
  bool loaded_ = true;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
