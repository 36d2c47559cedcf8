#pragma once
// The quit dialog, opened by the Back key on the board: its exit button quits
// the game; its back button and its dimmed background close it.

#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Button;
}

namespace game {

class ExitPanelScript : public BasePanel {
 public:
  static constexpr const char* kQuestion = "می‌خوای از بازی خارج بشی؟";

  engine::ui::Button* BtnExit = nullptr;
  engine::ui::Button* BtnBack = nullptr;

  void ExitGame();

 protected:
  void Start() override;
};

}  // namespace game
