#pragma once
// What the fade panel draws: a dark cover whose alpha eases in and out, and a
// row of dots that pulse while it is up, so a long cover never reads as a
// frozen screen. It lives on the panel's shown object, so it costs nothing
// while the panel is hidden.

#include <vector>

#include "engine/scene/Component.h"

namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace game {

class FadeCover : public engine::Component {
 public:
  static constexpr double kFadeSeconds = 0.4;
  static constexpr double kPulseSeconds = 0.9;

  engine::ui::CanvasGroup* group = nullptr;
  std::vector<engine::ui::Image*> dots;

  // Eases from the alpha shown now to full cover, or to clear.
  void FadeIn();
  void FadeOut();
  float Alpha() const { return alpha_; }

 protected:
  void Update() override;

 private:
  void Show(double now);
  double from_ = 0;
  float startAlpha_ = 0;
  float alpha_ = 0;
  bool in_ = true;
};

}  // namespace game
