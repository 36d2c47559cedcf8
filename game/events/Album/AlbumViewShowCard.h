#pragma once
// One owned card shown large over the set page: its picture, name and stars.

#include <array>

#include "game/core/config/AlbumDataSO.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class AlbumViewShowCard : public BasePanel {
 public:
  engine::ui::Text* activeCardNameTxt = nullptr;
  engine::ui::Image* cardImage = nullptr;
  std::array<engine::GameObject*, 4> stars{};
  engine::ui::Button* closeButton = nullptr;

  void SetCardToShow(const config::AlbumDataSO::AlbumCard& cardData);

 protected:
  void Start() override;
};

}  // namespace game
