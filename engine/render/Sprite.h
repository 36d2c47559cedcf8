#pragma once
// A sprite is a texture plus the part of it to draw and, for 9-slicing, the
// borders (in texture pixels) that keep their size when the sprite stretches.
// SpriteStyle says how one draw call shows it.

#include "engine/render/Texture.h"
#include "engine/render/Types.h"

namespace engine {

struct SpriteBorder {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
  static SpriteBorder All(float v) { return {v, v, v, v}; }
};

struct Sprite {
  TexturePtr texture;
  PixelRect source;  // empty: the whole texture
  SpriteBorder border;

  static Sprite FromTexture(TexturePtr texture, SpriteBorder border = {}) {
    return {std::move(texture), {}, border};
  }
  PixelRect SourceRect() const {
    if (!texture) return {};
    if (source.Empty()) return {0, 0, texture->width(), texture->height()};
    return source.Intersect({0, 0, texture->width(), texture->height()});
  }
};

enum class SpriteMode {
  Simple,  // stretched over the rectangle
  Sliced,  // 9-slice: corners keep their size, edges and centre stretch
  Filled,  // only the part given by fillMethod / fillAmount
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Horizontal: Left or Right. Vertical: Bottom or Top. Radial360: the edge
// where the sweep starts (Bottom, Right, Top or Left).
enum class FillOrigin { Left, Right, Bottom, Top };

struct SpriteStyle {
  Color tint = Color::White();
  float rotationDegrees = 0;  // clockwise on screen, about the pivot
  Vector2 pivot{0.5f, 0.5f};  // fraction of the target rectangle
  SpriteMode mode = SpriteMode::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  float fillAmount = 1;  // 0..1
  bool fillClockwise = true;
};

}  // namespace engine
