#include "game/analytics/Integration/AnalyticsBuild.h"

#include "game/analytics/Integration/VevivedivScript.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/GameplaySceneBuild.h"

namespace game {

void BuildAnalyticsFeatures(GameplaySceneBuild& build) {
  build.hub.vevivedivScript = build.Add<VevivedivScript>("VevivedivScript");
}

}  // namespace game
