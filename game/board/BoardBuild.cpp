#include "game/board/BoardBuild.h"

#include "game/board/UI/BottomGameplayMenu.h"
#include "game/core/GamePlay/Management/GameplaySceneBuild.h"
#include "game/core/ProcessServices.h"

namespace game {

BoardSceneParts BuildBoardFeatures(GameplaySceneBuild& build) {
  BoardSceneOptions options;
  options.content = build.process.content;
  BoardSceneParts board = BuildBoardScene(build.scene, build.hub, options);
  build.ui.bottomMenu = board.bottomGameplayMenu;
  return board;
}

}  // namespace game
