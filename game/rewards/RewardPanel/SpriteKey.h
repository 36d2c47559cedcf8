#pragma once
// Pictures of the reward panel are named by sprite keys (configuration and
// scene data). With no art, an image shows its key as a colour of its own;
// the key stays readable on the image for tests.

#include <string>

namespace engine::ui {
class Image;
}

namespace game {

// Shows `key` on `image`; an empty key keeps the image as it is.
void SetSpriteKey(engine::ui::Image* image, const std::string& key);
// The key last shown on `image`; empty when none.
std::string SpriteKeyOf(const engine::ui::Image* image);

}  // namespace game
