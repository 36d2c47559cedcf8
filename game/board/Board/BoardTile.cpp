/*
 * Answers questions about a tile by asking the rent manager, the player data and the board afresh
 * each time, and passes the bindable actions on to the pawn, the camera and the hub.
 */
#include "game/board/Board/BoardTile.h"

#include <algorithm>
#include <utility>

#include "game/board/Board/BoardManager.h"
#include "game/board/CharacterPawn/CharacterManager.h"
#include "game/board/TileAction/RentManager.h"
#include "game/core/Features/Ui/IUiBoardView.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {

bool BoardTile::HasRent() const {
  return rentManager && rentManager->IsRentActiveForTile(TileIndex);
}

bool BoardTile::HasShield() const {
  DataManager* data = DataManager::Instance();
  if (!data) return false;
  const std::vector<int> shielded = data->GetShieldedTilesIndex();
  return std::find(shielded.begin(), shielded.end(), TileIndex) != shielded.end();
}

bool BoardTile::HasPawn() const {
  return board && board->CharacterTileStand == TileIndex;
}

void BoardTile::RotateCharacter(int rotate) {
  if (board && board->characterManager) board->characterManager->SetCharacterRotation(rotate);
  ChangeCameraOffset();
}

void BoardTile::ChangeCameraOffset() {
  IUiBoardView::Current().SetCameraToNomrmalZoomWithCurve();
}

void BoardTile::CanRollAgain() {
  if (GameManager* hub = GameManager::instance()) hub->setCanRollAgain(true, 0, true);
}

std::string BoardTile::GetTileName() const {
  const auto first = tileName.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const auto last = tileName.find_last_not_of(" \t\r\n");
  // The third index is inclusive, hence the + 1: " Go " has first 1 and last 2, giving two
  // characters.
  return tileName.substr(first, last - first + 1);
}

const std::string& BoardTile::PriceText() const {
  // Returned by reference, so the empty label has to outlive the call.
  static const std::string none;
  return none;
}

void BoardTile::SetPriceText(std::string& label, std::string text) {
  // An equal text leaves the version alone, so a recompute that changes nothing causes no redraw.
  if (label == text) return;
  label = std::move(text);
  ++priceVersion_;
}

}  // namespace game
