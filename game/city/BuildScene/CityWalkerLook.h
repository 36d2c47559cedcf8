#pragma once
// How a strolling figure of the build view is drawn: its picture sits where
// the figure stands (x across, z down the city's picture, both in canvas
// pixels from the city's centre) and shows its other side while the figure
// faces screen-left. The picture follows at kFrameRate, on steps every
// walker shares, and only when it moved a whole pixel or turned, so the
// idle build view is not redrawn sixty times a second for it.

#include "engine/scene/Component.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class CharacterMovementController;

class CityWalkerLook : public engine::Component {
 public:
  static constexpr double kFrameRate = 4;

  CharacterMovementController* walker = nullptr;
  engine::ui::RectTransform* picture = nullptr;

 protected:
  void LateUpdate() override;

 private:
  double nextDraw_ = 0;
  float shownX_ = -1e9f, shownY_ = -1e9f;
  int shownMirror_ = 0;
};

}  // namespace game
