/*
 * Moves a named state forward in time each frame and switches states by call or by the
 * controller's transitions. Enter builds a state from the controller and the timing table; Play
 * makes it current at once, while BeginTransition puts it beside the current one until Update has
 * counted out the fade. When no frame can change anything, Update leaves the frame pass and notes
 * the clock. Wake, run first by the calls that change state or parameters, adds the time missed
 * since then and rejoins the pass.
 */
#include "engine/anim/Animator.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"

namespace engine::anim {

namespace {
// Slack for rounding in summed frame times: ten steps of 0.1 add up to just under 1.0 and must
// still count as reaching it.
constexpr double kEpsilon = 1e-9;
}

// Drops both states but keeps parameters, triggers and the list of clips already warned about. No
// new state is entered here.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  Wake();
  controller_ = std::move(controller);
  current_.reset();
  next_.reset();
}

void Animator::SetController(const std::string& timingControllerName) {
  SetController(AnimatorController::FromTimings(timingControllerName));
}

// A state the controller lacks is not refused: its own name serves as the clip name, at speed 1. A
// clip of length 0.35 entered at normalized time 0.5 starts at 0.175 seconds.
Animator::Running Animator::Enter(const std::string& state, double normalizedTime) {
  Running r;
  r.name = state;
  std::string clip = state;
  const std::string controllerName = controller_ ? controller_->name() : std::string();
  if (controller_) {
    if (const AnimatorState* s = controller_->FindState(state)) {
      clip = s->clip;
      r.speed = s->speed;
    }
  }
  // The insert succeeds only the first time a clip name is missing, which limits the warning to
  // once per name for this animator.
  if (auto timing = AnimationTimings::Current().Clip(controllerName, clip)) {
    r.length = timing->length;
    r.loop = timing->loop;
  } else if (warned_.insert(clip).second) {
    Log::Warning("animation: clip '", clip, "' of controller '", controllerName,
                 "' is not in the timing table; its length is 0");
  }
  r.time = normalizedTime * r.length;
  r.enteredFrame = FrameClock().frameCount();
  return r;
}

void Animator::Play(const std::string& state, std::optional<float> normalizedTime) {
  Wake();
  // A bare Play of the current state does nothing even after that state has ended; passing 0
  // restarts it. During a fade it goes on, restarting the state and cancelling the fade.
  if (current_ && current_->name == state && !normalizedTime && !next_) return;
  current_ = Enter(state, normalizedTime.value_or(0));
  next_.reset();
  stateEntered.Invoke(state);
}

void Animator::CrossFade(const std::string& state, float seconds) {
  Wake();
  if (seconds <= 0 || !current_) {
    // The explicit 0 forces a restart even when the state is already current.
    Play(state, 0.0f);
    return;
  }
  BeginTransition(state, seconds);
}

// Called during a fade, this replaces the incoming state and starts the fade anew; the outgoing
// state stays current.
void Animator::BeginTransition(const std::string& to, float seconds) {
  next_ = Enter(to, 0);
  fadeDuration_ = seconds;
  fadeElapsed_ = 0;
  stateEntered.Invoke(to);
}

// A trigger stays set until a taken transition consumes it through an If condition or ResetTrigger
// removes it. Triggers are kept apart from the parameters, so one name can exist in both.
void Animator::SetTrigger(const std::string& name) {
  Wake();
  triggers_.insert(name);
}
void Animator::ResetTrigger(const std::string& name) {
  Wake();
  triggers_.erase(name);
}
void Animator::SetBool(const std::string& name, bool value) {
  Wake();
  params_[name] = value ? 1.0f : 0.0f;
}
// All parameters share one float map, so integers beyond 16777216 may be rounded. GetInteger cuts
// fractions: 2.7 reads as 2.
void Animator::SetInteger(const std::string& name, int value) {
  Wake();
  params_[name] = static_cast<float>(value);
}
void Animator::SetFloat(const std::string& name, float value) {
  Wake();
  params_[name] = value;
}
bool Animator::GetBool(const std::string& name) const {
  auto it = params_.find(name);
  return it != params_.end() && it->second != 0;
}
int Animator::GetInteger(const std::string& name) const {
  auto it = params_.find(name);
  return it == params_.end() ? 0 : static_cast<int>(it->second);
}
float Animator::GetFloat(const std::string& name) const {
  auto it = params_.find(name);
  return it == params_.end() ? 0 : it->second;
}

