// Line breaks fall at the Unicode line-break opportunities, not only at spaces.

#include <gtest/gtest.h>

#include "engine/text/detail/LineBreaker.h"

using engine::text::detail::BreakLines;

namespace {

// Each character one unit wide; every character starts a cluster.
std::vector<std::u32string> Lines(std::u32string_view text, float width) {
  std::vector<float> advances(text.size(), 1.0f);
  std::vector<bool> clusterStart(text.size(), true);
  std::vector<std::u32string> out;
  for (const auto& line : BreakLines(text, advances, clusterStart, width))
    out.emplace_back(text.substr(line.start, line.visibleEnd - line.start));
  return out;
}

}  // namespace

TEST(LineBreakTest, BreaksAtTheUnicodeOpportunities) {
  struct Case {
    std::u32string text;
    float width;
    std::vector<std::u32string> lines;
  };
  const Case cases[] = {
      {U"ab cd", 3, {U"ab", U"cd"}},
      // After a hyphen, between ideographs, after a zero-width space.
      {U"well-known", 6, {U"well-", U"known"}},
      {U"\u4e00\u4e8c\u4e09\u56db", 2, {U"\u4e00\u4e8c", U"\u4e09\u56db"}},
      {U"ab\u200bcd", 3, {U"ab", U"cd"}},
      // Never after an opening bracket or before a closing one or a mark.
      {U"a (bc)", 4, {U"a", U"(bc)"}},
      {U"ab cd!", 5, {U"ab", U"cd!"}},
      // Persian words break at the spaces, joined letters stay together.
      {U"\u0633\u0644\u0627\u0645 \u062f\u0646\u06cc\u0627",
       5,
       {U"\u0633\u0644\u0627\u0645", U"\u062f\u0646\u06cc\u0627"}},
      // A piece wider than the line is still split between clusters.
      {U"abcdef", 4, {U"abcd", U"ef"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.width;
}
