/*
 * Builds a gold badge with a crown picture on it and returns it hidden;
 * TournamentPremiumController::AttachCrownIcon later sets whether it shows.
 */
#include "game/tournaments/TournamentPremium/TournamentPremiumBadges.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widgets.h"
#include "game/ui/Pictures/SpriteKey.h"

namespace game {
namespace {

namespace ui = engine::ui;

constexpr engine::Color kGold{255, 193, 7, 255};

}  // namespace

engine::GameObject* BuildTournamentPremiumSmallIcon(engine::GameObject* parent) {
  ui::Image* icon = ui::CreatePanel(parent, "TournamentPremiumSmallIcon", {44, 44}, kGold, 22);
  // Neither picture takes raycasts, so a tap on the badge still reaches the button under it.
  icon->raycastTarget = false;
  ui::OffsetFromParent(icon, {40, -40});
  ui::Image* crown =
      ui::CreateImage(&icon->gameObject(), "Crown", engine::Color::White(), {38, 38});
  crown->raycastTarget = false;
  SetSpriteKey(crown, kSmallCrownSprite);
  icon->gameObject().SetActive(false);
  return &icon->gameObject();
}

}  // namespace game
