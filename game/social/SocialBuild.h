#pragma once
// The social subsystem's part of the gameplay scene.

namespace game {

struct GameplaySceneBuild;

// Friends and the community chest, wired into the hub.
void BuildSocialFeatures(GameplaySceneBuild& build);

}  // namespace game
