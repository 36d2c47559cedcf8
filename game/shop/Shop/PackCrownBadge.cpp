/*
 * Builds the crown badge of a pack as a plain struct of two scene pointers: BuildPackCrownBadge
 * returns it hidden and with an empty count, and each ShowForPrice call then reads the contest
 * state afresh, so the badge changes when it is called again and not by itself.
 */
#include "game/shop/Shop/PackCrownBadge.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/Features/TournamentFeatures.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/shop/Shop/ShopManager.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {

void PackCrownBadge::SetActive(bool isActive, const std::string& crownCount) {
  // Either part may be missing. The count is written while hiding too.
  if (root != nullptr) root->SetActive(isActive);
  if (count != nullptr) count->SetText(crownCount);
}

void PackCrownBadge::ShowForPrice(int32_t price) {
  GameManager* hub = GameManager::instance();
  const bool contest = hub != nullptr && hub->tournamentPremiumController != nullptr &&
                       hub->tournamentPremiumController->IsActive();
  SetActive(contest, std::to_string(ShopManager::TournamentPremiumTokenAmount(price)));
}

PackCrownBadge BuildPackCrownBadge(engine::GameObject* parent, engine::Vector2 at) {
  engine::ui::Image* crown =
      engine::ui::CreatePanel(parent, "CrownBadge", {130, 60}, engine::Color{255, 179, 0, 255}, 24);
  // The crown takes no pointer input, so a tap on it is left to what lies beneath.
  crown->raycastTarget = false;
  engine::ui::OffsetFromParent(crown, at);
  PackCrownBadge badge;
  badge.root = &crown->gameObject();
  badge.count = CenteredLabel(badge.root, "Text", "", 30, {120, 52});
  badge.root->SetActive(false);
  return badge;
}

}  // namespace game
