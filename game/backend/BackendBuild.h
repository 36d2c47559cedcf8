#pragma once
// The backend client's part of the gameplay scene: the account component
// (login, profile push, pull) and the content bundles' look-ahead and panel
// downloads.

namespace game {

class AddressableManager;
struct GameplaySceneBuild;

// Returns the scene's content-bundle component (the boot hands it the city
// model decoder, which lies above this subsystem).
AddressableManager* BuildBackendFeatures(GameplaySceneBuild& build);

}  // namespace game
