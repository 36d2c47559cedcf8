#pragma once
// The root of a widget tree. Every frame the UI system draws each root canvas
// (one with no canvas above it) in the Render phase: ascending sortOrder,
// canvases of equal order in the order they were enabled; inside a canvas,
// graphics draw in hierarchy order (parent before children, siblings in
// order), so later siblings lie on top and win pointer hits.
//
//   GameObject* root = ui::CreateCanvas(engine, "HUD", /*sortOrder=*/10);
//
// The canvas covers the whole reference canvas whatever its RectTransform says.
// A canvas nested under another is drawn as part of the outer one.

#include <functional>
#include <optional>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/DrawContext.h"

namespace engine::text {
class TextEngine;
}

namespace engine::ui {

class Graphic;

class Canvas : public Component {
 public:
  Drawn<int, Component> sortOrder{this, 0};

  // Set on a canvas whose content moves sideways by fractions of a pixel (a
  // slowly scrolling backdrop): each Draw then also measures how far, in
  // canvas pixels, everything it drew could move sideways and still land on
  // the same output pixels (Renderer::BeginSideSlack), so the mover can tell
  // a move that shows from one that does not.
  bool measuresSideSlack = false;
  // The last Draw's measure (none before any) and how many Draws there were.
  SideSlack sideSlack() const { return sideSlack_; }
  uint64_t draws() const { return draws_; }

  bool IsRootCanvas() const;
  uint64_t enableOrder() const { return enableOrder_; }

  void Draw(Renderer& renderer, text::TextEngine* text);
  // Graphics under the point, back to front.
  void Raycast(Vector2 canvasPoint, std::vector<Graphic*>& hits);

  // One visited graphic with the state inherited from the walk.
  struct Visit {
    Graphic* graphic;
    UiMatrix matrix;
    Rect rect;
    float alpha;
    bool interactable;
    bool blocksRaycasts;
    std::optional<Rect> clip;
  };
  // Visits the active, enabled graphics in drawing order.
  void Walk(const std::function<void(const Visit&)>& visit) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiSystem;
  uint64_t enableOrder_ = 0;
  SideSlack sideSlack_;
  uint64_t draws_ = 0;
};

}  // namespace engine::ui
