#pragma once
// Position, rotation (degrees about z) and scale relative to the parent, with
// ordered children. Owned by its GameObject.

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Drawn.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : gameObject_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return gameObject_; }

  Vector3 localPosition{};
  // Rotation and scale show on UI nodes: changing them marks the drawing.
  Drawn<float, Transform> localRotation{this, 0};  // degrees, counter-clockwise about z
  Drawn<Vector3, Transform> localScale{this, {1, 1, 1}};

  Vector3 position() const;  // world
  void SetPosition(Vector3 world);
  float rotation() const;  // world, degrees
  Vector3 lossyScale() const;
  // Maps a point from this transform's local space to world space and back.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  Transform* parent() const { return parent_; }
  // Re-parents under `parent` (nullptr: root). With worldPositionStays the
  // world position is kept, else the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = false);
  int childCount() const { return int(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Direct child by name, or nullptr.
  Transform* Find(std::string_view name) const;
  bool IsChildOf(const Transform* other) const;
  // Tells the scene that what is drawn changed.
  void MarkDrawChanged() const;

 private:
  friend class GameObject;
  friend class SceneTree;
  void DetachFromParent();
  GameObject& gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
