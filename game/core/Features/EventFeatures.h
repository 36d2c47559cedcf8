#pragma once
// What the hub, the board and the other features use of the album and the
// live-ops events. Every operation does nothing by default.
// The umbrella of the interfaces below, for the hub alone: a caller includes
// the header of the interface it calls.

#include "game/core/Features/Event/IAlbumController.h"
#include "game/core/Features/Event/IBoardRushController.h"
#include "game/core/Features/Event/IBuilderBashController.h"
#include "game/core/Features/Event/ICashGrabController.h"
#include "game/core/Features/Event/IEventCalendarController.h"
#include "game/core/Features/Event/IHighRollerController.h"
#include "game/core/Features/Event/ILandmarkRushController.h"
#include "game/core/Features/Event/IRentFrenzyController.h"
#include "game/core/Features/Event/IRollMatchController.h"
