#pragma once
// The states and transitions an Animator runs. State lengths come from the
// timing table (controller name + clip name); transitions fire on parameter
// conditions and/or the exit time, with a cross-fade of `duration` seconds.
//
//   auto c = std::make_shared<anim::AnimatorController>("RollButton");
//   c->AddState("Normal");
//   c->AddState("Pressed");
//   c->AddTransition("Normal", "Pressed").When(anim::Condition::If, "press");
//   c->AddTransition("Pressed", "Normal").AtExitTime(1.0f).Fade(0.1f);
//   animator->SetController(c);
//
// FromTimings(name) makes one state per clip of the table (the first is the
// default state) and no transitions: what panels use with Play("close").

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine::anim {

enum class Condition { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  Condition mode = Condition::If;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalized time of the source state
  float duration = 0;  // cross-fade, seconds

  AnimatorTransition& When(Condition mode, std::string parameter, float threshold = 0) {
    conditions.push_back({mode, std::move(parameter), threshold});
    return *this;
  }
  AnimatorTransition& AtExitTime(float normalized) {
    hasExitTime = true;
    exitTime = normalized;
    return *this;
  }
  AnimatorTransition& Fade(float seconds) {
    duration = seconds;
    return *this;
  }
};

struct AnimatorState {
  std::string name;
  std::string clip;  // the clip in the timing table
  float speed = 1;
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name) : name_(std::move(name)) {}
  static std::shared_ptr<AnimatorController> FromTimings(const std::string& name);

  const std::string& name() const { return name_; }
  AnimatorState& AddState(const std::string& name, const std::string& clip = "");
  const AnimatorState* FindState(const std::string& name) const;
  const std::deque<AnimatorState>& states() const { return states_; }
  void SetDefaultState(const std::string& name) { default_ = name; }
  const std::string& defaultState() const;

  AnimatorTransition& AddTransition(const std::string& from, const std::string& to);
  AnimatorTransition& AddAnyStateTransition(const std::string& to);
  const std::deque<AnimatorTransition>& transitions() const { return transitions_; }

 private:
  std::string name_;
  std::deque<AnimatorState> states_;
  std::deque<AnimatorTransition> transitions_;
  std::string default_;
};

}  // namespace engine::anim
