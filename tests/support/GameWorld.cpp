/*
 * Looks up the running game's parts afresh on each call, through the UiManager and GameManager
 * singletons, and casts the interfaces they hold to the concrete classes. Nothing is cached. Call
 * these only after StartGame has succeeded, because each result is dereferenced at once.
 */
#include "tests/support/GameWorld.h"

#include "game/board/Board/BoardManager.h"
#include "game/board/Board/DiceManager.h"
#include "game/board/UI/BottomGameplayMenu.h"
#include "game/core/GamePlay/Management/SceneController.h"
#include "game/ui/Hub/UiManager.h"

namespace gametest {

game::UiManager& GameWorld::ui() {
  return *game::UiManager::instance();
}

game::SceneController& GameWorld::scenes() {
  return *dynamic_cast<game::SceneController*>(hub()->sceneController);
}

game::BottomGameplayMenu& GameWorld::bar() {
  return *dynamic_cast<game::BottomGameplayMenu*>(ui().bottomGameplayMenu());
}

game::BoardManager& GameWorld::board() {
  return *dynamic_cast<game::BoardManager*>(hub()->boardManager);
}

game::DiceManager& GameWorld::dice() {
  return *dynamic_cast<game::DiceManager*>(hub()->diceManager);
}

}  // namespace gametest
