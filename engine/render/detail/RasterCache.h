#pragma once
// The form in which the software back end blits a texture: premultiplied
// RGBA words (bytes R, G, B, A), as the compositing library takes them.

#include <cstdint>
#include <vector>

#include "engine/image/Image.h"

namespace engine::detail {

struct RasterCache {
  int width = 0, height = 0;
  uint64_t version = 0;
  std::vector<uint32_t> premultiplied;  // width * height words
  // For a white texture (every pixel white, at any alpha), its alpha alone,
  // rows padded to whole words: a tint then draws as its colour through it.
  std::vector<uint8_t> coverage;
  int coverageStride = 0;

  bool white() const { return !coverage.empty(); }
  void Build(const RgbaImage& image, uint64_t imageVersion);
};

}  // namespace engine::detail
