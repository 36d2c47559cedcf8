/*
 * Picks one live camera from the active ones and produces an output state that cuts or blends to
 * it. Activation flags only take effect at the next Update, which selects the camera, starts or
 * advances a blend and then evaluates the output.
 */
#include "engine/render/CameraRig.h"

#include <algorithm>

namespace engine {

float BlendCurve(BlendStyle style, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (style) {
    case BlendStyle::Cut:
      return 1;
    case BlendStyle::Linear:
      return t;
    case BlendStyle::EaseInOut:
      // Slow at both ends: 0.25 maps to 0.15625, and 0.5 to 0.5.
      return t * t * (3 - 2 * t);
  }
  return 1;
}

VirtualCamera& CameraRig::Add(const std::string& name, int priority, CameraState state) {
  // A name already present returns its camera unchanged; the given priority and state are dropped.
  if (VirtualCamera* existing = Find(name)) return *existing;
  cameras_.push_back(std::make_unique<VirtualCamera>(name, priority, state));
  return *cameras_.back();
}

VirtualCamera* CameraRig::Find(const std::string& name) {
  for (auto& c : cameras_) {
    if (c->name() == name) return c.get();
  }
  return nullptr;
}

const VirtualCamera* CameraRig::Find(const std::string& name) const {
  return const_cast<CameraRig*>(this)->Find(name);
}

bool CameraRig::SetActive(const std::string& name, bool active) {
  VirtualCamera* camera = Find(name);
  if (!camera) return false;
  // Only a switch from inactive to active takes a new number, so activating an active camera again
  // doesn't move it ahead of others with equal priority.
  if (active && !camera->active_) camera->activation_ = ++activationCounter_;
  camera->active_ = active;
  return true;
}

void CameraRig::SetActiveOnly(const std::vector<std::string>& names) {
  for (auto& c : cameras_) {
    bool wanted = std::find(names.begin(), names.end(), c->name()) != names.end();
    SetActive(c->name(), wanted);
  }
}

VirtualCamera* CameraRig::PickLive() {
  VirtualCamera* best = nullptr;
  for (auto& c : cameras_) {
    if (!c->active_) continue;
    // Higher priority wins, then the later activation.
    if (!best || c->priority_ > best->priority_ ||
        (c->priority_ == best->priority_ && c->activation_ > best->activation_)) {
      best = c.get();
    }
  }
  return best;
}

void CameraRig::Update(float dt) {
  VirtualCamera* next = PickLive();
  if (next && next != live_) {
    if (hasOutput_ && defaultBlend_.style != BlendStyle::Cut && defaultBlend_.seconds > 0) {
      // A blend starts from wherever the output is now, also mid-blend.
      blendFrom_ = output_;
      blend_ = defaultBlend_;
      blendElapsed_ = 0;
      blending_ = true;
    } else {
      blending_ = false;
    }
    live_ = next;
  } else if (!next) {
    // Clearing the live camera makes its return count as a change, so it can blend in from the
    // kept output.
    live_ = nullptr;
    blending_ = false;
    return;  // keep showing the last output
  } else if (blending_) {
    blendElapsed_ += std::max(0.0f, dt);
  }
  Evaluate();
}

void CameraRig::Evaluate() {
  // The target is read anew on each call, so a blend follows a live camera that moves. Update must
  // have set the live camera first.
  const CameraState target = live_->State();
  // Ending the blend here makes the output land exactly on the target.
  if (blending_ && blendElapsed_ >= blend_.seconds) blending_ = false;
  output_ = blending_ ? CameraState::Lerp(blendFrom_, target,
                                          BlendCurve(blend_.style, blendElapsed_ / blend_.seconds))
                      : target;
  hasOutput_ = true;
}

}  // namespace engine
