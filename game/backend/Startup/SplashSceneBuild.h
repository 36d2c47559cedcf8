#pragma once
// The splash scene: its driver, the device settings, the content bundles'
// splash instance, the version check's panel with the license panel, the
// support panel, the first-run sign-up choice with its panel, and the screen (title, waiting icon,
// progress bar with its percentage). The boot wires what lies above this subsystem (the premium
// fetch, the city model decoder, the analytics starts).

#include <string>

namespace engine {
class Scene;
}

namespace game {

class AddressableManager;
class BasePanel;
class SplashLogManager;
class SignUpController;
class SplashScript;
class UpdatePanel;
struct ProcessServices;

struct SplashSceneParts {
  SplashScript* splash = nullptr;
  AddressableManager* addressableManager = nullptr;
  UpdatePanel* updatePanel = nullptr;
  BasePanel* supportPanel = nullptr;
  SplashLogManager* splashLogManager = nullptr;
  SignUpController* signUp = nullptr;
};

SplashSceneParts BuildSplashScene(engine::Scene& scene, const ProcessServices& services,
                                  const std::string& gameplayScene);

}  // namespace game
