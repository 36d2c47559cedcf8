/*
 * Looks the pawn's theme up through the game manager's pawn controller and copies its sprite, name
 * and description into the popup before opening it.
 */
#include "game/ui/ServicePanels/PawnInfoPanelView.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/core/Features/Board/IPawnController.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/ui/Pictures/SpriteKey.h"

namespace game {

void PawnInfoPanelView::SetPanelPawnInfo(config::PawnType pawnType) {
  GameManager* hub = GameManager::instance();
  const config::PawnDataSO::PawnTheme* theme =
      hub && hub->pawnController ? hub->pawnController->GetPawnTheme(pawnType) : nullptr;
  // A missing hub, a missing controller and a pawn without a theme all arrive here as null; the
  // popup then keeps its old content and is not opened.
  if (theme == nullptr) {
    engine::Log::Warning("Pawn information: no theme for pawn ", int(pawnType));
    return;
  }
  SetSpriteKey(pawnImage, theme->pawnSprite);
  if (pawnNameText) pawnNameText->SetText(theme->persianName);
  if (pawnDescriptionText) pawnDescriptionText->SetText(theme->description);
  OpenPanel();
}

}  // namespace game
