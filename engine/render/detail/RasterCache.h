#pragma once
// The form in which the software back end blits a texture: premultiplied
// RGBA words plus, per row, the span that holds any visible pixel, so text
// labels (mostly transparent) cost little more than their ink.

#include <cstdint>
#include <vector>

#include "engine/render/Image.h"

namespace engine::detail {

struct RasterCache {
  int width = 0, height = 0;
  uint64_t version = 0;
  bool opaque = false;                  // every pixel has alpha 255
  std::vector<uint32_t> premultiplied;  // width * height words, bytes R, G, B, A
  std::vector<int> rowBegin, rowEnd;    // visible span [begin, end) per row; empty: begin == end

  void Build(const RgbaImage& image, uint64_t imageVersion);
};

}  // namespace engine::detail
