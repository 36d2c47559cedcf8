#pragma once
// What the hub, the wallet and the other features use of city building and
// raids. Every operation does nothing by default.
// The umbrella of the interfaces below, for the hub alone: a caller includes
// the header of the interface it calls.

#include "game/core/Features/City/HeistItemType.h"
#include "game/core/Features/City/IBotManager.h"
#include "game/core/Features/City/IBuildAndShutdownCamera.h"
#include "game/core/Features/City/IBuildManager.h"
#include "game/core/Features/City/IBuildingIconManager.h"
#include "game/core/Features/City/IHeistManager.h"
#include "game/core/Features/City/IMapPanelScript.h"
#include "game/core/Features/City/INextHeistController.h"
#include "game/core/Features/City/IReportManager.h"
#include "game/core/Features/City/IShieldManager.h"
#include "game/core/Features/City/IShutdownManager.h"
#include "game/core/Features/City/IShutdownRewardManager.h"
