#pragma once
// Drawing a slow animation at a low frame rate on a shared grid of times:
// every caller with the same rate steps on the same frames, so several
// figures moving at once cost one redraw per step, not one each.
//
//   if (!engine::anim::DueOnFrameGrid(now, 12, nextDraw_)) return;  // 12 steps a second

#include <cmath>

namespace engine::anim {

// True when `now` has reached `next` (then set to the next step of the
// grid of `rate` steps a second after `now`).
inline bool DueOnFrameGrid(double now, double rate, double& next) {
  if (now < next) return false;
  next = (std::floor(now * rate) + 1) / rate;
  return true;
}

}  // namespace engine::anim
