#include <gtest/gtest.h>

#include <algorithm>

#include "TextTestSupport.h"
#include "engine/text/TextEngine.h"

namespace engine::text {
namespace {

using FontFallbackTest = testing::TextFixture;
using ShapingTest = testing::TextFixture;

std::vector<uint32_t> GlyphIds(const std::vector<ShapedGlyph>& glyphs) {
  std::vector<uint32_t> ids;
  for (const ShapedGlyph& g : glyphs) ids.push_back(g.glyph);
  return ids;
}

// Glyphs of the characters [from, to) of a shaped text, in visual order.
std::vector<uint32_t> GlyphsOfClusters(const std::vector<ShapedGlyph>& glyphs, int from, int to) {
  std::vector<uint32_t> ids;
  for (const ShapedGlyph& g : glyphs) {
    if (g.cluster >= from && g.cluster < to && g.advance > 0) ids.push_back(g.glyph);
  }
  return ids;
}

TEST_F(ShapingTest, ZeroWidthNonJoinerSurvivesAndBreaksTheJoining) {
  TextEngine& text = engine();
  const auto withZwnj = text.Shape("می\u200Cخواهم", 40);
  const auto without = text.Shape("میخواهم", 40);
  EXPECT_NE(GlyphIds(withZwnj), GlyphIds(without));
  // With the joiner cut, "می" takes the shapes it has on its own and the
  // rest those of "خواهم" on its own: no joining across the ZWNJ.
  EXPECT_EQ(GlyphsOfClusters(withZwnj, 0, 2), GlyphIds(text.Shape("می", 40)));
  EXPECT_EQ(GlyphsOfClusters(withZwnj, 3, 8), GlyphIds(text.Shape("خواهم", 40)));
  // Without it, ye joins on to kheh: its shape differs from the final form.
  EXPECT_NE(GlyphsOfClusters(without, 1, 2), GlyphsOfClusters(withZwnj, 1, 2));
  // The ZWNJ stays in the glyph run (as an invisible glyph) and takes no room.
  EXPECT_EQ(std::count_if(withZwnj.begin(), withZwnj.end(),
                          [](const ShapedGlyph& g) { return g.cluster == 2; }),
            1);
  for (const ShapedGlyph& g : withZwnj) {
    if (g.cluster == 2) {
      EXPECT_EQ(g.advance, 0);
    }
  }
}

TEST_F(ShapingTest, PersianLettersJoinIntoContextualForms) {
  TextEngine& text = engine();
  // The same letter in a word and alone: contextual forms differ.
  const auto word = text.Shape("سلام", 40);
  const auto alone = text.Shape("س", 40);
  ASSERT_FALSE(word.empty());
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_NE(GlyphsOfClusters(word, 0, 1), GlyphIds(alone));
  // Right-to-left output: the first character's glyph comes last.
  EXPECT_EQ(word.back().cluster, 0);
  for (const ShapedGlyph& g : word) EXPECT_NE(g.glyph, 0u) << "missing glyph";
}

TEST_F(FontFallbackTest, LatinComesFromTheFallbackFontDigitsFromThePersianFont) {
  TextEngine& text = engine();
  ASSERT_GE(text.fontCount(), 2);
  EXPECT_NE(text.fontPath(0).find("NotoSansArabic-Regular"), std::string::npos);
  TextStyle style;
  TextLayout layout = text.Layout("سکه Player 1,234 #%", style, {0, 0});
  ASSERT_FALSE(layout.glyphs.empty());
  std::vector<int> fonts;
  for (const PositionedGlyph& g : layout.glyphs) {
    EXPECT_NE(g.glyph, 0u) << "a character fell through every font";
    fonts.push_back(g.font);
  }
  EXPECT_NE(std::find(fonts.begin(), fonts.end(), 0), fonts.end());
  EXPECT_NE(std::find(fonts.begin(), fonts.end(), 1), fonts.end());
  // The Persian font has its own Latin digits; a digits-only text needs no fallback.
  for (const PositionedGlyph& g : text.Layout("1,234:56", style, {0, 0}).glyphs) {
    EXPECT_EQ(g.font, 0);
  }
}

TEST_F(FontFallbackTest, BoldUsesTheBoldFaces) {
  TextEngine& text = engine();
  TextStyle style;
  style.bold = true;
  TextLayout layout = text.Layout("سلام A", style, {0, 0});
  for (const PositionedGlyph& g : layout.glyphs) {
    EXPECT_NE(text.fontPath(g.font).find("Bold"), std::string::npos);
  }
}

TEST(TextEngineTest, MissingFontsAreReportedNotFatal) {
  std::string error;
  EXPECT_EQ(TextEngine::Create({{"/nonexistent/font.ttf"}, {}}, &error), nullptr);
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
  EXPECT_EQ(TextEngine::Create({}, &error), nullptr);
  // A missing fallback is skipped.
  FontFiles files = DefaultFontFiles(DefaultFontDirectory());
  files.regular.push_back("/nonexistent/fallback.ttf");
  auto engine = TextEngine::Create(files, &error);
  ASSERT_TRUE(engine);
  EXPECT_EQ(engine->fontCount(), 4);
}

}  // namespace
}  // namespace engine::text