AnimatorStateInfo Animator::Info(const Running& s, double pendingTime) {
  AnimatorStateInfo info;
  info.name = s.name;
  info.length = s.length;
  info.time = s.time + pendingTime;
  info.loop = s.loop;
  // Uses the time including the pending part. A clip of length 0 cannot be divided by and falls
  // back to its ended flag.
  info.normalizedTime = s.length > 0 ? info.time / s.length : NormalizedTime(s);
  return info;
}

// Time is not wrapped for loops: a looping clip of length 1 reads 2.5 after 2.5 seconds.
double Animator::NormalizedTime(const Running& s) {
  return s.length > 0 ? s.time / s.length : (s.ended ? 1.0 : 0.0);
}

const Clock& Animator::FrameClock() {
  // The engine never changes for a component; the frame pass reads its clock
  // without walking up to the engine every frame.
  if (!clock_) clock_ = &engine().clock();
  return *clock_;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
  return current_ ? Info(*current_, IdleTime()) : AnimatorStateInfo{};
}

double Animator::ClockTime() {
  const Clock& clock = FrameClock();
  return unscaledTime ? clock.unscaledTime() : clock.time();
}

// Scales the elapsed clock time as Update and Advance would have: 2 seconds at speed 0.5 and state
// speed 2 give 2. The clock pointer is already set whenever idleSince_ is, because ClockTime
// fetches it.
double Animator::IdleTime() const {
  if (!idleSince_ || !current_ || clock_ == nullptr) return 0;
  const double now = unscaledTime ? clock_->unscaledTime() : clock_->time();
  return (now - *idleSince_) * speed * current_->speed;
}

// Repeats the filters of EvaluateTransitions and must change together with them; otherwise the
// animator could sleep through a transition that was due.
bool Animator::Idle() const {
  if (next_) return false;
  if (!current_) return true;
  if (current_->loop || !current_->ended) return false;
  if (!controller_) return true;
  const std::string& now = current_->name;
  const double normalizedTime = NormalizedTime(*current_);
  for (const AnimatorTransition& t : controller_->transitions()) {
    const bool anyState = t.from.empty();
    if (anyState ? t.to == now : t.from != now) continue;
    // Such a transition never fires, so it must not keep the animator on the pass.
    if (t.conditions.empty() && !t.hasExitTime) continue;
    // Waiting for its exit time, or able to go now: frames still matter.
    if (t.hasExitTime && normalizedTime < t.exitTime - kEpsilon) return false;
    if (ConditionsHold(t)) return false;
  }
  return true;
}

void Animator::Wake() {
  if (idleWhileDisabled_) {
    // Its time was counted up to the disable; back on the pass for the enable.
    idleWhileDisabled_ = false;
    SetUpdates(true);
    return;
  }
  if (!idleSince_) return;
  // Must come before the reset, since IdleTime returns 0 once idleSince_ is empty.
  if (current_) current_->time += IdleTime();
  idleSince_.reset();
  // The frame's time is counted: this frame's update must not count it again.
  wokenFrame_ = FrameClock().frameCount();
  SetUpdates(true);
}

std::optional<AnimatorStateInfo> Animator::GetNextStateInfo() const {
  if (!next_) return std::nullopt;
  return Info(*next_);
}

bool Animator::HasState(const std::string& name) const {
  return controller_ && controller_->FindState(name);
}

std::vector<ClipTiming> Animator::clips() const {
  if (!controller_) return {};
  if (const auto* list = AnimationTimings::Current().Controller(controller_->name())) return *list;
  return {};
}

double Animator::ClipLength(const std::string& clip) const {
  for (const ClipTiming& c : clips())
    if (c.name == clip) return c.length;
  return 0;
}

void Animator::OnEnable() {
  if (!idleWhileDisabled_) return;
  idleWhileDisabled_ = false;
  // Counting restarts from now, which leaves the disabled span out of the state's time.
  idleSince_ = ClockTime();
}

