#include "tests/support/GameChild.h"

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "tests/support/ServedContent.h"
#include "tests/support/TempDir.h"

namespace testsupport {

GameChild::GameChild(const std::filesystem::path& folder, unsigned seed, int frameRate,
                     const std::filesystem::path& assetDir) {
  engine::Registry::Reset();
  engine::Log::ClearSinks();
  engine::EngineOptions options;
  options.virtualTime = true;
  options.seed = seed;
  if (frameRate > 0) options.targetFrameRate = frameRate;
  engine_ = std::make_unique<engine::Engine>(options);
  // Every city's content as if an earlier start had downloaded it.
  PlaceServedContentInCache(folder);
  game::BootOptions boot;
  boot.dataDir = folder.string();
  boot.assetDir = (assetDir.empty() ? AssetDir() : assetDir).string();
  process = game::GameProcess::Start(*engine_, boot);
  if (!process) _exit(5);
}

// The process goes before the engine it runs on.
GameChild::~GameChild() {
  process.reset();
  engine_.reset();
}

void SendToParent(int fd, const void* data, std::size_t size) {
  if (write(fd, data, size) != static_cast<ssize_t>(size)) _exit(3);
}

}  // namespace testsupport
