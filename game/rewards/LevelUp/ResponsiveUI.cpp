/*
 * Derives one scale from the page's proportions and keeps it in tempRatio, which the level-up view
 * multiplies into its scroll positions.
 */
#include "game/rewards/LevelUp/ResponsiveUI.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ResponsiveUI::Initialize() {
  tempRatio = 1;
  if (fullPageRect == nullptr) return;
  const engine::Vector2 size = fullPageRect->size();
  if (size.x <= 0 || size.y <= 0 || efficacy <= 0) {
    engine::Log::Warning("Level-up layout: a page of ", size.x, " x ", size.y, " (efficacy ",
                         efficacy, ") is not scaled");
    return;
  }
  const float ratio = size.y / size.x;
  if (ratio <= kMaxRatio && ratio >= kMinRatio) return;
  // A 1000 x 2000 page has ratio 2; with efficacy 1 the scale is 1.77 / 2 = 0.885.
  const float scale = kDesignRatio / ratio * efficacy;
  tempRatio = scale;
  for (engine::ui::RectTransform* rect : setPanelRect)
    if (rect) rect->transform().localScale = {scale, scale, 1};
  if (panelTablos) panelTablos->anchoredPosition.edit().y /= tempRatio;
}

}  // namespace game
