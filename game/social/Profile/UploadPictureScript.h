#pragma once
// The upload panel: the price of the picture-upload permission and its
// purchase. A completed purchase grants the permission (and, while the
// premium contest runs, its crowns through the reward panel) in the commit
// that ends the purchase, then opens the gallery.

#include <cstdint>

#include "game/ui/Panels/BasePanel.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class ProfilePanelScript;
class TournamentPremiumCrownReward;

class UploadPictureScript : public BasePanel {
 public:
  static constexpr const char* kProductId = "ProfilePictureUpload";
  static constexpr const char* kRewardReason = "ProfilePanel/UploadPicture";
  static constexpr const char* kPermissionKey = "IsPictureUploadAllowed";
  static constexpr const char* kNoShopText = "خرید در حال حاضر ممکن نیست.";

  ProfilePanelScript* profilePanelScript = nullptr;
  engine::ui::Button* PurchaseBtn = nullptr;
  engine::ui::Button* closeBtn = nullptr;
  engine::ui::Text* priceTxt = nullptr;
  // The crown badge shown, with the crowns the price earns, while the
  // premium contest runs.
  TournamentPremiumCrownReward* tournamentPremiumReward = nullptr;
  int32_t price = 0;

  // Starts the purchase of the permission through the shop's purchase flow.
  void Purchase();
  void OnPurchaseComplete();
  // Queues the crowns the price earns while the premium contest runs.
  void GetPremiumTournamentCrown();
  void PickGalleryImage();
  // Shows the crown badge when the contest runs (before the panel opens).
  void ShowCrownBadge();

 protected:
  void Start() override;
};

}  // namespace game
