/*
 * Passes a cheer on to the figures through ReAct(false), so no tap event is sent.
 */
#include "game/board/BoardCharacters/CharacterReactionManager.h"

#include "game/board/BoardCharacters/CharacterReaction.h"

namespace game {

void CharacterReactionManager::DoReaction() {
  StartCoroutine(ReactionRoutine());
}

engine::Routine CharacterReactionManager::ReactionRoutine() {
  co_await engine::Wait(kReactionDelay);
  // Null entries and inactive figures are passed over.
  for (CharacterReaction* figure : middleBoardCharacters)
    if (figure && figure->isActiveAndEnabled()) figure->ReAct(false);
}

}  // namespace game
