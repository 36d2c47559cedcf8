#pragma once
// A tween changes something over time: it waits its delay, captures the start
// value, then applies the eased fraction every frame and calls its completion
// callbacks at the end. Tweens start running the frame after they are made
// and are driven by the engine's TweenRunner; a tween bound to an object is
// killed (without completing) when the object is destroyed.
//
//   auto t = anim::MoveTo(rect, {540, 300}, 0.4);   // see Tweens.h
//   t->SetEase(anim::Ease::OutBack).SetDelay(0.1).OnComplete([] { ... });
//   t->SetLoops(-1, anim::LoopType::Yoyo);           // pulse forever
//   t->Kill();                                        // stop where it is
//   t->Kill(true);                                    // jump to the end, complete
//
// Scaled game time by default; SetUnscaled() for tweens that run while the
// game is paused.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"

namespace engine {
class GameObject;
}

namespace engine::anim {

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  Tween& SetEase(Ease ease);
  Tween& SetEase(AnimationCurve curve);
  Tween& SetDelay(double seconds);
  // count < 0: forever (not inside a sequence).
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  Tween& SetUnscaled(bool unscaled = true);
  // The object whose destruction kills this tween and that Kill(target) finds.
  Tween& SetTarget(GameObject* target);
  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);

  // Stops the tween; with `complete` it first jumps to the end and completes.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }

  bool IsActive() const { return !killed_ && !completed_; }
  bool IsPlaying() const { return IsActive() && !paused_; }
  bool IsComplete() const { return completed_; }
  double duration() const { return duration_; }
  double delay() const { return delay_; }
  // Duration times loops (infinite loops: the one cycle), without the delay.
  double TotalDuration() const;
  double elapsed() const { return elapsed_; }
  GameObject* target() const { return target_; }
  bool unscaled() const { return unscaled_; }
  virtual bool Involves(const GameObject* object) const { return target_ == object; }

 protected:
  explicit Tween(double duration) : duration_(duration < 0 ? 0 : duration) {}
  // Captures the start values (after the delay).
  virtual void Begin() {}
  // Shows the tween at `time` seconds into its cycles (0 .. TotalDuration).
  virtual void Render(double time);
  // Applies an eased fraction (simple tweens).
  virtual void Apply(float /*eased*/) {}
  float EasedFraction(float linear) const;

 private:
  friend class Sequence;
  friend class TweenRunner;
  // Advances by `dt`; true when the tween has ended (completed or killed).
  bool Advance(double dt);
  void StartIfNeeded();
  void Finish();

  double duration_;
  double delay_ = 0;
  double delayLeft_ = 0;
  double elapsed_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::OutQuad;
  std::optional<AnimationCurve> curve_;
  bool unscaled_ = false;
  bool paused_ = false;
  bool started_ = false;
  bool completed_ = false;
  bool killed_ = false;
  bool nested_ = false;
  long long createdFrame_ = -1;
  GameObject* target_ = nullptr;
  std::vector<std::function<void()>> onStart_, onUpdate_, onComplete_, onKill_;
};

using TweenPtr = std::shared_ptr<Tween>;

// A tween made of functions: `begin` captures the start, `apply` takes the
// eased fraction. The building block of every ready-made tween.
class FunctionTween : public Tween {
 public:
  FunctionTween(double duration, std::function<void()> begin, std::function<void(float)> apply)
      : Tween(duration), begin_(std::move(begin)), apply_(std::move(apply)) {}

 protected:
  void Begin() override {
    if (begin_) begin_();
  }
  void Apply(float eased) override {
    if (apply_) apply_(eased);
  }

 private:
  std::function<void()> begin_;
  std::function<void(float)> apply_;
};

}  // namespace engine::anim
