#pragma once
// The board figure of a pawn: a root that moves (CharacterManager,
// CharacterMove, CharacterAnimation) with a model node that turns.

#include "engine/scene/Scene.h"

namespace game {

class BoardManager;
class CharacterManager;

// Builds a figure under `parent` (nullptr: a root object) for `board`.
CharacterManager* BuildPawnFigure(engine::Scene& scene, engine::Transform* parent,
                                  BoardManager* board);

}  // namespace game
