#pragma once
// The welcome panel of a new album: its welcome picture and logo, its name
// and how long it runs. The album queues it whenever an album begins; the
// popup queue opens it.

#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class AlbumController;

class AlbumViewWelcome : public BasePanel {
 public:
  engine::ui::Image* albumWelcomeSprite = nullptr;
  engine::ui::Image* albumLogoType = nullptr;
  engine::ui::Text* albumNameText = nullptr;
  engine::ui::Text* durationText = nullptr;
  engine::ui::Button* BtnOk = nullptr;
  // The album whose theme the panel shows.
  AlbumController* album = nullptr;

  // Shows the current album's welcome picture, logo, name and time left.
  void SetTheme();

 protected:
  void Start() override;
};

}  // namespace game
