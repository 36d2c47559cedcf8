#pragma once
// The dimmed cover of a tutorial step: four dark bands around a hole over the
// pointed button, so only that button takes a tap; or a whole cover, under
// the continue button, for steps that wait for it.

#include <array>

#include "engine/render/Types.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class Image;
}

namespace game {

class TutorialCover : public engine::Component {
 public:
  // Top, bottom, left and right of the hole.
  std::array<engine::ui::Image*, 4> bands{};
  // Margin around the pointed button, in canvas points.
  float margin = 12;

  void ShowAround(engine::GameObject* pointed);
  void ShowFull();
  void Hide();
  bool IsShown() const { return shown_; }
  // The hole, while shown around a button.
  const engine::Rect& Hole() const { return hole_; }

 private:
  void Place(const engine::Rect& hole);
  bool shown_ = false;
  engine::Rect hole_{};
};

}  // namespace game
