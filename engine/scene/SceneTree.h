#pragma once
// The live objects of every scene and their lifecycle. It keeps the
// components in creation order, the enabled components waiting for Start,
// the components each update pass calls (only those that are enabled,
// started and update), the lifecycle batch and the deferred destroy queue. The engine's
// frame loop drives it, in this order each frame:
//
//   tree.SetInFrame(true);
//   tree.RunStarts();
//   tree.RunUpdates();          // routine waits run between the two passes
//   tree.RunLateUpdates();
//   tree.ProcessDestroyQueue(); // deferred destroys take effect here
//   tree.SetInFrame(false);
//
// Scenes, objects and components reach it through the object they belong to;
// nothing here knows the frame loop itself.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/ObjectSlots.h"
#include "engine/scene/UpdateList.h"

namespace engine {

class Component;
class Engine;
class GameObject;
class RoutineScheduler;

class SceneTree {
 public:
  // `engine` is only handed on (Component::engine()); it is not used here.
  SceneTree(Engine& engine, RoutineScheduler& routines);
  ~SceneTree();
  SceneTree(const SceneTree&) = delete;
  SceneTree& operator=(const SceneTree&) = delete;

  Engine& engine() const { return engine_; }
  RoutineScheduler& routines() const { return routines_; }
  // The slots WeakRef reads; shared, so a ref outlives the tree safely.
  const std::shared_ptr<ObjectSlots>& slots() const { return slots_; }
  // Frees the slot (its refs read empty from now on) and empties `id`.
  void ReleaseSlot(ObjectSlots::Id& id) {
    slots_->Release(id);
    id = {};
  }

  // Deferred to the end of the frame; the object stops updating at once.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Immediately: OnDisable for the whole subtree, then OnDestroy, then freed
  // children first.
  void DestroyImmediate(GameObject* object);

  // While a batch is open, new components get Awake/OnEnable only when it
  // closes, so a scene or template is complete before any of it wakes.
  void BeginLifecycleBatch() { ++batchDepth_; }
  void EndLifecycleBatch();
  bool InBatch() const { return batchDepth_ > 0; }

  // True while the frame loop runs a frame (a scene load waits for its end).
  bool inFrame() const { return inFrame_; }
  void SetInFrame(bool inFrame) { inFrame_ = inFrame; }
  // Engine shutdown: no frame is running and no batch is open any more.
  void ResetFrameState();

  // Counts changes to what is drawn: drawn properties, enabling, activation,
  // parenting and sibling order, destruction. The window leaves out a frame
  // when nothing changed since the last one it drew.
  void MarkDrawChanged() { ++drawChanges_; }
  std::uint64_t drawChanges() const { return drawChanges_; }

  // The frame's lifecycle passes.
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void ProcessDestroyQueue();

  // How many components each pass calls (for tests and benchmarks).
  std::size_t updateCount() const { return updates_.size(); }
  std::size_t lateUpdateCount() const { return lateUpdates_.size(); }
  std::size_t pendingStartCount() const { return pendingStart_.size(); }

  // Calls `message` on every live, awake component of an active object; one
  // destroyed by an earlier call is skipped without being touched.
  void DeliverToLive(const std::function<void(Component*)>& message);

  // Every object (active or not, destroyed or not yet freed) with this name,
  // in no set order; kept as objects are made, renamed and freed, so a lookup
  // by name need not walk the tree.
  const std::vector<GameObject*>& ObjectsNamed(const std::string& name) const;

  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

 private:
  friend class GameObject;
  friend class Component;

  // Puts `component` on the start list and the update passes, or takes it
  // off, as its enabled, started and destroyed state now says.
  void Refresh(Component* component);
  void Register(Component* component);
  void Unregister(Component* component);
  void QueueActivation(GameObject* object);
  // Flags the objects and their components as destroyed, so they stop updating.
  void MarkDestroyPending(const std::vector<GameObject*>& objects);
  static bool Listed(const Component* c, bool includeInactive);
  void AddName(GameObject* object);
  void RemoveName(GameObject* object);

  Engine& engine_;
  RoutineScheduler& routines_;
  std::shared_ptr<ObjectSlots> slots_ = std::make_shared<ObjectSlots>();
  std::vector<Component*> components_;  // creation order, null when destroyed
  std::size_t liveCount_ = 0;
  std::uint64_t nextOrder_ = 0;
  std::vector<Component*> pendingStart_;  // enabled, not yet started
  std::vector<Component*>* startBatch_ = nullptr;
  UpdateList updates_;
  UpdateList lateUpdates_;
  std::vector<GameObject*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
  int batchDepth_ = 0;
  std::vector<GameObject*> batchObjects_;
  bool inFrame_ = false;
  std::uint64_t drawChanges_ = 0;
  std::unordered_map<std::string, std::vector<GameObject*>> named_;
};

template <typename T>
T* SceneTree::FindObjectOfType(bool includeInactive) const {
  for (Component* c : components_)
    if (Listed(c, includeInactive))
      if (auto* t = dynamic_cast<T*>(c)) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> SceneTree::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (Component* c : components_)
    if (Listed(c, includeInactive))
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  return out;
}

}  // namespace engine
