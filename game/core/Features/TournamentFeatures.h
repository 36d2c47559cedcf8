#pragma once
// What the hub uses of the tournaments. Every operation does nothing by default.
// The umbrella of the interfaces below, for the hub alone: a caller includes
// the header of the interface it calls.

#include "game/core/Features/Tournament/ITournamentLeaderboardController.h"
#include "game/core/Features/Tournament/ITournamentPremiumController.h"
#include "game/core/Features/Tournament/ITournamentSingleController.h"
