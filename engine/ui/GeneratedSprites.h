#pragma once
// Shared sprites made from generated shapes (the game has no art). White, so
// an Image's colour tints them. Cached per shape; ClearGeneratedSprites()
// drops the cache (the registry reset does it too).
//
//   image->sprite = ui::RoundedSprite(24);   // 9-sliced, corners of 24 px
//   image->type = SpriteMode::Sliced;

#include "engine/render/Sprite.h"

namespace engine::ui {

// A 1x1 white pixel: plain rectangles that need rotation or filling.
const Sprite& WhiteSprite();
// A rounded rectangle with 9-slice borders equal to the radius.
const Sprite& RoundedSprite(int radius);
// A filled circle of the given diameter.
const Sprite& CircleSprite(int diameter = 64);

void ClearGeneratedSprites();

}  // namespace engine::ui
