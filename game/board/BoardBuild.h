#pragma once
// The board subsystem's part of the gameplay scene.

#include "game/board/Board/BoardScene.h"

namespace game {

struct GameplaySceneBuild;

// The board from the process's content (tiles, pawn, dice, roll button and
// the board's managers), wired into the hub, with its bottom menu in the UI
// hub's slots. Built before the features that decorate it.
BoardSceneParts BuildBoardFeatures(GameplaySceneBuild& build);

}  // namespace game
