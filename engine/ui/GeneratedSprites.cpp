#include "engine/ui/GeneratedSprites.h"

#include <map>
#include <utility>

#include "engine/core/Registry.h"
#include "engine/render/Shapes.h"

namespace engine::ui {

namespace {

std::map<std::pair<int, int>, Sprite>& Cache() {
  static std::map<std::pair<int, int>, Sprite> cache;
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    Registry::AddResetHook([] { ClearGeneratedSprites(); });
  }
  return cache;
}

}  // namespace

const Sprite& WhiteSprite() {
  auto& cache = Cache();
  auto [it, added] = cache.try_emplace({0, 1});
  if (added)
    it->second = Sprite::FromTexture(Texture::Create(MakeFilledRectImage(1, 1, Color::White())));
  return it->second;
}

const Sprite& RoundedSprite(int radius) {
  radius = std::max(1, radius);
  auto& cache = Cache();
  auto [it, added] = cache.try_emplace({1, radius});
  if (added) {
    const int side = radius * 2 + 2;
    it->second = Sprite::FromTexture(
        Texture::Create(MakeRoundedRectImage(side, side, float(radius), Color::White())),
        SpriteBorder::All(float(radius)));
  }
  return it->second;
}

const Sprite& CircleSprite(int diameter) {
  diameter = std::max(2, diameter);
  auto& cache = Cache();
  auto [it, added] = cache.try_emplace({2, diameter});
  if (added)
    it->second = Sprite::FromTexture(Texture::Create(MakeCircleImage(diameter, Color::White())));
  return it->second;
}

void ClearGeneratedSprites() {
  Cache().clear();
}

}  // namespace engine::ui
