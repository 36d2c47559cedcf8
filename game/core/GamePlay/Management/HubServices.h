#pragma once
// The hub's view of every feature: one header per subsystem in
// game/core/Features, each with the narrowest interfaces its callers need.
// A feature implements its interface and is wired into the scene by its
// subsystem's build entry; every operation does nothing by default, so the hub
// runs with whatever features a scene has (and headless).

#include "game/core/Features/AnalyticsFeatures.h"
#include "game/core/Features/BackendFeatures.h"
#include "game/core/Features/BoardFeatures.h"
#include "game/core/Features/CityFeatures.h"
#include "game/core/Features/EventFeatures.h"
#include "game/core/Features/RewardFeatures.h"
#include "game/core/Features/ShopFeatures.h"
#include "game/core/Features/SocialFeatures.h"
#include "game/core/Features/TournamentFeatures.h"
#include "game/core/Features/UiFeatures.h"
