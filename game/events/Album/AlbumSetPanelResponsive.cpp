/*
 * Measures the page once at start and scales the grid's rect by its height-to-width ratio, leaving
 * the scale untouched on ordinary screens.
 */
#include "game/events/Album/AlbumSetPanelResponsive.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

// At ratio 2 and efficacy 1 this gives 1.77 / 2 = 0.885.
float AlbumSetPanelResponsive::ScaleFor(float ratio, float efficacy) {
  return ratio > 1.8f ? 1.77f / ratio * efficacy : 1.0f;
}

void AlbumSetPanelResponsive::Start() {
  if (fullPageRect == nullptr || setPanelRect == nullptr) return;
  const engine::Vector2 size = fullPageRect->size();
  if (size.x <= 0) return;
  const float ratio = size.y / size.x;
  if (ratio <= 1.8f) return;
  const float scale = ScaleFor(ratio, efficacy);
  setPanelRect->gameObject().transform().localScale = {scale, scale, 1};
}

}  // namespace game
