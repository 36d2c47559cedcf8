#pragma once
// The album pack's information popup, opened over the shop or an offer from
// a pack item's button: the pack as the offers show it (picture, guaranteed
// stars, card count) and its description. It closes on its button or a tap
// beside it, leaving the screen under it open.

#include <string>

#include "game/core/Features/Ui/IAlbumInfoPanel.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine {
class Scene;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class MixedOfferItems;

class AlbumInfoPanel : public BasePanel, public IAlbumInfoPanel {
 public:
  engine::ui::Text* descriptionText = nullptr;
  MixedOfferItems* album = nullptr;
  engine::ui::Button* closeButton = nullptr;

  void SetAlbumInfo(int albumType) override;

 protected:
  void Start() override;
};

AlbumInfoPanel* BuildAlbumInfoPanel(engine::Scene& scene);

// Points a pack item's button at the popup for its album type.
void WireAlbumInfoButton(MixedOfferItems& item, int albumType);

}  // namespace game
