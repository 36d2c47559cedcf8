#pragma once
// The right side menu of the gameplay HUD: the next-heist and board-rush
// buttons and the premium contest's icon (also where its crown tokens fly).
// Its buttons report their clicks to the game-analytics service. Its object
// is the board's right panel, whose direct children the UI hub reveals one
// by one.

#include <string>

#include "engine/scene/Component.h"

namespace engine::ui {
class Button;
}

namespace game {

class RightMenu : public engine::Component {
 public:
  static constexpr const char* kClickEventPrefix = "Home Btns:";

  engine::ui::Button* nextHeistBtn = nullptr;
  engine::ui::Button* boardRushBtn = nullptr;
  engine::ui::Button* tournamentPremiumIcon = nullptr;

  // Sends the design event "Home Btns:" + `buttonName`.
  void ReportClick(const std::string& buttonName);
};

}  // namespace game
