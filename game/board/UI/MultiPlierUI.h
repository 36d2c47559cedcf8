#pragma once
// The small multiplier box that pops up above the multiplier button when the
// player changes the multiplier: the number on the background of its look
// (normal or at the highest allowed multiplier, each with a high-roller
// variant) and the high-roller highlight. It closes itself 1.5 s after the
// latest change.

#include <optional>

#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class MultiPlierUI : public BasePanel {
 public:
  static constexpr double kCloseDelay = 1.5;

  // The background of each look; an image without a sprite shows the colour.
  struct Look {
    std::optional<engine::Sprite> sprite;
    engine::Color color = engine::Color::White();
  };

  engine::ui::Text* NormalNumberText = nullptr;
  engine::ui::Image* multiPlierImage = nullptr;
  Look normalMultiPlierBgSprite;
  Look maxMultiPlierBgSprite;
  Look highRollerNormalMultiPlierBgSprite;
  Look highRollerMaxMultiPlierBgSprite;
  engine::GameObject* highlight = nullptr;
  engine::RoutineHandle waitForClosePanel;

  // Fills the box for the multiplier shown (and pushes its close back).
  void SetPanelBefroeOpen(bool isMax, int multiplier);
  // Closes 1.5 s from now; a later call starts the wait again.
  void ClosePanel() override;
  engine::Routine WaitForClosePanelIe();
};

}  // namespace game
