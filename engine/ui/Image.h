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
  Drawn<std::optional<Sprite>, Component> sprite{this};
  Drawn<SpriteMode, Component> type{this, SpriteMode::Simple};
  Drawn<FillMethod, Component> fillMethod{this, FillMethod::Horizontal};
  Drawn<FillOrigin, Component> fillOrigin{this, FillOrigin::Left};
  Drawn<float, Component> fillAmount{this, 1};
  Drawn<bool, Component> fillClockwise{this, true};
  // Simple sprites keep their own shape: drawn as large as fits, centred.
  Drawn<bool, Component> preserveAspect{this, false};

  void Draw(const DrawContext& context) override;
};

}  // namespace engine::ui
