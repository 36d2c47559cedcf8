#pragma once
// Easing functions for tweens: map a linear 0..1 fraction of time to the
// fraction of the change applied (In: slow start, Out: slow end).

namespace engine::anim {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// f(0) = 0 and f(1) = 1 for every ease; Back and Elastic overshoot between.
float Evaluate(Ease ease, float t);

}  // namespace engine::anim
