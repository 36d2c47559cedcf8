#pragma once
// Fixed-step updates for simulations that must not depend on the frame rate
// (particle bursts): time goes in, whole steps come out.
//
//   anim::FixedStepper stepper(1.0 / 60);
//   for (int i = stepper.Advance(dt); i > 0; --i) Simulate(stepper.step());
//
// At most maxSteps are returned per call; the rest of a long stall is dropped
// so a hitch never snowballs.

namespace engine::anim {

class FixedStepper {
 public:
  explicit FixedStepper(double step = 1.0 / 60, int maxSteps = 8)
      : step_(step > 0 ? step : 1.0 / 60), maxSteps_(maxSteps > 0 ? maxSteps : 1) {}

  int Advance(double dt) {
    if (dt > 0) accumulated_ += dt;
    int steps = 0;
    while (accumulated_ >= step_ - 1e-9 && steps < maxSteps_) {
      accumulated_ -= step_;
      ++steps;
    }
    if (steps == maxSteps_ && accumulated_ >= step_) accumulated_ = 0;
    if (accumulated_ < 0) accumulated_ = 0;
    return steps;
  }
  double step() const { return step_; }
  // Fraction of a step waiting (for smoothing a draw between steps).
  double alpha() const { return accumulated_ / step_; }
  void Reset() { accumulated_ = 0; }

 private:
  double step_;
  int maxSteps_;
  double accumulated_ = 0;
};

}  // namespace engine::anim
