/*
 * Keeps a sprite key on an image's own object and tints the image with a palette colour derived
 * from that key, so equal keys look alike.
 */
#include "game/rewards/RewardPanel/SpriteKey.h"

#include <array>
#include <functional>

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace game {
namespace {

class SpriteKeyTag : public engine::Component {
 public:
  std::string key;
};

constexpr std::array<engine::Color, 8> kPalette = {{
    {239, 83, 80, 255},
    {171, 71, 188, 255},
    {92, 107, 192, 255},
    {41, 182, 246, 255},
    {38, 166, 154, 255},
    {156, 204, 101, 255},
    {255, 202, 40, 255},
    {255, 112, 67, 255},
}};

}  // namespace

void SetSpriteKey(engine::ui::Image* image, const std::string& key) {
  // An empty key leaves an earlier key and colour as they were.
  if (image == nullptr || key.empty()) return;
  auto* tag = image->GetComponent<SpriteKeyTag>();
  if (tag == nullptr) tag = image->gameObject().AddComponent<SpriteKeyTag>();
  tag->key = key;
  // The remainder is 0 to 7, so the index stays inside the palette: a hash of 21 picks entry 5.
  image->color = kPalette[std::hash<std::string>{}(key) % kPalette.size()];
}

std::string SpriteKeyOf(const engine::ui::Image* image) {
  if (image == nullptr) return {};
  const auto* tag = image->GetComponent<SpriteKeyTag>();
  return tag ? tag->key : std::string();
}

}  // namespace game
