#pragma once
// The shop subsystem's part of the gameplay scene.

namespace game {

struct GameplaySceneBuild;

// The shop and the special offers, wired into the hub and the UI hub.
void BuildShopFeatures(GameplaySceneBuild& build);

}  // namespace game
