#pragma once
// The information panel of an offer that fills with the dice multiplier: it
// shows the current multiplier, on the max picture while the multiplier is
// at its top, else on the normal one.

#include <string>

#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class OfferMultiplierInfo : public BasePanel {
 public:
  engine::ui::Image* multiPlierImage = nullptr;
  engine::ui::Text* multiPlierText = nullptr;
  std::string multiPlierNormalSprite = "offer/multiplier_normal";
  std::string multiPlierMaxSprite = "offer/multiplier_max";
  engine::ui::Button* closeButton = nullptr;

  void SetMultiPlier();
  // Opens with the multiplier of now.
  void OpenPanel() override;
  using BasePanel::OpenPanel;

 protected:
  void Start() override;
};

// The panel's parts on `panel`'s object: a title, the multiplier and a close
// control named `closeName`.
void BuildOfferMultiplierInfo(OfferMultiplierInfo& panel, const std::string& title,
                              const std::string& description, const std::string& closeName);

}  // namespace game
