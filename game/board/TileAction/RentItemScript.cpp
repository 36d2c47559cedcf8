/*
 * Fills a rent marker with its rival, scaling both faces so small pictures reach the common size,
 * and destroys the marker together with its look.
 */
#include "game/board/TileAction/RentItemScript.h"

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"

namespace game {

float RentItemScript::PictureScale(int size) {
  if (size <= 0 || size >= kPictureSize) return 1.0f;
  return float(kPictureSize) / float(size);
}

void RentItemScript::Initialize(RivalInfo info) {
  rivalInfo = std::move(info);
  const RivalPicture& picture = rivalInfo.second;
  const engine::Vector2 scale{PictureScale(picture.width), PictureScale(picture.height)};
  // Multiplies the scales already set, so run this once per marker. A 250 x 500 picture gives
  // factors 2 and 1.
  rivalFrontScale = {rivalFrontScale.x * scale.x, rivalFrontScale.y * scale.y};
  rivalBackScale = {rivalBackScale.x * scale.x, rivalBackScale.y * scale.y};
  rivalFrontSprite = picture.sprite;
  rivalBackSprite = picture.sprite;
  originalPos = transform().position();
  rentItemAnimator.Play("idle");
}

void RentItemScript::Discard() {
  if (look) engine().Destroy(look);
  look = nullptr;
  engine().Destroy(&gameObject());
}

}  // namespace game
