#pragma once
// The waiting cover: a panel over the whole screen, with an optional line of
// text, shown while a feature waits for a backend reply or a share sheet so
// that the player cannot tap elsewhere.

#include <string>

#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Text;
}

namespace game {

class WaitingPanelView : public BasePanel {
 public:
  engine::ui::Text* descriptionText = nullptr;  // may be absent

  // An empty description hides the label; otherwise the label shows it.
  void SetDescription(const std::string& description);
};

}  // namespace game
