#pragma once
// The real game booted inside a kill test's forked child: a fresh registry
// and log, a virtual-time engine with its own seed, and the game's process
// over the child's data folder. The child exits with status 5 when the
// process does not start.

#include <cstddef>
#include <filesystem>
#include <memory>

#include "engine/app/Engine.h"
#include "game/boot/GameProcess.h"

namespace testsupport {

class GameChild {
 public:
  // `frameRate` 0 keeps the engine's default frame rate; an empty
  // `assetDir` takes the shipped assets.
  GameChild(const std::filesystem::path& folder, unsigned seed, int frameRate = 0,
            const std::filesystem::path& assetDir = {});
  ~GameChild();

  engine::Engine& engine() { return *engine_; }

  std::unique_ptr<game::GameProcess> process;

 private:
  std::unique_ptr<engine::Engine> engine_;
};

// Writes a report to the parent; a child whose parent stopped listening
// exits with status 3.
void SendToParent(int fd, const void* data, std::size_t size);

}  // namespace testsupport
