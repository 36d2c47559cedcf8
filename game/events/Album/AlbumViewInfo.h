#pragma once
// The album's information panel: how cards, sets, albums and the star chest
// work. It closes on its button or a tap beside it.

#include "game/ui/Panels/BasePanel.h"

namespace game {

class AlbumViewInfo : public BasePanel {
 public:
  engine::ui::Button* closeButton = nullptr;

 protected:
  void Start() override;
};

}  // namespace game
