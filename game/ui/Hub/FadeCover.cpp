/*
 * Eases a canvas group's alpha to full or clear, starting from whatever it was when the fade was
 * asked for, and pulses the dots by the same clock.
 */
#include "game/ui/Hub/FadeCover.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/app/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace game {

void FadeCover::FadeIn() {
  startAlpha_ = alpha_;
  in_ = true;
  from_ = engine().clock().time();
  Show(from_);
}

void FadeCover::FadeOut() {
  startAlpha_ = alpha_;
  in_ = false;
  from_ = engine().clock().time();
  Show(from_);
}

void FadeCover::Update() {
  Show(engine().clock().time());
}

void FadeCover::Show(double now) {
  const float t = float(std::clamp((now - from_) / kFadeSeconds, 0.0, 1.0));
  // Halfway through, a fade-in begun at 0.5 stands at 0.75 and a fade-out at 0.25.
  alpha_ = in_ ? startAlpha_ + (1 - startAlpha_) * t : startAlpha_ * (1 - t);
  if (group) group->alpha = alpha_;
  // Each dot brightens in turn.
  for (std::size_t i = 0; i < dots.size(); ++i) {
    // With three dots, each lags the one before by a third of a cycle.
    const double phase = now / kPulseSeconds - double(i) / double(dots.size());
    const float pulse = float(0.5 + 0.5 * std::sin(2 * std::numbers::pi * phase));
    dots[i]->color.edit().a = uint8_t(90 + 165 * pulse);
  }
}

}  // namespace game
