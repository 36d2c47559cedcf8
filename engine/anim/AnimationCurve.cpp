/*
 * Keeps keys sorted by time and blends between the two keys around the requested time. Every
 * insertion ends in the Keyframe overload of AddKey, which holds the order and then refreshes the
 * automatic tangents, so Evaluate only reads and can use a binary search.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  AnimationCurve c;
  // With equal times the second key replaces the first, leaving a constant v1.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  c.AddKey({t0, v0, slope, slope, false});
  c.AddKey({t1, v1, slope, slope, false});
  return c;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  AnimationCurve c;
  c.AddKey({t0, v0, 0, 0, false});
  c.AddKey({t1, v1, 0, 0, false});
  return c;
}

void AnimationCurve::AddKey(float time, float value) {
  AddKey(Keyframe{time, value, 0, 0, true});
}

void AnimationCurve::AddKey(const Keyframe& key) {
  auto it = std::find_if(keys_.begin(), keys_.end(),
                         [&](const Keyframe& k) { return std::abs(k.time - key.time) < 1e-6f; });
  if (it != keys_.end()) {
    *it = key;
  } else {
    keys_.insert(
        std::upper_bound(keys_.begin(), keys_.end(), key,
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; }),
        key);
  }
  RecomputeTangents();
}

void AnimationCurve::RecomputeTangents() {
  const std::size_t n = keys_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Keyframe& k = keys_[i];
    if (!k.autoTangents) continue;
    float tangent = 0;
    if (i > 0 && i + 1 < n) {
      const Keyframe& a = keys_[i - 1];
      const Keyframe& b = keys_[i + 1];
      // Values 0, 1, 3 at times 0, 1, 2 give the middle key slope 1.5; values 0, 1.1, 1 make it a
      // peak with slope 0. Equalling a neighbour also counts as flat.
      const bool extremum = (k.value - a.value) * (b.value - k.value) <= 0;
      if (!extremum && b.time != a.time) tangent = (b.value - a.value) / (b.time - a.time);
    }
    k.inTangent = k.outTangent = tangent;
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The early returns above guarantee a key on both sides, so hi - 1 is valid.
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *hi;
  const Keyframe& a = *(hi - 1);
  const float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  const float s = (time - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are slopes per unit of time, so dt scales them to the 0 to 1 span of s.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine::anim
