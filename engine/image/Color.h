#pragma once
// The pixel colour of images, textures and widgets.

#include <cstdint>

namespace engine {

// 8-bit RGBA colour, straight (not premultiplied) alpha.
struct Color {
  uint8_t r = 255, g = 255, b = 255, a = 255;

  static constexpr Color White() { return {255, 255, 255, 255}; }
  static constexpr Color Black() { return {0, 0, 0, 255}; }
  static constexpr Color Transparent() { return {0, 0, 0, 0}; }
  // 0xRRGGBBAA.
  static constexpr Color FromRgba(uint32_t rgba) {
    return {static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
            static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba)};
  }
  constexpr uint32_t ToRgba() const {
    return (uint32_t{r} << 24) | (uint32_t{g} << 16) | (uint32_t{b} << 8) | uint32_t{a};
  }
  constexpr Color WithAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
  bool operator==(const Color&) const = default;
};

}  // namespace engine
