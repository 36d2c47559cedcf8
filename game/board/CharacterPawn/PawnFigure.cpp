/*
 * Builds the pawn's object tree and wires its components together. Moving the root takes the model
 * with it, while turning affects the model node alone.
 */
#include "game/board/CharacterPawn/PawnFigure.h"

#include "engine/scene/GameObject.h"
#include "game/board/CharacterPawn/CharacterAnimation.h"
#include "game/board/CharacterPawn/CharacterManager.h"
#include "game/board/CharacterPawn/CharacterMove.h"

namespace game {

CharacterManager* BuildPawnFigure(engine::Scene& scene, engine::Transform* parent,
                                  BoardManager* board) {
  engine::GameObject* root = scene.CreateGameObject("Pawn", parent);
  engine::GameObject* model = scene.CreateGameObject("Model", &root->transform());
  auto* move = root->AddComponent<CharacterMove>();
  move->characterTransform = &root->transform();
  move->CharacterModelRotate = &model->transform();
  auto* animation = root->AddComponent<CharacterAnimation>();
  auto* manager = root->AddComponent<CharacterManager>();
  // Step uses both pointers without a check; setting them here means the figure does not depend on
  // the lookup in Awake.
  manager->characterMove = move;
  manager->characterAnimation = animation;
  manager->board = board;
  return manager;
}

}  // namespace game
