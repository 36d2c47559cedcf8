#pragma once
// Builds a power-up event's panel and its HUD icon.
//
//   auto* view = scene.CreateGameObject("HighRollerView", &panels->transform())
//                    ->AddComponent<HighRollerView>();
//   engine::GameObject* card = BuildPowerUpPanel(*view, leftMenu, look);

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class PowerUpPanel;

struct PowerUpPanelLook {
  std::string panelId;      // the countdown's key ("HighRoller")
  std::string title;        // Persian
  std::string description;  // Persian
  std::string iconName;     // the icon button's object name, for input scripts
  std::string iconLabel;    // Persian, on the icon
  engine::Vector2 iconAt;   // on the reference canvas
};

// Fills the panel's frame, title, description, timer and OK button, and
// creates its icon under `iconRow` (a side menu; hidden until the event
// runs). Returns the card: what an event adds goes between y = -120 and
// y = 200 from its centre.
engine::GameObject* BuildPowerUpPanel(PowerUpPanel& view, engine::GameObject* iconRow,
                                      const PowerUpPanelLook& look);

}  // namespace game
