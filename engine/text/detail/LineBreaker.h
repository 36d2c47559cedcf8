#pragma once
// Greedy line breaking of one paragraph from per-character advances, at the
// break opportunities of Unicode line breaking (UAX #14, libunibreak); a
// piece between two opportunities that is wider than the line is split
// between clusters.

#include <limits>
#include <string_view>
#include <vector>

namespace engine::text::detail {

struct LineRange {
  int start = 0, end = 0;  // characters of the line, trailing spaces included
  int visibleEnd = 0;      // end without the trailing spaces
  bool splitWord = false;  // ends inside a word too wide for a line
};

bool IsBreakSpace(char32_t c);

// `advances[i]`: width of character i (a cluster's width sits on its first
// character); `clusterStart[i]`: a line may start at character i.
std::vector<LineRange> BreakLines(std::u32string_view paragraph, const std::vector<float>& advances,
                                  const std::vector<bool>& clusterStart,
                                  float maxWidth = std::numeric_limits<float>::infinity());

}  // namespace engine::text::detail
