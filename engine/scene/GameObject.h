#pragma once
// A named node of a scene: a transform, an active flag and components.
// Created through Engine/Scene; destroyed with Engine::Destroy (deferred to the
// end of the frame) or with its scene.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Component;
class Engine;
class Scene;
class SceneTree;

class GameObject {
 public:
  GameObject(SceneTree& tree, Scene* scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name);
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const;
  SceneTree& tree() const { return tree_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool destroyed() const { return destroyPending_; }
  // This object's slot, for WeakRef.
  WeakSlot weakSlot() const;

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
  }

  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    return out;
  }

  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (includeInactive || activeInHierarchy_)
      if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
    if (includeInactive || activeInHierarchy_)
      for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
  }

  template <typename T>
  T* GetComponentInParent() {
    for (Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // This object and all its descendants, breadth first: every parent comes
  // before its children.
  std::vector<GameObject*> Subtree();

  std::string tag;

 private:
  friend class Scene;
  friend class SceneManager;
  friend class SceneTree;
  friend class Transform;

  void Attach(std::unique_ptr<Component> component);
  void OnParentChanging(Transform* newParent);
  void OnParentChanged();
  void MoveSubtreeTo(Scene* target);
  int RootIndex() const;
  // Recomputes activeInHierarchy for this subtree and delivers Awake/OnEnable or
  // OnDisable to components whose state changed.
  void RefreshActive();
  void ActivateComponents();
  void DeactivateComponents();

  SceneTree& tree_;
  Scene* scene_;
  std::string name_;
  std::size_t nameIndex_ = 0;  // its place among the tree's objects of its name
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  ObjectSlots::Id slot_;
};

}  // namespace engine
