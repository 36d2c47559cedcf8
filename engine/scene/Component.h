#pragma once
// Base of every behaviour attached to a GameObject, with the lifecycle the
// frame loop drives: Awake, OnEnable, Start, Update, LateUpdate, OnDisable,
// OnDestroy, and the application's focus, pause and quit messages.

#include <cstdint>

#include "engine/routine/Routine.h"
#include "engine/scene/Drawn.h"
#include "engine/scene/WeakRef.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // True between OnEnable and OnDisable: enabled, on an active object, not destroyed.
  bool isActiveAndEnabled() const { return enabledCalled_; }
  bool destroyed() const { return destroyPending_; }
  // This component's slot, for WeakRef.
  WeakSlot weakSlot() const;
  // Tells the scene that what is drawn changed (Drawn properties call it).
  void MarkDrawChanged() const;

  // G defers the lookup to instantiation, so this header needs no GameObject.
  template <typename T, typename G = GameObject>
  T* GetComponent() const {
    return static_cast<G*>(gameObject_)->template GetComponent<T>();
  }

  // Starts a routine owned by this component; it stops when the component is
  // destroyed or its object is deactivated. Runs at once up to the first wait.
  RoutineHandle StartCoroutine(Routine routine);
  // Stops the routine in `slot` (if any) first, then starts `routine` into it,
  // so a restarted routine never leaves the old one running.
  void StartCoroutine(RoutineHandle& slot, Routine routine);
  void StopCoroutine(RoutineHandle& handle) { handle.Stop(); }
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The frame loop calls only components that override these: the base
  // versions take the component off their pass the first time they run, so
  // an override must not call them.
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 protected:
  // A component that overrides Update may leave the update pass while it has
  // nothing to do and rejoin it when that changes; it keeps its place in the
  // pass's creation order.
  void SetUpdates(bool updates);

 private:
  friend class GameObject;
  friend class SceneTree;
  // Set the OnEnable/OnDisable state, tell the tree, then call the message.
  void CallOnEnable();
  void CallOnDisable();

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;
  bool destroyPending_ = false;
  bool updates_ = true;      // until the base Update runs
  bool lateUpdates_ = true;  // until the base LateUpdate runs
  bool startQueued_ = false;
  std::size_t updateIndex_ = 0;
  std::uint64_t order_ = 0;  // creation sequence in the tree
  ObjectSlots::Id slot_;
};

}  // namespace engine

// Users of components nearly always need the object too.
#include "engine/scene/GameObject.h"
