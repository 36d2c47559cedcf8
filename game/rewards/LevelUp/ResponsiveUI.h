#pragma once
// Fits the level-up scene to screens much taller or wider than 16:9: when the
// page's height / width lies outside 1.5 to 1.8, the listed rectangles are
// scaled by 1.77 / ratio (times `efficacy`) and the card holder's height is
// divided by that scale. A page without a size, or an efficacy of 0 or less,
// scales nothing.

#include <vector>

#include "engine/scene/Component.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class ResponsiveUI : public engine::Component {
 public:
  static constexpr float kMinRatio = 1.5f;
  static constexpr float kMaxRatio = 1.8f;
  static constexpr float kDesignRatio = 1.77f;

  engine::ui::RectTransform* panelTablos = nullptr;
  engine::ui::RectTransform* fullPageRect = nullptr;
  std::vector<engine::ui::RectTransform*> setPanelRect;
  float efficacy = 1;
  // The scale applied; 1 when none.
  float tempRatio = 1;

  void Initialize();
};

}  // namespace game
