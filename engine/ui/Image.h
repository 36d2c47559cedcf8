#pragma once
// A coloured rectangle or a sprite: simple (stretched), 9-sliced, or filled
// (horizontal, vertical or radial, by fillAmount 0..1: progress bars, timers).
//
//   auto* img = go->AddComponent<ui::Image>();
//   img->color = Color::FromRgba(0x2E7D32FF);
//   img->sprite = ui::RoundedSprite(20);
//   img->type = SpriteMode::Sliced;
//
// Without a sprite the image is a plain colour rectangle (cheapest).

#include <optional>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
 public:
  std::optional<Sprite> sprite;
  SpriteMode type = SpriteMode::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  float fillAmount = 1;
  bool fillClockwise = true;
  // Simple sprites keep their own shape: drawn as large as fits, centred.
  bool preserveAspect = false;

  void Draw(const DrawContext& context) override;
};

}  // namespace engine::ui
