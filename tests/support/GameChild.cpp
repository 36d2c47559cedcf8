#include "tests/support/GameChild.h"

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "tests/support/ServedContent.h"
#include "tests/support/TempDir.h"
#include "tests/support/TesterBuild.h"
#include "tests/support/TutorialsSeen.h"

namespace testsupport {

GameChild::GameChild(const std::filesystem::path& folder, unsigned seed, int frameRate,
                     const std::filesystem::path& assetDir,
                     std::optional<engine::DateTime> startUtc, bool tutorialsSeen) {
  engine::Registry::Reset();
  engine::Log::ClearSinks();
  engine::EngineOptions options;
  options.virtualTime = true;
  options.seed = seed;
  if (frameRate > 0) options.targetFrameRate = frameRate;
  options.startUtc = startUtc;
  engine_ = std::make_unique<engine::Engine>(options);
  // Every city's content as if an earlier start had downloaded it.
  PlaceServedContentInCache(folder);
  if (tutorialsSeen) {
    platform::PlayerPrefs prefs(folder / "PlayerPrefs.sqlite");
    MarkTutorialsSeen(prefs);
    prefs.Save();
  }
  game::BootOptions boot;
  boot.dataDir = folder.string();
  boot.assetDir = (assetDir.empty() ? AssetDir() : assetDir).string();
  // A tester build's process, as the suite's builds are.
  boot.testerTools = kTesterTools;
  process = game::GameProcess::Start(*engine_, boot);
  if (!process) _exit(5);
}

// The process goes before the engine it runs on.
GameChild::~GameChild() {
  process.reset();
  engine_.reset();
}

}  // namespace testsupport
