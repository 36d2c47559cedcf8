#include "game/board/BoardBuild.h"

#include "game/board/Camera/Cinetouch.h"
#include "game/board/UI/BoardView.h"
#include "game/board/UI/BottomGameplayMenu.h"
#include "game/core/GamePlay/Management/GameplaySceneBuild.h"
#include "game/core/ProcessServices.h"
#include "game/ui/Hub/UiManager.h"

namespace game {

BoardSceneParts BuildBoardFeatures(GameplaySceneBuild& build) {
  BoardSceneOptions options;
  options.content = build.process.content;
  BoardSceneParts board = BuildBoardScene(build.scene, build.hub, options);
  build.ui.bottomMenu = board.bottomGameplayMenu;
  if (UiManager* ui = UiManager::instance(); ui && board.boardView) {
    // The board is drawn through the UI hub's cameras, and the player's
    // drag and pinch move the pawn camera.
    board.boardView->camera = &ui->cameraBrain;
    board.boardView->referenceSize = ui->defaultZoom;
    Cinetouch* touch = board.cinetouch;
    touch->cineCam = &ui->pawnCameraOfset.m_Offset;
    touch->virtualCamera = ui->pawnCamera;
    // The board under the finger follows it; spreading two fingers across
    // half the screen's width zooms from the farthest view to the closest.
    touch->SenstivityX = touch->SenstivityY = 1 / (BoardView::kPixelsPerUnit * ui->defaultZoom);
    touch->zoomSenstivity = (Cinetouch::kMaxSize - Cinetouch::kMinSize) / 540;
    touch->wheelSenstivity = 0.25f;
  }
  return board;
}

}  // namespace game
