#pragma once
// A camera rig: named virtual cameras with priorities, of which the highest-
// priority active one is live (ties: the one activated last). When the live
// camera changes, the rig's output blends from where it was to the new camera
// over the default blend (ease in/out by default). Time advances only through
// Update(dt).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera2D.h"

namespace engine {

enum class BlendStyle { Cut, EaseInOut, Linear };

struct CameraBlend {
  BlendStyle style = BlendStyle::EaseInOut;
  float seconds = 2;
};

// Fraction of a blend covered after `t` (0..1) of its time.
float BlendCurve(BlendStyle style, float t);

class VirtualCamera {
 public:
  VirtualCamera(std::string name, int priority, CameraState state)
      : name_(std::move(name)),
        priority_(priority),
        follow_(state.position),
        orthographicSize_(state.orthographicSize) {}

  const std::string& name() const { return name_; }
  int priority() const { return priority_; }
  void SetPriority(int priority) { priority_ = priority; }
  bool active() const { return active_; }

  // The followed point; the camera looks at follow + offset.
  Vector2 follow() const { return follow_; }
  void SetFollow(Vector2 p) { follow_ = p; }
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 o) { offset_ = o; }
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }

  CameraState State() const { return {follow_ + offset_, orthographicSize_}; }

 private:
  friend class CameraRig;
  std::string name_;
  int priority_;
  Vector2 follow_;
  Vector2 offset_;
  float orthographicSize_;
  bool active_ = false;
  uint64_t activation_ = 0;
};

class CameraRig {
 public:
  // Adds an inactive camera; a name already present returns that camera.
  VirtualCamera& Add(const std::string& name, int priority, CameraState state);
  VirtualCamera* Find(const std::string& name);
  const VirtualCamera* Find(const std::string& name) const;
  // False when no camera has that name.
  bool SetActive(const std::string& name, bool active);
  // Activates exactly the named cameras and deactivates the others.
  void SetActiveOnly(const std::vector<std::string>& names);

  const CameraBlend& defaultBlend() const { return defaultBlend_; }
  void SetDefaultBlend(const CameraBlend& blend) { defaultBlend_ = blend; }

  // Picks the live camera, starts a blend when it changed, advances the blend.
  void Update(float dt);

  // What the rendering camera should show (the last output when no camera is
  // active).
  const CameraState& output() const { return output_; }
  const VirtualCamera* liveCamera() const { return live_; }
  bool IsBlending() const { return blending_; }
  void ApplyTo(Camera2D& camera) const { camera.SetState(output_); }

 private:
  VirtualCamera* PickLive();
  void Evaluate();

  std::vector<std::unique_ptr<VirtualCamera>> cameras_;
  CameraBlend defaultBlend_;
  VirtualCamera* live_ = nullptr;
  bool hasOutput_ = false;
  CameraState output_;
  bool blending_ = false;
  CameraState blendFrom_;
  CameraBlend blend_;
  float blendElapsed_ = 0;
  uint64_t activationCounter_ = 0;
};

}  // namespace engine
