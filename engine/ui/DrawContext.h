#pragma once
// What the canvas walk hands a graphic when it draws: the renderer, the text
// engine, where the graphic lies and the group state inherited from above.

#include <optional>

#include "engine/render/Renderer.h"
#include "engine/ui/UiMatrix.h"

namespace engine::text {
class TextEngine;
}

namespace engine::ui {

struct DrawContext {
  Renderer& renderer;
  text::TextEngine* text = nullptr;  // null: texts are not drawn
  UiMatrix matrix;                   // the graphic's local space -> canvas
  Rect rect;                         // the graphic's rectangle, local space
  float alpha = 1;                   // product of the CanvasGroup alphas above
  bool groupInteractable = true;     // no CanvasGroup above forbids interaction
};

// An axis-aligned target rectangle on the canvas plus the rotation (clockwise,
// degrees) about `pivot` (fraction of the target) that together show a local
// rectangle under a matrix. Scale is taken per axis; shear is ignored.
struct DrawPlacement {
  Rect target;
  float rotation = 0;
  Vector2 pivot{0.5f, 0.5f};
};
DrawPlacement Place(const UiMatrix& matrix, const Rect& local);

// Colour helpers.
Color Multiply(Color a, Color b);
Color ScaleAlpha(Color c, float alpha);

}  // namespace engine::ui
