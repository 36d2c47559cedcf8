#include "game/board/CharacterPawn/PawnController.h"

#include "engine/app/Engine.h"
#include "game/board/Board/BoardManager.h"
#include "game/board/CharacterPawn/CharacterManager.h"
#include "game/board/CharacterPawn/PawnFigure.h"

namespace game {

void PawnController::InstantiatePawn() {
  if (!boardManager) return;
  if (activePawn) engine().DestroyImmediate(&activePawn->gameObject());
  activePawn = BuildPawnFigure(*gameObject().scene(), boardManager->boardParent, boardManager);
  boardManager->characterManager = activePawn;
  boardManager->SetCharacterStartingTile();
}

}  // namespace game
