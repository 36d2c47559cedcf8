#pragma once
// Pictures are named by sprite keys (configuration and scene data). An image
// shows the key's picture from the picture book (or its colour, for a
// background slot); a key without one shows a colour of its own. The key
// stays readable on the image for tests.

#include <cstdint>
#include <string>

#include "engine/render/Texture.h"

namespace engine::ui {
class Image;
}

namespace game {

struct PlayerPicture;

// Shows `key` on `image`; an empty key keeps the image as it is. True when
// a picture (not a colour) is shown.
bool SetSpriteKey(engine::ui::Image* image, const std::string& key);
// The key last shown on `image`; empty when none.
std::string SpriteKeyOf(const engine::ui::Image* image);

// Shows a player's picture: an avatar's key as SetSpriteKey does, a picture
// of the player's own as its whole texture; an empty one keeps the image.
void ShowPlayerPicture(engine::ui::Image* image, const PlayerPicture& picture);
// The player's own display picture: the photo for avatar index -1, else the
// chosen avatar; the first avatar while a photo has no file.
PlayerPicture OwnDisplayPicture();
// How many pictures `image` has been given (keys and textures); 0 for none.
std::uint64_t PictureShownCount(const engine::ui::Image* image);
// The texture of a player's own picture shown on `image`; none for a key.
engine::TexturePtr PlayerTextureOf(const engine::ui::Image* image);

}  // namespace game
