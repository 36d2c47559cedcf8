#pragma once
// The decorative figures of one board environment: 0.7 s after DoReaction
// every figure claps or jumps, in order; one already reacting carries on.

#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Features/Board/ICharacterReactionManager.h"

namespace game {

class CharacterReaction;

class CharacterReactionManager : public engine::Component, public ICharacterReactionManager {
 public:
  static constexpr double kReactionDelay = 0.7;

  std::vector<CharacterReaction*> middleBoardCharacters;

  void DoReaction() override;

 private:
  engine::Routine ReactionRoutine();
};

}  // namespace game
