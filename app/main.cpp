// The desktop program: starts the engine with its desktop host (window or
// headless surface, input, UI, sound), opens the first scene and runs until
// quit. Flags make it scriptable for tests and automation.

#include <SDL.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/app/AssetDirectory.h"
#include "engine/app/DesktopHost.h"
#include "engine/app/Engine.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameProcess.h"
#include "platform/fs/AtomicFile.h"
#include "platform/fs/DataFolder.h"

#if defined(__SANITIZE_ADDRESS__)
#define GAME_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAME_LEAK_CHECKED 1
#endif
#endif
#ifdef GAME_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace {

struct Options {
  std::string dataDir;
  bool headless = false;
  uint64_t seed = 0;
  bool virtualTime = false;
  std::optional<engine::DateTime> startDate;
  std::optional<double> quitAfter;
  std::string screenshot;
  std::string inputScript;
  std::string serverUrl;
  std::string analyticsUrl;
  bool verbose = false;
};

// A number of seconds: the whole text, finite and not negative ("nan" and
// "inf" would never be reached).
std::optional<double> ParseSeconds(const std::string& text) {
  std::size_t used = 0;
  const double seconds = std::stod(text, &used);
  if (used != text.size() || !std::isfinite(seconds) || seconds < 0) return std::nullopt;
  return seconds;
}

void PrintUsage() {
  std::puts(
      "usage: boardgame [--data-dir DIR] [--headless] [--seed N] [--virtual-time]\n"
      "                 [--start-date \"YYYY-MM-DD HH:MM:SS\"] [--quit-after SECONDS]\n"
      "                 [--screenshot PATH] [--input-script FILE] [--server-url URL]\n"
      "                 [--analytics-url URL] [--verbose]\n"
      "--start-date sets the virtual clock's start (UTC; the real time otherwise);\n"
      "--verbose also prints the debug lines of the log.");
}

std::optional<Options> ParseArgs(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* name) -> std::optional<std::string> {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "error: %s needs a value\n", name);
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    try {
      if (a == "--data-dir") {
        auto v = value("--data-dir");
        if (!v) return std::nullopt;
        o.dataDir = *v;
      } else if (a == "--headless") {
        o.headless = true;
      } else if (a == "--seed") {
        auto v = value("--seed");
        if (!v) return std::nullopt;
        o.seed = std::stoull(*v);
      } else if (a == "--virtual-time") {
        o.virtualTime = true;
      } else if (a == "--start-date") {
        auto v = value("--start-date");
        if (!v) return std::nullopt;
        o.startDate = engine::DateTime::ParseExact(*v, "yyyy-MM-dd HH:mm:ss");
        if (!o.startDate) throw std::invalid_argument(*v);
      } else if (a == "--verbose") {
        o.verbose = true;
      } else if (a == "--quit-after") {
        auto v = value("--quit-after");
        if (!v) return std::nullopt;
        o.quitAfter = ParseSeconds(*v);
        if (!o.quitAfter) {
          std::fprintf(stderr,
                       "error: --quit-after needs a finite number of seconds, 0 or more (got "
                       "'%s')\n",
                       v->c_str());
          return std::nullopt;
        }
      } else if (a == "--screenshot") {
        auto v = value("--screenshot");
        if (!v) return std::nullopt;
        o.screenshot = *v;
      } else if (a == "--input-script") {
        auto v = value("--input-script");
        if (!v) return std::nullopt;
        o.inputScript = *v;
      } else if (a == "--server-url") {
        auto v = value("--server-url");
        if (!v) return std::nullopt;
        o.serverUrl = *v;
      } else if (a == "--analytics-url") {
        auto v = value("--analytics-url");
        if (!v) return std::nullopt;
        o.analyticsUrl = *v;
      } else if (a == "--help" || a == "-h") {
        PrintUsage();
        std::exit(0);
      } else {
        std::fprintf(stderr, "error: unknown option %s\n", a.c_str());
        PrintUsage();
        return std::nullopt;
      }
    } catch (const std::exception&) {
      std::fprintf(stderr, "error: bad value for %s\n", a.c_str());
      return std::nullopt;
    }
  }
  if (o.startDate && !o.virtualTime) {
    std::fprintf(stderr, "error: --start-date sets the virtual clock; add --virtual-time\n");
    return std::nullopt;
  }
  return o;
}

// SIGTERM and SIGINT end the game as a quit does (with the quit-time save).
// Installed before SDL starts, so SDL keeps these handlers instead of its own.
volatile std::sig_atomic_t gQuitSignal = 0;

void OnQuitSignal(int signal) {
  gQuitSignal = signal;
}

// Ends the window's process once everything that must last is written: the
// window, its textures, the scene objects and the libraries' own teardown
// would take longer to free one by one than the system takes to drop them.
// A leak-checked build still checks for leaks here, with everything still
// held reachable from this frame.
[[noreturn]] void LeaveNow() {
  std::fflush(stdout);
  std::fflush(stderr);
#ifdef GAME_LEAK_CHECKED
  __lsan_do_leak_check();
#endif
  std::_Exit(0);
}

void InstallQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = ParseArgs(argc, argv);
  if (!parsed) return 2;
  Options options = *parsed;
  // Debug lines (events dropped without analytics and the like) only when asked.
  engine::Log::SetMinLevel(options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Info);

  std::filesystem::path dataDir = options.dataDir.empty() ? platform::DataFolder::Default()
                                                          : std::filesystem::path(options.dataDir);
  if (!platform::DataFolder::Ensure(dataDir)) {
    std::fprintf(stderr, "error: cannot create data folder %s\n", dataDir.c_str());
    return 1;
  }

  engine::EngineOptions engineOptions;
  engineOptions.virtualTime = options.virtualTime;
  engineOptions.seed = options.seed;
  if (options.startDate)
    engineOptions.startUtc = options.startDate->WithKind(engine::DateTimeKind::Utc);
  InstallQuitSignals();
  engine::Engine engine(engineOptions);
  engine.AddFrameHook(engine::FramePhase::PollInput, [&engine] {
    if (gQuitSignal == 0) return;
    engine::Log::Info("Quitting on signal ", static_cast<int>(gQuitSignal));
    gQuitSignal = 0;
    engine.Quit();
  });
  engine::Log::Info("The game is saved in ", dataDir.string(),
                    "; remove that folder to start over");
  if (options.virtualTime)
    engine::Log::Info("Virtual time starts at ", engine.clock().UtcNow().ToString(), " UTC");

  // The configuration is read while the window (or the headless surface) is made.
  std::shared_ptr<game::ConfigPreload> config =
      game::GameProcess::ReadConfigInBackground(engine::AssetDirectory());

  // The window (or the headless surface), input, UI, sound and screen settings.
  engine::DesktopHostOptions hostOptions;
  hostOptions.headless = options.headless;
  hostOptions.title = "BoardGame";
  hostOptions.fitDisplay = true;
  std::string hostError;
  auto host = engine::DesktopHost::Create(engine, hostOptions, &hostError);
  if (!host) {
    if (!options.headless && hostError.rfind("no display", 0) == 0) {
      // SDL falls back to its offscreen driver when no display exists; that is
      // no window for a player, so it counts as no display unless asked for.
      std::fprintf(stderr,
                   "error: no display available; run with --headless to play without a window\n");
    } else {
      std::fprintf(stderr, "error: %s\n", hostError.c_str());
    }
    return 1;
  }

  std::unique_ptr<engine::InputScriptPlayer> script;
  if (!options.inputScript.empty()) {
    auto text = platform::ReadFileBytes(options.inputScript);
    if (!text) {
      std::fprintf(stderr, "error: cannot read input script %s\n", options.inputScript.c_str());
      return 2;
    }
    auto parse = engine::ParseInputScript(*text);
    if (!parse.error.empty()) {
      std::fprintf(stderr, "error: %s: %s\n", options.inputScript.c_str(), parse.error.c_str());
      return 2;
    }
    script = std::make_unique<engine::InputScriptPlayer>(engine, std::move(parse.events));
  }

  game::BootOptions boot;
  boot.dataDir = dataDir.string();
  boot.assetDir = engine::AssetDirectory();
  boot.serverUrl = options.serverUrl;
  boot.analyticsUrl = options.analyticsUrl;
  boot.waitForRequestsInVirtualTime = options.virtualTime;
#ifdef GAME_TESTER_TOOLS
  boot.testerTools = game::TesterToolsSettings{GAME_TESTER_PATTERN, GAME_TESTER_ACCESS_CODE};
#endif
  boot.desktopNotifications = !options.headless;
  boot.openHttpLibraryInBackground = true;
  boot.preloadedConfig = std::move(config);
  engine::Log::Debug("Assets are read from ", boot.assetDir);
  boot.openUrl = [](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    engine::Log::Warning("The browser could not be started: ", SDL_GetError());
    return false;
  };
  boot.copyToClipboard = [](const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    engine::Log::Warning("The clipboard could not be set: ", SDL_GetError());
    return false;
  };
  // The process's services, before any scene; they outlive every scene.
  std::unique_ptr<game::GameProcess> process = game::GameProcess::Start(engine, boot);
  if (!process) {
    std::fprintf(stderr, "error: the game cannot start (see the log above)\n");
    return 1;
  }
  // A picture dropped on the window is what the gallery picker waits for.
  host->onFileDropped = [&process](const std::string& path) {
    process->gallery().OnFileDropped(path);
  };
  game::RegisterGameScenes(engine, *process);
  engine.scenes().LoadScene(game::FirstSceneName());

  engine.Run(options.quitAfter);
  engine.Quit();
  if (!options.screenshot.empty() && !host->SaveScreenshot(options.screenshot)) {
    std::fprintf(stderr, "error: cannot write screenshot %s\n", options.screenshot.c_str());
  }
  engine::Log::Info("Quit after ", engine.clock().time(), " s of game time, ",
                    engine.clock().frameCount(), " frames");
  script.reset();
  // The quit-time saves, the writer's queue and the services' files end here.
  process.reset();
  if (!options.headless) LeaveNow();
  host.reset();
  return 0;
}
