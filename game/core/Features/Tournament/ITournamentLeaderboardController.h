#pragma once
// The daily tournament's raid tokens, as the raids report them. Every
// operation does nothing by default.

#include <cstdint>

namespace game {

enum class HeistItemType : int32_t;  // game/core/Features/City/HeistItemType.h

class ITournamentLeaderboardController {
 public:
  virtual ~ITournamentLeaderboardController() = default;
  virtual void ActivateTournamentIfTriggered() {}
  // The tokens of a raid's outcome: a shutdown (shielded or not) or a heist
  // won with `heistItemType`, mega or not.
  virtual void GetToken(bool /*isShutdown*/, bool /*shieldedShutdown*/,
                        HeistItemType /*heistItemType*/, bool /*isFromMegaHeist*/) {}
  // Owes a raid's tokens without committing: the caller's commit (the raid's
  // collect) saves them. The raid's GetToken adds them to the slot, or the
  // next start does when the process died before; either way once.
  virtual void OweToken(bool /*isShutdown*/, bool /*shieldedShutdown*/,
                        HeistItemType /*heistItemType*/, bool /*isFromMegaHeist*/) {}
};

}  // namespace game
