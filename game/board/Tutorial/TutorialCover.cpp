/*
 * Darkens the canvas around one rectangle by laying four bands along its sides. Both ways of
 * showing go through Place, which records the hole and sets up the bands; Hide clears that state
 * and switches the whole object off.
 */
#include "game/board/Tutorial/TutorialCover.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
constexpr float kCanvasWidth = 1080;
constexpr float kCanvasHeight = 1920;

void SetBand(engine::ui::Image* band, float x, float y, float w, float h) {
  if (!band) return;
  auto* rect = band->gameObject().GetComponent<engine::ui::RectTransform>();
  // A band with no area is switched off, as when the hole touches that edge of the canvas.
  band->gameObject().SetActive(w > 0 && h > 0);
  if (!rect) return;
  // With anchors and pivot all at 0, anchoredPosition is the band's corner and sizeDelta its full
  // size.
  rect->SetAnchors({0, 0}, {0, 0});
  rect->pivot = {0, 0};
  rect->anchoredPosition = {x, y};
  rect->sizeDelta = {std::max(w, 0.0f), std::max(h, 0.0f)};
}
}  // namespace

void TutorialCover::ShowAround(engine::GameObject* pointed) {
  auto* rect = pointed ? pointed->GetComponent<engine::ui::RectTransform>() : nullptr;
  // Nothing to point at, or an object with no RectTransform, gets the whole cover.
  if (!rect) {
    ShowFull();
    return;
  }
  engine::Rect r = rect->WorldRect();
  r.x -= margin;
  r.y -= margin;
  r.w += 2 * margin;
  r.h += 2 * margin;
  Place(r);
}

void TutorialCover::ShowFull() {
  Place({0, 0, 0, 0});
}

void TutorialCover::Place(const engine::Rect& hole) {
  hole_ = hole;
  shown_ = true;
  gameObject().SetActive(true);
  if (hole.w <= 0 || hole.h <= 0) {
    SetBand(bands[0], 0, 0, kCanvasWidth, kCanvasHeight);
    // These may still be on from an earlier hole.
    for (int i = 1; i < 4; ++i)
      if (bands[std::size_t(i)]) bands[std::size_t(i)]->gameObject().SetActive(false);
    return;
  }
  // A hole reaching past the canvas is cut at its edge. For example, x 388, y 1688, w 304, h 144
  // gives bands 1688 high above, 88 high below, and 388 wide on either side.
  const float top = std::clamp(hole.y, 0.0f, kCanvasHeight);
  const float bottom = std::clamp(hole.y + hole.h, 0.0f, kCanvasHeight);
  const float left = std::clamp(hole.x, 0.0f, kCanvasWidth);
  const float right = std::clamp(hole.x + hole.w, 0.0f, kCanvasWidth);
  SetBand(bands[0], 0, 0, kCanvasWidth, top);
  SetBand(bands[1], 0, bottom, kCanvasWidth, kCanvasHeight - bottom);
  SetBand(bands[2], 0, top, left, bottom - top);
  SetBand(bands[3], right, top, kCanvasWidth - right, bottom - top);
}

void TutorialCover::Hide() {
  shown_ = false;
  hole_ = {};
  gameObject().SetActive(false);
}

}  // namespace game
