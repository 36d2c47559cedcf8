// One 1080x1920 frame in the headless software renderer: cleared, then 40
// cached Persian labels with grouped numbers drawn.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/text/Label.h"

namespace {

using engine::Color;
using engine::Renderer;
using engine::Vector2;
using engine::text::Label;
using engine::text::TextEngine;
using engine::text::TextStyle;

// Entries at the same index in labels and positions belong together. Members are destroyed in
// reverse order, so the labels go before the text engine they were built on; keep text declared
// above labels.
struct Frame {
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<TextEngine> text;
  std::vector<std::unique_ptr<Label>> labels;
  std::vector<Vector2> positions;
};

// Amounts as the number formatter writes them: lowest group first.
std::string Amount(int i) {
  // Eight strings shared by 40 labels, so each amount appears five times.
  static const char* kAmounts[] = {"000,1",    "567,234,1",   "500,20",    "999",
                                   "2.1 هزار", "23.1 میلیون", "000,000,5", "250,12"};
  return kAmounts[i % 8];
}

Frame MakeFrame() {
  Frame f;
  f.renderer = Renderer::Create({});
  f.text = TextEngine::CreateDefault();
  TextStyle style;
  style.size = 40;
  style.color = {255, 230, 120, 255};
  for (int i = 0; i < 40; ++i) {
    auto label = std::make_unique<Label>(*f.text);
    label->Set("سکه " + Amount(i) + " برای شما", style, {500, 0});
    label->texture();  // laid out and rendered once, before the timing
    f.labels.push_back(std::move(label));
    // Two columns of twenty rows. Label 0 sits at (20, 20) and label 39 at (560, 1806), which
    // keeps every label's origin inside the 1080x1920 frame.
    f.positions.push_back({20.0f + (i % 2) * 540.0f, 20.0f + (i / 2) * 94.0f});
  }
  return f;
}

void RenderFrameWithCachedLabels(benchmark::State& state) {
  Frame f = MakeFrame();
  if (!f.renderer || !f.text) {
    state.SkipWithError("renderer or fonts unavailable");
    return;
  }
  for (auto _ : state) {
    f.renderer->Invalidate();  // drawn although nothing changed
    f.renderer->BeginFrame({24, 32, 48, 255});
    for (size_t i = 0; i < f.labels.size(); ++i) f.labels[i]->Draw(*f.renderer, f.positions[i]);
    f.renderer->EndFrame();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(RenderFrameWithCachedLabels)->Unit(benchmark::kMillisecond);

// The baseline for the benchmark above: the same clear colour and the same forced redraw without
// labels. The difference between the two times is the cost of drawing the labels.
void RenderClearOnly(benchmark::State& state) {
  auto renderer = Renderer::Create({});
  for (auto _ : state) {
    renderer->Invalidate();
    renderer->BeginFrame({24, 32, 48, 255});
    renderer->EndFrame();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(RenderClearOnly)->Unit(benchmark::kMillisecond);

}  // namespace
