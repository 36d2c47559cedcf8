#pragma once
// What the hub, the wallet and the other features use of the board and dice
// loop. Each interface is the narrowest its callers need; every operation does
// nothing by default, so the hub runs with whatever a scene has (and headless).
// One header per interface in game/core/Features/Board/; callers include the
// ones they name, the hub all of them through this one.

#include "game/core/Features/Board/IBoardManager.h"
#include "game/core/Features/Board/IBoardTile.h"
#include "game/core/Features/Board/IBottomGameplayMenu.h"
#include "game/core/Features/Board/IColorSetScript.h"
#include "game/core/Features/Board/IDiceManager.h"
#include "game/core/Features/Board/IPawnController.h"
#include "game/core/Features/Board/IRentManager.h"
#include "game/core/Features/Board/IRollManager.h"
#include "game/core/Features/Board/ITutorialManager.h"
