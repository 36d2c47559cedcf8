#pragma once
// A curve through keys (time, value) with Hermite interpolation between them.
// Keys added without tangents get automatic ones: the slope through the two
// neighbours, flattened at the ends and at local peaks and dips so the curve
// never overshoots a key.
//
//   anim::AnimationCurve bounce;
//   bounce.AddKey(0, 0); bounce.AddKey(0.6f, 1.1f); bounce.AddKey(1, 1);
//   float v = bounce.Evaluate(0.3f);
//   tween->SetEase(bounce);   // a curve as a tween's ease
//
// Before the first key and after the last, the curve holds the end values.

#include <vector>

namespace engine::anim {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  bool autoTangents = true;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // A straight line (explicit tangents) and a smooth start-stop curve.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // Adds a key with automatic tangents (a key at the same time is replaced).
  void AddKey(float time, float value);
  void AddKey(const Keyframe& key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  std::size_t length() const { return keys_.size(); }

  float Evaluate(float time) const;
  // The time of the last key (0 without keys).
  float duration() const { return keys_.empty() ? 0 : keys_.back().time; }

 private:
  void RecomputeTangents();
  std::vector<Keyframe> keys_;
};

}  // namespace engine::anim
