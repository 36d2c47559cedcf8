#pragma once
// What the hub and the other features use of the analytics integration: the
// player snapshots and purchase reports, the SDK's session manager and the
// outside services. The studio's own SDK is reached only through its facade
// (sdk/Vevivediv/Vevivediv.h); the outside services only through
// IOutsideAnalytics.
// One header per interface in game/core/Features/Analytics/; callers include the
// ones they name, the hub all of them through this one.

#include "game/core/Features/Analytics/IOutsideAnalytics.h"
#include "game/core/Features/Analytics/IVevivedivManager.h"
#include "game/core/Features/Analytics/IVevivedivScript.h"
