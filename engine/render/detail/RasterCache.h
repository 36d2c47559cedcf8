#pragma once
// The form in which the software back end blits a texture: premultiplied
// RGBA words plus, per row, the segments that hold visible pixels (gaps of
// fewer than kSegmentGap transparent pixels are bridged), so text labels,
// mostly transparent, cost little more than their ink.

#include <cstdint>
#include <vector>

#include "engine/image/Image.h"

namespace engine::detail {

struct RasterSegment {
  int begin = 0, end = 0;  // [begin, end) in the row
};

struct RasterCache {
  static constexpr int kSegmentGap = 16;

  int width = 0, height = 0;
  uint64_t version = 0;
  bool opaque = false;                  // every pixel has alpha 255
  std::vector<uint32_t> premultiplied;  // width * height words, bytes R, G, B, A
  std::vector<RasterSegment> segments;  // all rows, in row order
  std::vector<int> rowFirstSegment;     // height + 1 entries: row y owns [first[y], first[y+1])

  void Build(const RgbaImage& image, uint64_t imageVersion);
};

}  // namespace engine::detail
