/*
 * Builds white shapes on request and keeps one sprite per kind and size in a shared map. Rounded
 * and circle sprites get a blank texture at first and are painted when their pixels are needed.
 * Returned references stay valid while other shapes are added, but not after the cache is cleared.
 */
#include "engine/ui/GeneratedSprites.h"

#include <functional>
#include <map>
#include <utility>

#include "engine/core/Registry.h"
#include "engine/render/Shapes.h"

namespace engine::ui {

namespace {

// Keys pair a shape kind (0 white, 1 rounded, 2 circle) with its size, so equal sizes of different
// shapes don't collide. The first call registers the reset hook, once.
std::map<std::pair<int, int>, Sprite>& Cache() {
  static std::map<std::pair<int, int>, Sprite> cache;
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    Registry::AddResetHook([] { ClearGeneratedSprites(); });
  }
  return cache;
}

// A texture of that size whose pixels are drawn the first time they are read:
// a run that never draws them (headless) never pays for them.
TexturePtr DrawnOnFirstUse(int width, int height, std::function<RgbaImage()> draw) {
  TexturePtr texture = Texture::Create(RgbaImage(width, height));
  // A raw pointer keeps the callable from owning the texture that holds it.
  Texture* shown = texture.get();  // the callable lives in the texture
  texture->SetPendingWrites([shown, draw = std::move(draw)] { shown->SetImage(draw()); });
  return texture;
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
    // Two pixels remain between the corners for slicing to stretch: radius 24 gives side 50, or 24
    // + 2 + 24.
    const int side = radius * 2 + 2;
    it->second = Sprite::FromTexture(
        DrawnOnFirstUse(side, side,
                        [side, radius] {
                          return MakeRoundedRectImage(side, side, float(radius), Color::White());
                        }),
        SpriteBorder::All(float(radius)));
  }
  return it->second;
}

const Sprite& CircleSprite(int diameter) {
  diameter = std::max(2, diameter);
  auto& cache = Cache();
  auto [it, added] = cache.try_emplace({2, diameter});
  if (added)
    it->second = Sprite::FromTexture(DrawnOnFirstUse(
        diameter, diameter, [diameter] { return MakeCircleImage(diameter, Color::White()); }));
  return it->second;
}

void ClearGeneratedSprites() {
  Cache().clear();
}

}  // namespace engine::ui
