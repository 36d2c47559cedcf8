/*
 * Draws a walker by copying its rounded position and facing onto a canvas picture. Both are
 * compared with the last values shown, so an unchanged figure writes nothing.
 */
#include "game/city/BuildScene/CityWalkerLook.h"

#include <cmath>
#include <optional>

#include "engine/anim/FrameGrid.h"
#include "engine/app/Engine.h"
#include "engine/core/Facing.h"
#include "engine/ui/RectTransform.h"
#include "game/city/BuildScene/CharacterMovementController.h"

namespace game {

void CityWalkerLook::LateUpdate() {
  if (walker == nullptr || picture == nullptr) return;
  const double now = engine().clock().unscaledTime();
  if (!engine::anim::DueOnFrameGrid(now, kFrameRate, nextDraw_)) return;
  const engine::Vector3 at = walker->transform().localPosition;
  const float x = std::round(at.x), y = std::round(at.z);
  if (x != shownX_ || y != shownY_) {
    shownX_ = x;
    shownY_ = y;
    picture->anchoredPosition = {x, y};
  }
  // An empty result means the yaw gives no clear side: the last mirror is kept, or 1 before the
  // first draw, when shownMirror_ is still 0.
  const std::optional<bool> left = engine::FacesScreenLeft(walker->yaw);
  const int mirror = left ? (*left ? -1 : 1) : (shownMirror_ == 0 ? 1 : shownMirror_);
  if (mirror != shownMirror_) {
    shownMirror_ = mirror;
    picture->transform().localScale = {float(mirror), 1, 1};
  }
}

}  // namespace game
