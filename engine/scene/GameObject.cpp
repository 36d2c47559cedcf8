/*
 * Turns changes to an object's active flag, parent, scene or component list into Awake, OnEnable
 * and OnDisable calls. A new component goes through Attach into the tree's registry and is woken
 * there and then, or, while a lifecycle batch is open, when the batch closes and calls
 * ActivateComponents. Activity flows downwards: RefreshActive combines an object's own flag with
 * its parent's cached state, then visits the children.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneTree.h"

namespace engine {

GameObject::GameObject(SceneTree& tree, Scene* scene, std::string name)
    : tree_(tree), scene_(scene), name_(std::move(name)), transform_(*this) {
  slot_ = tree_.slots()->Acquire(this);
  tree_.AddName(this);
}

void GameObject::SetName(std::string name) {
  if (name == name_) return;
  // The tree finds the entry through name_, so it must be removed while the old name is still set;
  // otherwise the old list would keep it.
  tree_.RemoveName(this);
  name_ = std::move(name);
  tree_.AddName(this);
}

Engine& GameObject::engine() const {
  return tree_.engine();
}

// Components are freed in reverse order of addition, so one added later may
// rely on an earlier one (a service it was given) until its own destructor ends.
GameObject::~GameObject() {
  tree_.RemoveName(this);
  while (!components_.empty()) components_.pop_back();
  // After DestroyImmediate slot_ is already the empty id, and releasing that does nothing.
  tree_.ReleaseSlot(slot_);
}

WeakSlot GameObject::weakSlot() const {
  return {tree_.slots(), slot_};
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  c->slot_ = tree_.slots()->Acquire(static_cast<void*>(c));
  components_.push_back(std::move(component));
  tree_.Register(c);
  if (!activeInHierarchy_ || destroyPending_) return;
  if (tree_.InBatch()) {
    tree_.QueueActivation(this);
    return;
  }
  c->awoken_ = true;
  c->Awake();
  // Awake may have changed any of these flags, so they are read only after it returns.
  if (c->enabled_ && !c->enabledCalled_ && !c->destroyPending_ && activeInHierarchy_) {
    c->CallOnEnable();
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void GameObject::RefreshActive() {
  bool parentActive = !transform_.parent() || transform_.parent()->gameObject().activeInHierarchy_;
  bool now = activeSelf_ && parentActive;
  // The children depend on this value alone, so when it is unchanged the whole subtree is already
  // right. A child with activeSelf_ true under an inactive parent stays inactive when its own flag
  // is toggled.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) {
    if (tree_.InBatch()) {
      tree_.QueueActivation(this);
    } else {
      ActivateComponents();
    }
  } else {
    DeactivateComponents();
  }
  // Callbacks run by a child may reparent it, so the loop walks a copy of the list.
  std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) child->gameObject().RefreshActive();
}

void GameObject::ActivateComponents() {
  if (!activeInHierarchy_ || destroyPending_) return;
  // Index loop: Awake may add components to this object.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyPending_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (!activeInHierarchy_ || destroyPending_) return;
    if (c->enabled_ && !c->enabledCalled_ && !c->destroyPending_) {
      c->CallOnEnable();
    }
  }
}

void GameObject::DeactivateComponents() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->enabledCalled_) c->CallOnDisable();
    tree_.routines().StopAllOf(c);
  }
}

void GameObject::OnParentChanging(Transform* newParent) {
  if (!newParent) return;
  // The subtree moves with its new parent into the parent's scene.
  MoveSubtreeTo(newParent->gameObject().scene_);
}

std::vector<GameObject*> GameObject::Subtree() {
  std::vector<GameObject*> subtree{this};
  for (std::size_t i = 0; i < subtree.size(); ++i)
    for (Transform* child : subtree[i]->transform_.children())
      subtree.push_back(&child->gameObject());
  return subtree;
}

void GameObject::MoveSubtreeTo(Scene* target) {
  if (target == scene_ || !scene_ || !target) return;
  for (GameObject* g : Subtree()) {
    // Take must use the old scene_, since it searches that scene's list; ownership then passes
    // through `owned` to the target.
    auto owned = g->scene_->Take(g);
    g->scene_ = target;
    target->Adopt(std::move(owned));
  }
}

void GameObject::OnParentChanged() {
  RefreshActive();
}

// Counts the roots ahead of this object in the scene's list. With the list A, a child of A, B, the
// index of B is 1.
int GameObject::RootIndex() const {
  if (!scene_) return 0;
  int index = 0;
  for (const auto& o : scene_->objects()) {
    if (o.get() == this) return index;
    if (!o->transform().parent()) ++index;
  }
  return index;
}

}  // namespace engine
