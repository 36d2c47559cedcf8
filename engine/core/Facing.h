#pragma once
// Turns about the vertical axis of figures that stand on a ground plane
// (x across, z ahead, y up), as yaw angles in degrees: 0 looks along +z.
// The figures' models look backwards, so their facing of a direction is the
// look along it followed by a half turn.

#include <cmath>
#include <numbers>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

// The facing of the flat part of `d`, or none when it is too short to tell
// (a squared length of at most 0.0001).
inline std::optional<float> FacingYaw(Vector3 d) {
  const float squared = d.x * d.x + d.z * d.z;
  if (squared <= 0.0001f) return std::nullopt;
  const float look = std::atan2(d.x, d.z) * 180.0f / std::numbers::pi_v<float>;
  return std::fmod(look + 180.0f + 360.0f, 360.0f);
}

// Whether a figure at `yaw` heads towards the screen's left (its picture
// drawn mirrored), or none when it faces straight into or out of the screen.
inline std::optional<bool> FacesScreenLeft(float yaw) {
  const float sideways = std::sin(yaw * std::numbers::pi_v<float> / 180.0f);
  if (std::abs(sideways) <= 1e-3f) return std::nullopt;
  return sideways > 0;
}

}  // namespace engine
