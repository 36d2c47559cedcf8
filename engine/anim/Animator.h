#pragma once
// The animator stand-in: named states with lengths from the timing table,
// parameters (triggers, bools, ints, floats) that drive the controller's
// transitions, cross-fades, current-state queries and end callbacks.
//
//   auto* animator = panel->AddComponent<anim::Animator>();
//   animator->SetController("Panel");              // states = the table's clips
//   animator->Play("close");
//   animator->stateEnded.AddListener([](const std::string& s) { ... });
//   float wait = animator->ClipLength("close");   // 0 when the table lacks it
//   animator->SetTrigger("press"); animator->SetBool("open", true);
//
// A state entered in a frame starts counting in the next frame, so its end
// callback fires exactly `length` seconds (scaled, or unscaled when asked)
// after it was entered. A clip missing from the table has length 0 and logs a
// warning when its state is first entered. Looping clips never end.
//
// An animator with nothing left to do (no state, or an ended state that no
// transition can leave until a parameter changes) leaves the frame's update
// pass; its state's time still reads as running while it is active and
// enabled (and stands still otherwise, as a running state's does), and any
// change (a state, a parameter, a trigger, a controller) brings it back.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationTimings.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class Clock;
}

namespace engine::anim {

struct AnimatorStateInfo {
  std::string name;
  double length = 0;
  double time = 0;            // seconds since the state was entered (times speed)
  double normalizedTime = 0;  // time / length (1 when the length is 0 and it ran)
  bool loop = false;
  bool IsName(const std::string& n) const { return name == n; }
};

class Animator : public Component {
 public:
  float speed = 1;
  bool unscaledTime = false;

  void SetController(std::shared_ptr<const AnimatorController> controller);
  void SetController(const std::string& timingControllerName);
  const AnimatorController* controller() const { return controller_.get(); }

  // Plays a state from `normalizedTime`; without it, a state already playing
  // keeps going.
  void Play(const std::string& state, std::optional<float> normalizedTime = std::nullopt);
  // Blends into a state over `seconds`.
  void CrossFade(const std::string& state, float seconds);

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  void SetInteger(const std::string& name, int value);
  void SetFloat(const std::string& name, float value);
  bool GetBool(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  float GetFloat(const std::string& name) const;

  AnimatorStateInfo GetCurrentStateInfo() const;
  std::optional<AnimatorStateInfo> GetNextStateInfo() const;
  bool IsInTransition() const { return next_.has_value(); }
  bool HasState(const std::string& name) const;

  // The controller's clips in table order, and one clip's length (0 if absent).
  std::vector<ClipTiming> clips() const;
  double ClipLength(const std::string& clip) const;

  Event<const std::string&> stateEntered;
  Event<const std::string&> stateEnded;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  struct Running {
    std::string name;
    double length = 0;
    bool loop = false;
    float speed = 1;
    double time = 0;
    bool ended = false;
    long long enteredFrame = -1;
  };
  Running Enter(const std::string& state, double normalizedTime);
  void Advance(Running& s, double dt, long long frame);
  bool ConditionsHold(const AnimatorTransition& t) const;
  void ConsumeTriggers(const AnimatorTransition& t);
  void EvaluateTransitions();
  void BeginTransition(const std::string& to, float seconds);
  static AnimatorStateInfo Info(const Running& s, double pendingTime = 0);
  // True when no frame can change anything until a call does.
  bool Idle() const;
  // While idle: the time the current state has run since the pass was left.
  double IdleTime() const;
  // Back on the pass, the idle time counted (called by every change).
  void Wake();
  double ClockTime();
  static double NormalizedTime(const Running& s);
  const Clock& FrameClock();

  std::shared_ptr<const AnimatorController> controller_;
  std::optional<Running> current_;
  std::optional<Running> next_;
  double fadeDuration_ = 0, fadeElapsed_ = 0;
  std::map<std::string, float> params_;
  std::set<std::string> triggers_;
  std::set<std::string> warned_;
  const Clock* clock_ = nullptr;
  std::optional<double> idleSince_;  // the clock's time when the pass was left
  bool idleWhileDisabled_ = false;   // idle when disabled: the idle time resumes on enable
  long long wokenFrame_ = -1;        // the frame the idle time was counted up to
};

}  // namespace engine::anim
