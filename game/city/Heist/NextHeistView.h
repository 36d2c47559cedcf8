#pragma once
// The next heist on the board: the normal icon and the mega-heist icon (the
// rival's picture and name, the bank's reward in short form, the multiplier
// badge, and for the mega icon the countdown), and the panel both open with
// the same information in full.

#include <functional>
#include <string>

#include "engine/render/Types.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class NextHeistView : public BasePanel {
 public:
  struct Icon {
    engine::ui::Button* button = nullptr;
    engine::ui::Image* picture = nullptr;
    engine::ui::Text* name = nullptr;
    engine::ui::Text* reward = nullptr;
    engine::GameObject* badge = nullptr;
    engine::ui::Text* badgeText = nullptr;
    engine::ui::Image* badgeBackground = nullptr;
    engine::ui::Text* countdown = nullptr;  // the mega icon's
  };
  struct SubPanel {
    engine::GameObject* root = nullptr;
    engine::ui::Image* picture = nullptr;
    engine::ui::Text* reward = nullptr;
    engine::ui::Text* rivalLabel = nullptr;  // the mega sub-panel's
    engine::ui::Text* countdown = nullptr;   // the mega sub-panel's
  };

  Icon normalIcon;
  Icon megaIcon;
  SubPanel normalPanel;
  SubPanel megaPanel;
  engine::ui::Button* closeButton = nullptr;
  // The badge backgrounds: normal, highest, and the two of the high-roller event.
  engine::Color multiplierSprite{255, 143, 0, 255};
  engine::Color multiplierMaxSprite{213, 0, 0, 255};
  engine::Color highRollerNormalMultiPlierBgSprite{106, 27, 154, 255};
  engine::Color highRollerMaxMultiPlierBgSprite{49, 27, 146, 255};
  // Whether the mega sub-panel shows when the panel opens.
  std::function<bool()> megaActive;

  using BasePanel::OpenPanel;
  void OpenPanel() override;
  // Both countdown labels of the mega heist.
  void ShowCountdown(const std::string& text);

 protected:
  void Start() override;
};

}  // namespace game
