#pragma once
// What the hub uses of the tournaments. Every operation does nothing by default.

namespace game {

class ITournamentLeaderboardController {
 public:
  virtual ~ITournamentLeaderboardController() = default;
  virtual void ActivateTournamentIfTriggered() {}
};

class ITournamentPremiumController {
 public:
  virtual ~ITournamentPremiumController() = default;
  virtual void CheckForTournament() {}
};

class ITournamentSingleController {
 public:
  virtual ~ITournamentSingleController() = default;
  virtual void ActivateTournamentIfTriggered(bool /*fromUnlockNewCity*/) {}
  // Shows the tournament's top view (while one runs) or hides it.
  virtual void ActiveTopPanel(bool /*state*/) {}
};

}  // namespace game
