#pragma once
// The real game booted inside a kill test's forked child: a fresh registry
// and log, a virtual-time engine with its own seed, and the game's process
// over the child's data folder. The child exits with status 5 when the
// process does not start.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/app/Engine.h"
#include "engine/core/DateTime.h"
#include "game/boot/GameProcess.h"

namespace testsupport {

class GameChild {
 public:
  // `frameRate` 0 keeps the engine's default frame rate; an empty
  // `assetDir` takes the shipped assets; the clock starts at `startUtc`, or
  // at the real time without one. A fresh folder starts
  // past the tutorials unless `tutorialsSeen` is false.
  GameChild(const std::filesystem::path& folder, unsigned seed, int frameRate = 0,
            const std::filesystem::path& assetDir = {},
            std::optional<engine::DateTime> startUtc = std::nullopt, bool tutorialsSeen = true);
  ~GameChild();

  engine::Engine& engine() { return *engine_; }

  std::unique_ptr<game::GameProcess> process;

 private:
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testsupport
