#pragma once
// The UI of one engine: the registered canvases, the text engine their texts
// use, drawing in canvas order and pointer raycasts for the event system.
// The desktop host (or a test) makes one and hands it to the engine, which
// owns it; canvases and texts reach it through their engine:
//
//   auto* ui = engine.Adopt(std::make_unique<ui::UiSystem>(engine, engine.textEngine()));
//   ... build canvases ...
//   renderer->BeginFrame(Color::Black()); ui->Draw(*renderer); renderer->EndFrame();

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/input/Raycaster.h"
#include "engine/render/Renderer.h"

namespace engine {
class Engine;
}
namespace engine::text {
class TextEngine;
}

namespace engine::ui {

class Canvas;

class UiSystem : public Raycaster {
 public:
  UiSystem(Engine& engine, text::TextEngine* textEngine);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  Engine& engine() const { return engine_; }
  text::TextEngine* textEngine() const { return text_; }

  // Draws every root canvas, lowest sort order first.
  void Draw(Renderer& renderer);
  // Whether anything drawn may have changed since the last Draw: a change
  // marked in the scene (drawn properties, enabling, activation, parenting,
  // destruction) or new texture pixels. False: drawing again would record
  // the same frame, so the walk and the recording can be left out.
  bool ChangedSinceDraw() const;
  // Root canvases in drawing order.
  std::vector<Canvas*> CanvasesInOrder() const;
  std::vector<RaycastResult> RaycastAll(Vector2 canvasPoint) override;

  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);

 private:
  Engine& engine_;
  text::TextEngine* text_;
  std::vector<Canvas*> canvases_;
  uint64_t nextOrder_ = 1;
  // What the last Draw saw; nullopt before the first.
  std::optional<std::pair<uint64_t, uint64_t>> drawnAt_;
};

}  // namespace engine::ui
