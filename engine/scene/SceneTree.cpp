/*
 * Takes components from registration to freeing, using flags on each component and the lists kept
 * here. Refresh turns those flags into membership of the start list and the update passes, so code
 * that changes a flag calls it afterwards. Destroy only flags and queues; ProcessDestroyQueue
 * later runs the callbacks and frees. The lists hold plain pointers to objects that scenes own, so
 * an object must leave them before its memory goes.
 */
#include "engine/scene/SceneTree.h"

#include <algorithm>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneTree::SceneTree(Engine& engine, RoutineScheduler& routines)
    : engine_(engine), routines_(routines) {}

SceneTree::~SceneTree() {
  // Refs kept past the engine's end read empty.
  slots_->ReleaseAll();
}

// The result is the live list, not a copy: creating, renaming or freeing an object of this name
// changes it while the caller holds it.
const std::vector<GameObject*>& SceneTree::ObjectsNamed(const std::string& name) const {
  static const std::vector<GameObject*> kNone;
  auto it = named_.find(name);
  return it == named_.end() ? kNone : it->second;
}

void SceneTree::AddName(GameObject* object) {
  std::vector<GameObject*>& list = named_[object->name_];
  object->nameIndex_ = list.size();
  list.push_back(object);
}

void SceneTree::RemoveName(GameObject* object) {
  auto it = named_.find(object->name_);
  if (it == named_.end()) return;
  std::vector<GameObject*>& list = it->second;
  // The last one takes its place: freeing many objects of one name stays cheap.
  const std::size_t index = object->nameIndex_;
  if (index >= list.size() || list[index] != object) return;
  // Removing A from A, B, C moves C to index 0 and leaves C, B. If the object is itself the last,
  // it is written over itself and then popped.
  list[index] = list.back();
  list[index]->nameIndex_ = index;
  list.pop_back();
  if (list.empty()) named_.erase(it);
}

// components_ holds nulls between compactions, so null has to be accepted here.
bool SceneTree::Listed(const Component* c, bool includeInactive) {
  if (!c || c->destroyed()) return false;
  return includeInactive || c->gameObject().activeInHierarchy();
}

void SceneTree::ResetFrameState() {
  inFrame_ = false;
  batchDepth_ = 0;
}

void SceneTree::Register(Component* component) {
  // updateIndex_ is a position and changes when the list is compacted; order_ only ever grows, so
  // it still gives the creation order afterwards.
  component->updateIndex_ = components_.size();
  component->order_ = nextOrder_++;
  components_.push_back(component);
  ++liveCount_;
}

// Can be called after any flag change, as startQueued_ prevents a second entry on the start list.
// A live component is either waiting for Start or in the passes it asks for, not both.
void SceneTree::Refresh(Component* c) {
  const bool live = c->enabledCalled_ && !c->destroyPending_;
  const bool waitsStart = live && !c->started_;
  if (waitsStart && !c->startQueued_) {
    c->startQueued_ = true;
    pendingStart_.push_back(c);
  } else if (!waitsStart && c->startQueued_) {
    c->startQueued_ = false;
    std::erase(pendingStart_, c);
    // RunStarts has swapped its batch out of pendingStart_, so the entry must be cleared there
    // too. Nulling it, rather than erasing, keeps the positions that loop is counting through.
    if (startBatch_)
      std::replace(startBatch_->begin(), startBatch_->end(), c, static_cast<Component*>(nullptr));
  }
  const bool runs = live && c->started_;
  if (runs && c->updates_)
    updates_.Add(c, c->order_);
  else
    updates_.Remove(c->order_);
  if (runs && c->lateUpdates_)
    lateUpdates_.Add(c, c->order_);
  else
    lateUpdates_.Remove(c->order_);
}

void SceneTree::Unregister(Component* component) {
  if (component->updateIndex_ < components_.size() &&
      components_[component->updateIndex_] == component) {
    // Nulled, not erased, so the updateIndex_ of the other components stays right until
    // ProcessDestroyQueue compacts the list.
    components_[component->updateIndex_] = nullptr;
    --liveCount_;
  }
  component->destroyPending_ = true;
  Refresh(component);
  std::erase(destroyComponents_, component);
}

void SceneTree::QueueActivation(GameObject* object) {
  // An object given three components during a batch is queued once, as ActivateComponents handles
  // them all.
  if (std::find(batchObjects_.begin(), batchObjects_.end(), object) == batchObjects_.end())
    batchObjects_.push_back(object);
}

void SceneTree::EndLifecycleBatch() {
  // Only the outermost close wakes anything: depth 2 drops to 1 and returns, depth 1 drops to 0
  // and goes on. A close without an open batch returns before the decrement, so the depth stays at
  // 0.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  std::vector<GameObject*> objects;
  objects.swap(batchObjects_);
  for (GameObject* o : objects) {
    // Objects destroyed during the batch were removed from the list.
    o->ActivateComponents();
  }
}

void SceneTree::MarkDestroyPending(const std::vector<GameObject*>& objects) {
  for (GameObject* g : objects) {
    g->destroyPending_ = true;
    for (auto& c : g->components_) {
      c->destroyPending_ = true;
      Refresh(c.get());
    }
  }
}

