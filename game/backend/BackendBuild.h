#pragma once
// The backend client's part of the gameplay scene: the account component
// (login, profile push, pull) and the server clock's fetch at start.

namespace game {

struct GameplaySceneBuild;

void BuildBackendFeatures(GameplaySceneBuild& build);

}  // namespace game
