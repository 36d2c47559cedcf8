#pragma once
// The pawn information popup: a pawn's picture, Persian name and description.

#include "game/core/config/ConfigEnums.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class PawnInfoPanelView : public BasePanel {
 public:
  engine::ui::Image* pawnImage = nullptr;
  engine::ui::Text* pawnNameText = nullptr;
  engine::ui::Text* pawnDescriptionText = nullptr;

  // Fills the popup with the pawn's look and opens it.
  void SetPanelPawnInfo(config::PawnType pawnType);
};

}  // namespace game
