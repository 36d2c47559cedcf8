/*
 * Breaks a paragraph greedily: it takes the text up to each break opportunity as one unit and adds
 * it to the current line, or starts a new line when its visible part does not fit. The ranges
 * returned are contiguous and cover the paragraph, and there is at least one even for empty text.
 */
#include "engine/text/detail/LineBreaker.h"

#include <linebreak.h>

#include <algorithm>
#include <mutex>

namespace engine::text::detail {

namespace {
// Widths compare with a small tolerance so rounding never drops a word that fits.
constexpr float kSlack = 0.01f;

int TrimmedEnd(std::u32string_view p, int start, int end) {
  while (end > start && IsBreakSpace(p[end - 1])) --end;
  return end;
}

// breaks[i]: a line may end after character i.
std::vector<bool> BreakOpportunities(std::u32string_view p) {
  static std::once_flag initialised;
  // The library's tables need initialising before first use; call_once keeps this to a single run
  // even with several threads.
  std::call_once(initialised, init_linebreak);
  std::vector<char> kinds(p.size());
  static_assert(sizeof(utf32_t) == sizeof(char32_t));
  set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(p.data()), p.size(), nullptr, kinds.data());
  std::vector<bool> breaks(p.size());
  for (std::size_t i = 0; i < p.size(); ++i)
    breaks[i] = kinds[i] == LINEBREAK_MUSTBREAK || kinds[i] == LINEBREAK_ALLOWBREAK;
  return breaks;
}
}  // namespace

bool IsBreakSpace(char32_t c) {
  return c == U' ' || c == 0x200B || c == 0x3000 || c == U'\t';
}

std::vector<LineRange> BreakLines(std::u32string_view p, const std::vector<float>& advances,
                                  const std::vector<bool>& clusterStart, float maxWidth) {
  std::vector<LineRange> lines;
  const int n = static_cast<int>(p.size());
  int lineStart = 0;
  float lineWidth = 0;
  const std::vector<bool> breaks = BreakOpportunities(p);
  int i = 0;
  while (i < n) {
    // The piece up to the next opportunity; its trailing spaces hang.
    int spaceEnd = i;
    while (spaceEnd < n && !breaks[spaceEnd]) ++spaceEnd;
    spaceEnd = std::min(spaceEnd + 1, n);
    // Only the part before the trailing spaces must fit. With a limit of 100, a word of 60, a
    // space of 10 and a word of 30 share a line, whatever spaces follow.
    const int wordEnd = TrimmedEnd(p, i, spaceEnd);
    float wordWidth = 0, spaceWidth = 0;
    for (int k = i; k < wordEnd; ++k) wordWidth += advances[k];
    for (int k = wordEnd; k < spaceEnd; ++k) spaceWidth += advances[k];

    if (i > lineStart && lineWidth + wordWidth > maxWidth + kSlack) {
      lines.push_back({lineStart, i, TrimmedEnd(p, lineStart, i)});
      lineStart = i;
      lineWidth = 0;
    }
    if (lineStart == i && wordWidth > maxWidth + kSlack) {
      // The word alone is too wide: split it between clusters.
      int pieceStart = i;
      float width = 0;
      for (int k = i; k < wordEnd; ++k) {
        // Requiring k > pieceStart puts at least one character on each line, even if a single
        // cluster is wider than the limit. With four characters of 40 and a limit of 100, the
        // third would reach 120, so the line ends after two.
        if (clusterStart[k] && k > pieceStart && width + advances[k] > maxWidth + kSlack) {
          lines.push_back({pieceStart, k, k, true});
          pieceStart = k;
          width = 0;
        }
        width += advances[k];
      }
      // The rest of the split word opens the current line, and following words may join it.
      lineStart = pieceStart;
      lineWidth = width;
    } else {
      lineWidth += wordWidth;
    }
    lineWidth += spaceWidth;
    i = spaceEnd;
  }
  lines.push_back({lineStart, n, TrimmedEnd(p, lineStart, n)});
  return lines;
}

}  // namespace engine::text::detail
