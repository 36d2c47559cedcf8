// Frame cost of a scene with 1,000 components whose Update increments a counter
// and 1,000 live routines each waiting 0.5 to 1.1 s in a loop.

#include <benchmark/benchmark.h>

#include "engine/app/Engine.h"

namespace {

struct Counter : engine::Component {
  explicit Counter(long& total) : total_(total) {}
  void Update() override { ++total_; }
  long& total_;
};

engine::Routine WaitLoop(double seconds, long& wakes) {
  while (true) {
    co_await engine::Wait(seconds);
    ++wakes;
  }
}

void BM_EngineFrame(benchmark::State& state) {
  engine::EngineOptions options;
  options.virtualTime = true;
  options.seed = 1;
  engine::Engine engine(options);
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

}  // namespace
