/*
 * Turns a figure's yaw into the mirrored flag that BoardCharacterLook reads; the camera only
 * decides whether this happens.
 */
#include "game/board/BoardCharacters/CameraFacingBillboard.h"

#include "engine/core/Facing.h"
#include "game/board/BoardCharacters/CharacterReaction.h"
#include "game/ui/Hub/UiManager.h"

namespace game {

void CameraFacingBillboard::Start() {
  if (m_Camera == nullptr)
    if (const UiManager* ui = UiManager::instance()) m_Camera = &ui->activeCamera;
}

void CameraFacingBillboard::LateUpdate() {
  if (m_Camera == nullptr || figure == nullptr) return;
  // An empty answer keeps the side shown last.
  if (auto left = engine::FacesScreenLeft(figure->yaw)) mirrored = *left;
}

}  // namespace game
