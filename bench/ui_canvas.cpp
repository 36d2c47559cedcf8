// A screen of 300 list rows (a rounded panel, a Persian label and an amount
// each, 900 widgets) in a scroll view plus a HUD: one Render-phase draw to the
// headless surface, one frame of layout and widget updates, and one pointer
// raycast through every canvas.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

namespace {

using namespace engine;
using namespace engine::ui;

struct Screen {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Renderer> renderer;
  UiSystem* ui = nullptr;  // the engine owns it and the event system
  EventSystem* events = nullptr;
};

std::unique_ptr<Screen> MakeScreen() {
  auto s = std::make_unique<Screen>();
  EngineOptions options;
  options.virtualTime = true;
  options.seed = 1;
  s->engine = std::make_unique<Engine>(options);
  s->renderer = Renderer::Create({});
  text::TextEngine* text = s->engine->Adopt(text::TextEngine::CreateDefault());
  s->ui = s->engine->Adopt(std::make_unique<UiSystem>(*s->engine, text));
  s->events = s->engine->Adopt(std::make_unique<EventSystem>(*s->engine, s->ui));
  GameObject* root = &CreateCanvas(*s->engine, "screen")->gameObject();
  ScrollRect* list = CreateScrollView(root, "list", {1000, 1500});
  for (int i = 0; i < 300; ++i) {
    Image* row = CreatePanel(&list->content->gameObject(), "row", {10, 110});
    CreateText(&row->gameObject(), "label", "ردیف " + std::to_string(i), 40);
    CreateText(&row->gameObject(), "amount", std::to_string(i) + "00,5", 36)
        ->GetComponent<RectTransform>()
        ->anchoredPosition = {-300, 0};
  }
  GameObject* hud = &CreateCanvas(*s->engine, "hud", 10)->gameObject();
  CreateButton(hud, "roll", "بریز", {460, 160})->GetComponent<RectTransform>()->anchoredPosition = {
      0, 800};
  s->engine->Frame();
  return s;
}

void BM_UiDraw(benchmark::State& state) {
  auto s = MakeScreen();
  for (auto _ : state) {
    s->renderer->Invalidate();  // drawn although nothing changed
    s->renderer->BeginFrame(Color::Black());
    s->ui->Draw(*s->renderer);
    s->renderer->EndFrame();
  }
}
BENCHMARK(BM_UiDraw)->Unit(benchmark::kMillisecond);

// The same screen unchanged: recorded and found equal to the one shown.
void BM_UiDrawUnchanged(benchmark::State& state) {
  auto s = MakeScreen();
  for (auto _ : state) {
    s->renderer->BeginFrame(Color::Black());
    s->ui->Draw(*s->renderer);
    s->renderer->EndFrame();
  }
}
BENCHMARK(BM_UiDrawUnchanged)->Unit(benchmark::kMicrosecond);

void BM_UiFrameWithoutDrawing(benchmark::State& state) {
  auto s = MakeScreen();
  for (auto _ : state) s->engine->Frame();
}
BENCHMARK(BM_UiFrameWithoutDrawing)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast(benchmark::State& state) {
  auto s = MakeScreen();
  for (auto _ : state) benchmark::DoNotOptimize(s->events->Raycast({540, 960}));
}
BENCHMARK(BM_UiRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace
