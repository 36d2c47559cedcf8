#pragma once
// Builds the UI hub's part of the gameplay scene into the hub: its cameras on
// the rig, the board's light, the HUD canvas with the top bar and the two
// side menus, the multiplier label, the cloud curtain, the fade, the exit
// dialog and the template of the test dice panel; and makes the top bar the
// wallet's view of it.

namespace engine {
class GameObject;
}

namespace game {

class MainUiScript;
class UiManager;
struct GameplaySceneBuild;

struct UiHubParts {
  engine::GameObject* hudCanvas = nullptr;
  MainUiScript* mainUiScript = nullptr;
};

// `panels` is the object the shell's panels live under.
UiHubParts BuildUiHub(GameplaySceneBuild& build, UiManager& hub, engine::GameObject* panels);

}  // namespace game
