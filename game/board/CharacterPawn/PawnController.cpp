#include "game/board/CharacterPawn/PawnController.h"

#include "engine/app/Engine.h"
#include "game/board/Board/BoardManager.h"
#include "game/board/CharacterPawn/CharacterManager.h"
#include "game/board/CharacterPawn/PawnFigure.h"
#include "game/core/Data/PawnJsonData.h"
#include "game/core/GamePlay/Management/DataManager.h"

namespace game {

void PawnController::InstantiatePawn() {
  if (!boardManager) return;
  // The board may have let the old pawn go already (a new city).
  if (activePawn && activePawn == boardManager->characterManager)
    engine().DestroyImmediate(&activePawn->gameObject());
  activePawn = BuildPawnFigure(*gameObject().scene(), boardManager->boardParent, boardManager);
  boardManager->characterManager = activePawn;
  boardManager->SetCharacterStartingTile();
}

config::PawnType PawnController::GetActivePawnType() {
  DataManager* data = DataManager::Instance();
  if (data == nullptr || !data->PawnJson) return config::PawnType::Hat;
  return static_cast<config::PawnType>(data->PawnJson->ActivePawnIndex);
}

const config::PawnDataSO::PawnTheme* PawnController::GetPawnTheme(config::PawnType pawnType) {
  DataManager* data = DataManager::Instance();
  const config::PawnDataSO* pawns = data ? data->pawnDataSO : nullptr;
  if (pawns == nullptr || pawns->pawnTheme.empty()) return nullptr;
  const int index = static_cast<int>(pawnType);
  if (index < 0 || index >= static_cast<int>(pawns->pawnTheme.size())) {
    engine::Log::Error("Index out of range for pawn theme.");
    return &pawns->pawnTheme.front();
  }
  return &pawns->pawnTheme[std::size_t(index)];
}

}  // namespace game
