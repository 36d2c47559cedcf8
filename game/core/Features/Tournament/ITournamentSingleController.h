#pragma once
// What the other layers call of `ITournamentSingleController`. Every operation does nothing by
// default.

#include "engine/core/Event.h"

namespace game {

class ITournamentSingleController {
 public:
  virtual ~ITournamentSingleController() = default;
  // Raised with the pawn's tile once a collected token's reward is done and
  // the roll gate was released.
  engine::Event<int> OnTournamentRewardReceived;
  virtual void ActivateTournamentIfTriggered(bool /*fromUnlockNewCity*/) {}
  // Shows the tournament's top view (while one runs) or hides it.
  virtual void ActiveTopPanel(bool /*state*/) {}
};

}  // namespace game