void SceneTree::Destroy(GameObject* object) {
  if (!object || object->destroyPending_) return;
  // The whole subtree is flagged but only its top is queued, because DestroyImmediate collects the
  // descendants itself. Once flagged, a descendant cannot be queued again.
  MarkDestroyPending(object->Subtree());
  destroyObjects_.push_back(object);
}

void SceneTree::Destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  component->destroyPending_ = true;
  Refresh(component);
  destroyComponents_.push_back(component);
}

// Works in separate passes over the subtree, so every OnDisable comes before the first OnDestroy,
// and OnDestroy can still reach the other objects because nothing is freed until the last pass.
void SceneTree::DestroyImmediate(GameObject* object) {
  if (!object) return;
  const std::vector<GameObject*> subtree = object->Subtree();
  MarkDestroyPending(subtree);
  for (GameObject* g : subtree) {
    // Counted by index because a callback may add components, which can move the vector's storage.
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->enabledCalled_) c->CallOnDisable();
    }
  }
  for (GameObject* g : subtree) {
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      routines_.StopAllOf(c);
      if (c->awoken_) c->OnDestroy();
    }
  }
  for (GameObject* g : subtree) {
    for (auto& c : g->components_) {
      // Stopped a second time because an OnDestroy in the pass before may have started new
      // routines.
      routines_.StopAllOf(c.get());
      Unregister(c.get());
      ReleaseSlot(c->slot_);
    }
    ReleaseSlot(g->slot_);
    std::erase(destroyObjects_, g);
    std::erase(batchObjects_, g);
  }
  // The parent lives on, so its child list must drop this object before the memory is freed.
  object->transform().DetachFromParent();
  // Children first, so no object outlives its parent.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* g = *it;
    if (g->scene_) {
      auto owned = g->scene_->Take(g);
      owned.reset();
    }
  }
}

void SceneTree::ProcessDestroyQueue() {
  // Callbacks may queue further destroys, so both queues are drained again, for at most 64 rounds.
  // Whatever is left stays queued for the next call.
  int guard = 0;
  while ((!destroyObjects_.empty() || !destroyComponents_.empty()) && guard++ < 64) {
    while (!destroyObjects_.empty()) {
      GameObject* o = destroyObjects_.front();
      DestroyImmediate(o);  // removes o (and its subtree) from the queue
    }
    while (!destroyComponents_.empty()) {
      Component* c = destroyComponents_.front();
      destroyComponents_.erase(destroyComponents_.begin());
      if (c->enabledCalled_) c->CallOnDisable();
      routines_.StopAllOf(c);
      if (c->awoken_) c->OnDestroy();
      Unregister(c);
      ReleaseSlot(c->slot_);
      auto& list = c->gameObject_->components_;
      auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);
      MarkDrawChanged();
    }
  }
  // Closes the gaps left by Unregister, keeping creation order: A, null, C becomes A, C, and C's
  // updateIndex_ goes from 2 to 1.
  if (liveCount_ < components_.size()) {
    std::size_t w = 0;
    for (std::size_t r = 0; r < components_.size(); ++r) {
      if (Component* c = components_[r]) {
        c->updateIndex_ = w;
        components_[w++] = c;
      }
    }
    components_.resize(w);
  }
}

void SceneTree::RunStarts() {
  // After 16 rounds, components still waiting stay in pendingStart_ for the next call, so Starts
  // that keep enabling others cannot hold up the frame for ever.
  for (int round = 0; round < 16 && !pendingStart_.empty(); ++round) {
    // Components enabled by a Start wait for the next round; each round runs
    // in creation order.
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    // pendingStart_ is in the order of enabling, which can differ from the order of creation.
    std::sort(batch.begin(), batch.end(),
              [](const Component* a, const Component* b) { return a->order_ < b->order_; });
    startBatch_ = &batch;
    for (std::size_t i = 0; i < batch.size(); ++i) {
      Component* c = batch[i];  // nulled if disabled or destroyed meanwhile
      if (!c) continue;
      // Cleared before Refresh, which would otherwise search the start lists to remove it. With
      // started_ already set, Refresh also adds the component to its update passes before Start
      // runs, so the RunUpdates that follows can include it.
      c->startQueued_ = false;
      c->started_ = true;
      Refresh(c);
      c->Start();
    }
    startBatch_ = nullptr;
  }
}

void SceneTree::RunUpdates() {
  updates_.Run([](Component* c) { c->Update(); });
}

void SceneTree::RunLateUpdates() {
  lateUpdates_.Run([](Component* c) { c->LateUpdate(); });
}

void SceneTree::DeliverToLive(const std::function<void(Component*)>& message) {
  // Indices stay valid during delivery (compaction happens only at frame end),
  // so a component destroyed by an earlier callback is skipped without being touched.
  std::vector<std::pair<std::size_t, Component*>> live;
  // Positions are recorded with the pointers so that a freed component can be recognised by its
  // nulled entry alone. Components registered during delivery are not in this snapshot and get no
  // message.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && !c->destroyPending_ && c->awoken_ && c->gameObject().activeInHierarchy())
      live.emplace_back(i, c);
  }
  for (auto [index, c] : live)
    if (index < components_.size() && components_[index] == c && !c->destroyPending_) message(c);
}

}  // namespace engine
