// Frame cost of the engine's loop. A scene with 1,000 components whose Update
// increments a counter and 1,000 live routines each waiting 0.5 to 1.1 s in a
// loop; and scenes of 10,000 components of which only 100 update (the rest
// are still, or built inactive as panels are), which should cost what the
// 100 updating components cost alone.

#include <benchmark/benchmark.h>

#include "engine/app/Engine.h"

namespace {

struct Counter : engine::Component {
  explicit Counter(long& total) : total_(total) {}
  void Update() override { ++total_; }
  long& total_;
};

struct Still : engine::Component {};

engine::Routine WaitLoop(double seconds, long& wakes) {
  while (true) {
    co_await engine::Wait(seconds);
    ++wakes;
  }
}

engine::EngineOptions BenchOptions() {
  engine::EngineOptions options;
  options.virtualTime = true;
  options.seed = 1;
  return options;
}

void BM_EngineFrame(benchmark::State& state) {
  engine::Engine engine(BenchOptions());
  long updates = 0, wakes = 0;
  for (int i = 0; i < 1000; ++i)
    engine.CreateGameObject("c" + std::to_string(i))->AddComponent<Counter>(updates);
  auto* host = engine.CreateGameObject("host")->AddComponent<Counter>(updates);
  for (int i = 0; i < 1000; ++i)
    host->StartCoroutine(WaitLoop(engine.random().Range(0.5f, 1.1f), wakes));
  engine.RunFor(2);  // settle: every component started, routines spread out
  for (auto _ : state) engine.Frame(1.0 / 60);
  state.counters["updates"] = double(updates);
  state.counters["wakes"] = double(wakes);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// range(0): all components; 100 of them update. Of the others half are
// still and half sit on inactive objects.
void BM_EngineFrameMostlyIdle(benchmark::State& state) {
  engine::Engine engine(BenchOptions());
  const int total = static_cast<int>(state.range(0));
  long updates = 0;
  engine::GameObject* hidden = engine.CreateGameObject("hidden");
  hidden->SetActive(false);
  for (int i = 0; i < total - 100; ++i) {
    if (i % 2 == 0)
      engine.CreateGameObject("still")->AddComponent<Still>();
    else
      engine.CreateGameObject("panel", &hidden->transform())->AddComponent<Still>();
  }
  for (int i = 0; i < 100; ++i) engine.CreateGameObject("c")->AddComponent<Counter>(updates);
  engine.RunFor(1);
  updates = 0;
  for (auto _ : state) engine.Frame(1.0 / 60);
  state.counters["updates/frame"] =
      benchmark::Counter(double(updates), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EngineFrameMostlyIdle)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
