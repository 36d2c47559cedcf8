// The heaviest screens of the whole game, drawn frame after frame by the
// headless software renderer while their animations run: the board, the
// reward panel in its busiest style (the chest with particles and four
// items), the heist, the shutdown and the shop, beside a bare clear and
// present. Each reports the median and 95th percentile of its frames' draw
// (record and play to the surface) in ms, and the same for a frame drawn
// whole (as when nothing could be kept). HeavyScreenIdleBoard times the
// board's frames as the window takes them: a frame with nothing marked
// changed is left out before any walk, beside what walking and recording
// that same unchanged frame costs:
//
//   build/release/bench/game_bench --benchmark_filter=HeavyScreen
//
// With HEAVY_SCREENS_HASHES=FILE set, each frame's output pixels are hashed
// after its time is taken and a line per screen (its name and the hashes of
// its frames, in order) is appended to FILE: two builds whose lines match
// drew the same pixels, frame for frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AssetDirectory.h"
#include "engine/app/DesktopHost.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameProcess.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/Features/ShopFeatures.h"
#include "game/core/Features/Ui/ISceneController.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/rewards/RewardEntity/AlbumReward.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardEntity/DiceReward.h"
#include "game/rewards/RewardEntity/PowerUpReward.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardManagerAlbumPack.h"
#include "game/rewards/RewardPanel/RewardManagerDice.h"
#include "game/rewards/RewardPanel/RewardManagerMoney.h"
#include "game/rewards/RewardPanel/RewardManagerPowerup.h"
#include "game/ui/Hub/UiManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/TutorialsSeen.h"

namespace {

namespace fs = std::filesystem;

// The whole game as the program starts it, headless, in virtual time, in a
// fresh data folder past the tutorials.
struct Game {
  fs::path dataDir;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::DesktopHost> host;
  std::unique_ptr<game::GameProcess> process;

