/*
 * Walks parent links to convert points, rotations and scales between a node's local space and
 * world space, and keeps parent_ in step with the parent's children_ list. World values are
 * computed afresh on each call, so nothing below a moved node needs updating.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneTree.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Turns x and y about the z axis and leaves z alone: (1, 0) by 90 degrees gives (0, 1).
Vector3 Rotate(Vector3 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

Vector3 Transform::TransformPoint(Vector3 p) const {
  const Transform* t = this;
  while (t) {
    // Scale, then rotate, then translate: each turn of the loop gives the point in the parent's
    // space, and the root's turn gives world space.
    p = {p.x * t->localScale->x, p.y * t->localScale->y, p.z * t->localScale->z};
    p = Rotate(p, t->localRotation) + t->localPosition;
    t = t->parent_;
  }
  return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  std::vector<const Transform*> chain;
  for (const Transform* t = this; t; t = t->parent_) chain.push_back(t);
  Vector3 p = world;
  // The chain was gathered from this node upwards, so it is read backwards to undo the root's
  // transform first.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Transform* t = *it;
    p = Rotate(p - t->localPosition, -t->localRotation);
    // A zero scale has no inverse, so that axis gives 0 instead of dividing by zero.
    p = {t->localScale->x != 0 ? p.x / t->localScale->x : 0,
         t->localScale->y != 0 ? p.y / t->localScale->y : 0,
         t->localScale->z != 0 ? p.z / t->localScale->z : 0};
  }
  return p;
}

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
  float r = 0;
  for (const Transform* t = this; t; t = t->parent_) r += t->localRotation;
  return r;
}

Vector3 Transform::lossyScale() const {
  Vector3 s{1, 1, 1};
  for (const Transform* t = this; t; t = t->parent_)
    s = {s.x * t->localScale->x, s.y * t->localScale->y, s.z * t->localScale->z};
  return s;
}

void Transform::MarkDrawChanged() const {
  gameObject_.tree().MarkDrawChanged();
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  MarkDrawChanged();
  std::erase(parent_->children_, this);
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // IsChildOf does not count a node as its own child, hence the separate test. Together they keep
  // out cycles, on which the parent walks would never end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  // World values must be read while the old parent is still linked.
  Vector3 world = position();
  float worldRotation = rotation();
  gameObject_.OnParentChanging(parent);
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  MarkDrawChanged();
  if (worldPositionStays) {
    SetPosition(world);
    // Rotations add up along the chain: world 90 under a parent at 30 leaves 60. Scale is not
    // adjusted.
    localRotation = worldRotation - (parent_ ? parent_->rotation() : 0);
  }
  gameObject_.OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= int(children_.size())) return nullptr;
  return children_[index];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return gameObject_.RootIndex();
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return int(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  std::erase(list, this);
  // The list is already one shorter: with three children, SetAsLastSibling passes 3, which becomes
  // 2, the end.
  index = std::clamp(index, 0, int(list.size()));
  list.insert(list.begin() + index, this);
  MarkDrawChanged();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(int(parent_->children_.size()));
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* child : children_)
    if (child->gameObject().name() == name) return child;
  return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = parent_; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

}  // namespace engine
