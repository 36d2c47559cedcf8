#pragma once
// The UI shell's part of the gameplay scene.

namespace game {

struct GameplaySceneBuild;

// The popup queue, the panel loader, countdowns, the notice and the waiting
// cover, wired into the hub; the notice goes to the UI hub's slots. Then the
// UI hub's own part (UiHubBuild.h) into the published UI hub, which the scene
// creates first (UiManager::Create).
void BuildUiFeatures(GameplaySceneBuild& build);

}  // namespace game
