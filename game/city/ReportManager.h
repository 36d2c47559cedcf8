#pragma once
// The attack-report panel.
// Stand-in until the attack-report feature is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"
#include "game/core/Features/CityFeatures.h"

namespace game {

class ReportManager : public engine::Component, public IReportManager {};

}  // namespace game
