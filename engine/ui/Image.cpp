/*
 * Draws an image by the cheapest route that fits: nothing when invisible, a plain fill when
 * unrotated and spriteless, otherwise a styled sprite.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

void Image::Draw(const DrawContext& context) {
  const Color tint = DrawColor(context);
  if (tint.a == 0) return;
  DrawPlacement place = Place(context.matrix, context.rect);
  if (place.target.Empty()) return;

  const Sprite* shown = sprite ? &*sprite : nullptr;
  // A sprite for the selectable's current state replaces the image's own for this draw only.
  if (Selectable* s = controller())
    if (const Sprite* swapped = s->StateSprite(context.groupInteractable)) shown = swapped;

  // FillRect takes neither rotation nor fill amount, so those cases go on to the white sprite.
  const bool plainRect = !shown && place.rotation == 0 && type != SpriteMode::Filled;
  if (plainRect) {
    context.renderer.FillRect(place.target, tint);
    return;
  }
  if (preserveAspect && shown && type == SpriteMode::Simple) {
    const PixelRect source = shown->SourceRect();
    if (!source.Empty()) {
      const float scale = std::min(place.target.w / source.w, place.target.h / source.h);
      const float w = source.w * scale, h = source.h * scale;
      // Sharing the slack by the pivot keeps the rotation point fixed. A 200x100 source in a
      // 100x100 target becomes 100x50, moved down 25 at pivot 0.5.
      place.target = {place.target.x + (place.target.w - w) * place.pivot.x,
                      place.target.y + (place.target.h - h) * place.pivot.y, w, h};
    }
  }
  SpriteStyle style;
  style.tint = tint;
  style.rotationDegrees = place.rotation;
  style.pivot = place.pivot;
  style.mode =
      shown ? type : (type == SpriteMode::Filled ? SpriteMode::Filled : SpriteMode::Simple);
  style.fillMethod = fillMethod;
  style.fillOrigin = fillOrigin;
  style.fillAmount = std::clamp(fillAmount.get(), 0.0f, 1.0f);
  style.fillClockwise = fillClockwise;
  context.renderer.DrawSprite(shown ? *shown : WhiteSprite(), place.target, style);
}

}  // namespace engine::ui
