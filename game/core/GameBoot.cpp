/*
 * Registers a single scene, "Blank", with an empty setup callback, and returns its name.
 */
#include "game/core/GameBoot.h"

#include "engine/app/Engine.h"

namespace game {

std::string RegisterGameScenes(engine::Engine& engine, const BootOptions& /*options*/) {
  engine.scenes().RegisterScene("Blank", [](engine::Scene&) {});
  return "Blank";
}

}  // namespace game
