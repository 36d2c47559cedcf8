#pragma once
// The analytics integration's parts: the outside services' manager, kept for
// the process, and the gameplay scene's snapshots and outside-service
// components.

namespace engine {
class Scene;
}

namespace game {

class AnalyticsManager;
struct GameplaySceneBuild;
struct ProcessServices;

// The studio analytics' session manager (which starts the SDK) and the
// outside services' manager on new objects of `keptScene` (one that lives for
// the process), the latter registered as the game's IOutsideAnalytics, with
// the game-analytics and session-recording starts run at once, as the start
// of the process asks.
AnalyticsManager* StartAnalyticsServices(engine::Scene& keptScene, const ProcessServices& services);

// The player snapshots and the app-analytics and attribution components,
// wired into the hub.
void BuildAnalyticsFeatures(GameplaySceneBuild& build);

}  // namespace game
