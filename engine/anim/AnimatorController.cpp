/*
 * Builds and searches the states and transitions that an Animator steps through. The add methods
 * return references into deques, which stay valid as more elements are appended.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimationTimings.h"
#include "engine/core/Log.h"

namespace engine::anim {

// An unknown name still yields a usable controller, with no states. Repeated clip names in the
// table collapse into one state.
std::shared_ptr<AnimatorController> AnimatorController::FromTimings(const std::string& name) {
  auto controller = std::make_shared<AnimatorController>(name);
  const auto* clips = AnimationTimings::Current().Controller(name);
  if (!clips) {
    Log::Warning("animation: no controller '", name, "' in the timing table");
    return controller;
  }
  for (const ClipTiming& clip : *clips) controller->AddState(clip.name);
  return controller;
}

// An existing state is returned unchanged and the clip argument is then ignored. An empty clip
// means the state's own name.
AnimatorState& AnimatorController::AddState(const std::string& name, const std::string& clip) {
  for (AnimatorState& s : states_)
    if (s.name == name) return s;
  states_.push_back({name, clip.empty() ? name : clip, 1});
  return states_.back();
}

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
  for (const AnimatorState& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

// An explicit default wins without a check that such a state exists. The static empty string gives
// the reference something lasting to point to.
const std::string& AnimatorController::defaultState() const {
  static const std::string kNone;
  if (!default_.empty()) return default_;
  return states_.empty() ? kNone : states_.front().name;
}

AnimatorTransition& AnimatorController::AddTransition(const std::string& from,
                                                      const std::string& to) {
  AnimatorTransition t;
  t.from = from;
  t.to = to;
  transitions_.push_back(t);
  return transitions_.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(const std::string& to) {
  // The empty source name is what marks a transition as leaving any state.
  return AddTransition("", to);
}

}  // namespace engine::anim