  Game() {
    dataDir = fs::temp_directory_path() / ("heavy-screens-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    testsupport::MarkTutorialsSeen(dataDir);
    {
      platform::PlayerPrefs prefs(dataDir / "PlayerPrefs.sqlite");
      prefs.SetInt("SeeHeistTutorial", 1);
      prefs.Save();
    }
    // The connection probes ask a closed port of this machine.
    std::ofstream(dataDir / "settings.json")
        << R"({"internetProbeUrls":["http://127.0.0.1:9/"],"analyticsProbeUrls":)"
        << R"(["http://127.0.0.1:9/","http://127.0.0.1:9/","http://127.0.0.1:9/","http://127.0.0.1:9/"]})";
    engine::EngineOptions options;
    options.virtualTime = true;
    options.seed = 7;
    engine = std::make_unique<engine::Engine>(options);
    host = engine::DesktopHost::Create(*engine, {});
    if (!host) return;
    game::BootOptions boot;
    boot.dataDir = dataDir.string();
    boot.assetDir = engine::AssetDirectory();
    process = game::GameProcess::Start(*engine, boot);
    if (!process) return;
    engine->scenes().LoadScene(game::RegisterGameScenes(*engine, *process));
    RunFor(3);
  }
  ~Game() {
    process.reset();
    host.reset();
    engine.reset();
    std::error_code ignored;
    fs::remove_all(dataDir, ignored);
  }
  bool ready() const { return process && game::GameManager::instance(); }
  game::GameManager& hub() { return *game::GameManager::instance(); }

  void RunFor(double seconds) {
    const int frames = static_cast<int>(seconds * engine->targetFrameRate());
    for (int i = 0; i < frames; ++i) engine->Frame();
  }
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    const int frames = static_cast<int>(seconds * engine->targetFrameRate());
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      engine->Frame();
    }
    return done();
  }
};

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(fraction * double(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

// FNV-1a over the output's pixels.
uint64_t HashPixels(const engine::RgbaImage& image) {
  uint64_t hash = 14695981039346656037ull;
  for (const uint8_t byte : image.pixels) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

// Where frame hashes go (HEAVY_SCREENS_HASHES); empty when they are not taken.
std::string HashFile() {
  const char* path = std::getenv("HEAVY_SCREENS_HASHES");
  return path ? path : "";
}

// The screen being measured, for the hash lines.
std::string screenName;

void WriteHashes(const std::vector<uint64_t>& hashes) {
  if (hashes.empty()) return;
  std::ofstream out(HashFile(), std::ios::app);
  out << screenName;
  for (const uint64_t hash : hashes) out << ' ' << std::hex << hash;
  out << '\n';
}

// Times the draw of each frame while the game runs on; every other
// iteration draws the frame whole.
void MeasureScreen(benchmark::State& state, Game& game) {
  engine::Renderer& renderer = game.host->renderer();
  engine::ui::UiSystem& ui = *game.engine->ui();
  std::vector<double> frames, whole;
  bool wholeFrame = false;
  const long long repaintedBefore = renderer.framesRepainted();
  const long long unchangedBefore = renderer.framesUnchanged();
  double repaintedShare = 0;
  const bool hashing = !HashFile().empty();
  std::vector<uint64_t> hashes;
  for (auto _ : state) {
    state.PauseTiming();
    game.engine->Frame();
    if (wholeFrame) renderer.Invalidate();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    renderer.BeginFrame({18, 22, 28, 255});
    ui.Draw(renderer);
    const long long repainted = renderer.framesRepainted();
    renderer.EndFrame();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    (wholeFrame ? whole : frames).push_back(took.count());
    if (renderer.framesRepainted() != repainted)
      repaintedShare +=
          double(renderer.lastRepaintedPixels()) /
          (double(renderer.transform().outputWidth()) * renderer.transform().outputHeight());
    wholeFrame = !wholeFrame;
    if (hashing) {
      state.PauseTiming();
      hashes.push_back(HashPixels(renderer.ReadPixels()));
      state.ResumeTiming();
    }
  }
  WriteHashes(hashes);
  state.counters["median_ms"] = Percentile(frames, 0.5);
  state.counters["p95_ms"] = Percentile(frames, 0.95);
  state.counters["whole_median_ms"] = Percentile(whole, 0.5);
  state.counters["whole_p95_ms"] = Percentile(whole, 0.95);
  // Of the frames not drawn whole: those repainted in parts and the share
  // of the output they repainted on average, and those left unchanged.
  const double repainted = double(renderer.framesRepainted() - repaintedBefore);
  state.counters["repainted_frames"] = repainted;
  state.counters["repainted_share"] = repainted > 0 ? repaintedShare / repainted : 0;
  state.counters["unchanged_frames"] = double(renderer.framesUnchanged() - unchangedBefore);
}

void Run(benchmark::State& state, const char* name, const std::function<bool(Game&)>& open,
         void (*measure)(benchmark::State&, Game&) = MeasureScreen) {
  screenName = name;
  engine::Log::SetMinLevel(engine::LogLevel::Error);
  Game game;
  if (!game.ready()) {
    state.SkipWithError("the game did not start");
    return;
  }
  if (!open(game)) {
    state.SkipWithError("the screen did not open");
    return;
  }
  measure(state, game);
}

void HeavyScreenClearAndPresent(benchmark::State& state) {
  engine::Log::SetMinLevel(engine::LogLevel::Error);
  Game game;
  if (!game.ready()) {
    state.SkipWithError("the game did not start");
    return;
  }
  engine::Renderer& renderer = game.host->renderer();
  std::vector<double> frames;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    renderer.Invalidate();
    renderer.BeginFrame({18, 22, 28, 255});
    renderer.EndFrame();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    frames.push_back(took.count());
  }
  state.counters["median_ms"] = Percentile(frames, 0.5);
  state.counters["p95_ms"] = Percentile(frames, 0.95);
}

void HeavyScreenBoard(benchmark::State& state) {
  Run(state, __func__, [](Game&) { return true; });
}

void HeavyScreenRewardPanel(benchmark::State& state) {
  Run(state, __func__, [](Game& game) {
    game::IRewardManager* panel = game::UiManager::instance()->rewardManager();
    if (!panel) return false;
    using game::config::StoreCashPackage;
    game::IRewardManager::ItemList items = {
        std::make_shared<game::RewardManagerMoney>(
            std::make_shared<game::CashReward>(1250000, StoreCashPackage::First, 0.0f)),
        std::make_shared<game::RewardManagerDice>(std::make_shared<game::DiceReward>(40)),
        std::make_shared<game::RewardManagerPowerup>(
            std::make_shared<game::PowerUpReward>(game::config::PowerUpType::BoardRush, 15)),
        std::make_shared<game::RewardManagerAlbumPack>(
            std::make_shared<game::AlbumReward>(game::config::AlbumType::Basic))};
    panel->GetMultipleRewards(items, "Benchmark",
                              std::make_shared<game::DefaultRewardHeaderConfig>(), nullptr,
                              game::RewardStyle::Chest, true, true, game::SceneType::Board);
    // Past the chest's opening, into the items' show.
    game.RunFor(1.5);
    return panel->IsShowingRewards();
  });
}

// Loads a raid scene over the board as a tile does and lets its entrance play.
bool OpenRaid(Game& game,
              void (game::ISceneController::*load)(game::ISceneController::Action,
                                                   game::ISceneController::Action,
                                                   game::ISceneController::Action),
              const std::function<bool()>& loaded) {
  if (!game.RunUntil([&] { return game.hub().sceneController->canTransit(); }, 10)) return false;
  (game.hub().sceneController->*load)({}, {}, {});
  if (!game.RunUntil(loaded, 30)) return false;
  game.RunFor(4);
  return true;
}

void HeavyScreenHeist(benchmark::State& state) {
  Run(state, __func__, [](Game& game) {
    return OpenRaid(game, &game::ISceneController::LoadSceneHeist,
                    [&] { return game.hub().heistManager().Get() != nullptr; });
  });
}

void HeavyScreenShutdown(benchmark::State& state) {
  Run(state, __func__, [](Game& game) {
    return OpenRaid(game, &game::ISceneController::LoadSceneShutdown,
                    [&] { return game.hub().shutDownManager().Get() != nullptr; });
  });
}

void HeavyScreenShop(benchmark::State& state) {
  Run(state, __func__, [](Game& game) {
    game::IShopManager* shop = game::UiManager::instance()->shopManager();
    if (!shop) return false;
    shop->OpenPanelFrom("Benchmark");
    game.RunFor(2);
    return true;
  });
}

// The board left alone: each frame is taken as the window takes it (left out
// when nothing was marked changed). For the frames left out, also what it
// would cost to walk and record them only to find them unchanged.
void MeasureIdle(benchmark::State& state, Game& game) {
  engine::Renderer& renderer = game.host->renderer();
  engine::ui::UiSystem& ui = *game.engine->ui();
  std::vector<double> frames, walked;
  using Ms = std::chrono::duration<double, std::milli>;
  for (auto _ : state) {
    state.PauseTiming();
    game.engine->Frame();
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    const bool changed = ui.ChangedSinceDraw() || renderer.NeedsFrame();
    if (changed) {
      renderer.BeginFrame({18, 22, 28, 255});
      ui.Draw(renderer);
      renderer.EndFrame();
    } else {
      renderer.SkipUnchangedFrame();
    }
    frames.push_back(Ms(std::chrono::steady_clock::now() - start).count());
    if (changed) continue;
    state.PauseTiming();
    start = std::chrono::steady_clock::now();
    renderer.BeginFrame({18, 22, 28, 255});
    ui.Draw(renderer);
    renderer.EndFrame();
    walked.push_back(Ms(std::chrono::steady_clock::now() - start).count());
    state.ResumeTiming();
  }
  state.counters["median_ms"] = Percentile(frames, 0.5);
  state.counters["p95_ms"] = Percentile(frames, 0.95);
  state.counters["left_out_share"] =
      frames.empty() ? 0 : double(walked.size()) / double(frames.size());
  state.counters["walked_unchanged_median_ms"] = Percentile(walked, 0.5);
}

void HeavyScreenIdleBoard(benchmark::State& state) {
  Run(
      state, __func__,
      [](Game& game) {
        game.RunFor(5);
        return true;
      },
      MeasureIdle);
}

BENCHMARK(HeavyScreenClearAndPresent)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(HeavyScreenBoard)->Unit(benchmark::kMillisecond)->Iterations(240);
BENCHMARK(HeavyScreenRewardPanel)->Unit(benchmark::kMillisecond)->Iterations(240);
BENCHMARK(HeavyScreenHeist)->Unit(benchmark::kMillisecond)->Iterations(240);
BENCHMARK(HeavyScreenShutdown)->Unit(benchmark::kMillisecond)->Iterations(240);
BENCHMARK(HeavyScreenShop)->Unit(benchmark::kMillisecond)->Iterations(240);
BENCHMARK(HeavyScreenIdleBoard)->Unit(benchmark::kMillisecond)->Iterations(240);

}  // namespace
