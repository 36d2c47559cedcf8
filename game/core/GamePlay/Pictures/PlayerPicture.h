#pragma once
// What a view shows for a player: a built-in avatar by its sprite key, or a
// picture of the player's own (a texture holding its pixels).

#include <string>
#include <utility>

#include "engine/image/Image.h"
#include "engine/render/Texture.h"

namespace game {

struct PlayerPicture {
  std::string spriteKey;
  engine::TexturePtr texture;

  bool Empty() const { return spriteKey.empty() && !texture; }
  bool IsCustom() const { return static_cast<bool>(texture); }

  static PlayerPicture FromKey(std::string key) { return {std::move(key), nullptr}; }
  static PlayerPicture FromImage(engine::RgbaImage picture) {
    return {{}, engine::Texture::Create(std::move(picture))};
  }
};

}  // namespace game
