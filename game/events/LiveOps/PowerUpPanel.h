#pragma once
// The panel and HUD icon that most timed power-up events share: a round
// button on a side menu with the countdown under it, and a panel with a
// title, a description, the time left and an OK button. A tap on the icon
// opens the panel only while the roll gate is open; the OK button and the
// dark background close it. Events with more to show derive from it.

#include <functional>
#include <string>

#include "game/events/LiveOps/PowerUpView.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace game {

class PowerUpPanel : public PowerUpView {
 public:
  engine::ui::Button* icon = nullptr;
  engine::ui::Text* iconTimerText = nullptr;
  engine::ui::Text* panelTimerText = nullptr;
  engine::ui::Text* descriptionText = nullptr;
  engine::ui::Button* BtnOk = nullptr;
  // Runs before the panel opens from the icon (fills it).
  std::function<void()> onIconOpen;

  void SetIconActive(bool isActive) override;
  // The icon's tap: opens the panel while the roll gate is open.
  void ClickOnIcon();

 protected:
  void Start() override;
  void ShowTime(const std::string& text) override;
};

}  // namespace game