void Animator::OnDisable() {
  // An idle state stops counting as a running one does off the pass.
  if (!idleSince_) return;
  if (current_) current_->time += IdleTime();
  idleSince_.reset();
  idleWhileDisabled_ = true;
}

void Animator::Start() {
  // A state played before Start is kept.
  if (!current_ && controller_ && !controller_->defaultState().empty())
    Play(controller_->defaultState(), 0.0f);
}

// A state's time keeps growing after its end, but stateEnded fires once per entry. A clip of
// length 0 ends on the first frame after the one it was entered in.
void Animator::Advance(Running& s, double dt, long long frame) {
  if (s.enteredFrame == frame) return;
  s.time += dt * s.speed;
  if (!s.loop && !s.ended && s.time >= s.length - kEpsilon) {
    s.ended = true;
    // Copied because a listener may replace the state that owns the string.
    const std::string name = s.name;
    stateEnded.Invoke(name);  // may replace the state; `s` is not used after this
  }
}

// All conditions must hold, and an empty list holds. Unset parameters read as 0, so Less than 1 is
// true for them. Triggers matter only to If and IfNot.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const bool triggered = triggers_.count(c.parameter) > 0;
    const float v = GetFloat(c.parameter);
    bool ok = false;
    switch (c.mode) {
      case Condition::If:
        ok = triggered || v != 0;
        break;
      case Condition::IfNot:
        ok = !triggered && v == 0;
        break;
      case Condition::Greater:
        ok = v > c.threshold;
        break;
      case Condition::Less:
        ok = v < c.threshold;
        break;
      case Condition::Equals:
        ok = v == c.threshold;
        break;
      case Condition::NotEqual:
        ok = v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions)
    if (c.mode == Condition::If) triggers_.erase(c.parameter);
}

// Takes at most one transition per call, the first match in the order added. A state entered this
// frame cannot leave until the next, so a chain moves one state per frame.
void Animator::EvaluateTransitions() {
  if (!controller_ || !current_ || controller_->transitions().empty()) return;
  const long long frame = FrameClock().frameCount();
  if (current_->enteredFrame == frame) return;
  // Read without copying: the first transition taken replaces the state.
  const std::string& now = current_->name;
  const double normalizedTime = NormalizedTime(*current_);
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : controller_->transitions()) {
      const bool anyState = t.from.empty();
      if ((pass == 0) != anyState) continue;  // any-state transitions first
      if (anyState ? t.to == now : t.from != now) continue;
      if (t.conditions.empty() && !t.hasExitTime) continue;
      if (t.hasExitTime && normalizedTime < t.exitTime - kEpsilon) continue;
      if (!ConditionsHold(t)) continue;
      // Done before the state is entered, so a trigger set again by a stateEntered listener
      // survives.
      ConsumeTriggers(t);
      if (t.duration <= 0) {
        Play(t.to, 0.0f);
      } else {
        BeginTransition(t.to, t.duration);
      }
      return;
    }
  }
}

void Animator::Update() {
  const Clock& clock = FrameClock();
  const long long frame = clock.frameCount();
  const double dt = (unscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime()) * speed;
  if (current_ && wokenFrame_ != frame) Advance(*current_, dt, frame);
  if (next_) {
    // Read before Advance, whose listeners may replace or clear the incoming state. The entry
    // frame adds nothing to the fade: a 0.5 second fade at 0.25 per frame ends on the second frame
    // after it.
    const bool fresh = next_->enteredFrame == frame;
    Advance(*next_, dt, frame);
    if (next_ && !fresh) {
      fadeElapsed_ += dt;
      if (fadeElapsed_ >= fadeDuration_ - kEpsilon) {
        // The incoming state keeps the time it gathered during the fade.
        current_ = std::move(next_);
        next_.reset();
      }
    }
  }
  // Transitions wait while a fade runs, but are checked in the same frame it completes.
  if (!next_) EvaluateTransitions();
  if (Idle()) {
    // The state's time is counted up to this frame, so idle time starts exactly here.
    idleSince_ = ClockTime();
    SetUpdates(false);
  }
}

}  // namespace engine::anim
