#pragma once
// Pictures are named by sprite keys (configuration and scene data). An image
// shows the key's picture from the picture book (or its colour, for a
// background slot); a key without one shows a colour of its own. The key
// stays readable on the image for tests.

#include <string>

namespace engine::ui {
class Image;
}

namespace game {

// Shows `key` on `image`; an empty key keeps the image as it is. True when
// a picture (not a colour) is shown.
bool SetSpriteKey(engine::ui::Image* image, const std::string& key);
// The key last shown on `image`; empty when none.
std::string SpriteKeyOf(const engine::ui::Image* image);

}  // namespace game
