#pragma once
// The star chest: the stars owned and the price, a buy button usable once
// the stars reach the price, and a close button that, in a finished album,
// closes the album panel too.

#include <functional>

#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace game {

class AlbumViewPanel;

class AlbumViewChestPanel : public BasePanel {
 public:
  AlbumViewPanel* albumViewPanel = nullptr;
  engine::ui::Button* closeButton = nullptr;
  engine::ui::Button* buyChestButton = nullptr;
  engine::ui::Text* ownedStarsCountText = nullptr;
  engine::ui::Text* chestStarsNeededText = nullptr;
  engine::anim::Animator* closeButtonAnimator = nullptr;
  // Says why the buy button is not usable.
  engine::ui::Text* hintText = nullptr;

  void SetPanelChest(bool isAlbumFinished, int ownedStars, int chestStarsNeeded,
                     std::function<void()> buyChestAction);
  // Hides the panel at once, with its close handler.
  void InstantClose();
};

}  // namespace game
