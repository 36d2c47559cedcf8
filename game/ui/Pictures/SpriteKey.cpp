/*
 * Puts pictures on UI images and remembers on each image what it was given. Both setters write
 * through a tag component, added to the image's object on first use, which holds either a sprite
 * key or a player's own texture, since setting one clears the other. The readers look only at that
 * tag, so an image that was never given a picture answers with an empty key, zero or null.
 */
#include "game/ui/Pictures/SpriteKey.h"

#include <cstdint>
#include <functional>

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Pictures/PlayerPicture.h"
#include "game/core/config/AvatarDataSO.h"
#include "game/ui/Pictures/PictureBook.h"

namespace game {
namespace {

class SpriteKeyTag : public engine::Component {
 public:
  std::string key;
  engine::TexturePtr texture;
  // How many pictures the image has been given.
  std::uint64_t shown = 0;
};

}  // namespace

bool SetSpriteKey(engine::ui::Image* image, const std::string& key) {
  // An empty key returns before the tag is touched, so the former key, texture and count stay.
  if (image == nullptr || key.empty()) return false;
  auto* tag = image->GetComponent<SpriteKeyTag>();
  if (tag == nullptr) tag = image->gameObject().AddComponent<SpriteKeyTag>();
  tag->key = key;
  tag->texture = nullptr;
  // Counts calls, not changes: giving the same key twice adds 2.
  ++tag->shown;
  const Picture picture = PictureBook::Shared().Resolve(key);
  // Tested before the plain sprite because a slot's plate sets `sprite` too and would otherwise be
  // shown unsliced with its aspect kept.
  if (picture.slot) {
    // A background or frame slot: its plate stretched over the slot, the
    // corners kept; a fill bar keeps its fill.
    image->sprite = *picture.sprite;
    if (image->type != engine::SpriteMode::Filled) image->type = engine::SpriteMode::Sliced;
    image->preserveAspect = false;
    // White leaves the plate's own colours as drawn and only the alpha is applied; a slot picture
    // must therefore carry a colour.
    image->color = engine::Color::White().WithAlpha(picture.color->a);
  } else if (picture.sprite) {
    image->sprite = *picture.sprite;
    image->type = engine::SpriteMode::Simple;
    image->preserveAspect = true;
    image->color = engine::Color::White();
  } else if (picture.color) {
    image->color = *picture.color;
  } else {
    // No picture (logged by the book): a colour of the key's own keeps the
    // slot visible and told apart from its neighbours.
    image->color = PictureBook::FallbackColour(key);
  }
  return picture.sprite != nullptr;
}

std::string SpriteKeyOf(const engine::ui::Image* image) {
  if (image == nullptr) return {};
  const auto* tag = image->GetComponent<SpriteKeyTag>();
  return tag ? tag->key : std::string();
}

void ShowPlayerPicture(engine::ui::Image* image, const PlayerPicture& picture) {
  if (image == nullptr || picture.Empty()) return;
  if (!picture.IsCustom()) {
    SetSpriteKey(image, picture.spriteKey);
    return;
  }
  auto* tag = image->GetComponent<SpriteKeyTag>();
  if (tag == nullptr) tag = image->gameObject().AddComponent<SpriteKeyTag>();
  tag->key.clear();
  tag->texture = picture.texture;
  ++tag->shown;
  image->sprite = engine::Sprite::FromTexture(picture.texture);
  image->type = engine::SpriteMode::Simple;
  image->preserveAspect = true;
  image->color = engine::Color::White();
}

PlayerPicture OwnDisplayPicture() {
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return {};
  PlayerPicture own = data->GetProfileSprite();
  // The first avatar fills in only for an empty profile picture; without avatar data the result
  // stays empty, which ShowPlayerPicture ignores.
  if (own.Empty() && data->avatarDataSO)
    own = PlayerPicture::FromKey(data->avatarDataSO->GetAvatarSprite(0));
  return own;
}

std::uint64_t PictureShownCount(const engine::ui::Image* image) {
  if (image == nullptr) return 0;
  const auto* tag = image->GetComponent<SpriteKeyTag>();
  return tag ? tag->shown : 0;
}

engine::TexturePtr PlayerTextureOf(const engine::ui::Image* image) {
  if (image == nullptr) return nullptr;
  const auto* tag = image->GetComponent<SpriteKeyTag>();
  return tag ? tag->texture : nullptr;
}

}  // namespace game
