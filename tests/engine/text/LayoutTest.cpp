#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TextTestSupport.h"
#include "engine/text/TextEngine.h"
#include "engine/text/Utf8.h"

namespace engine::text {
namespace {

using LayoutTest = testing::TextFixture;

const char* kLongText = "این یک متن طولانی است که باید در چند خط شکسته شود تا در عرض جعبه جا بگیرد";

TEST_F(LayoutTest, WrapsToTheWidthAndKeepsEveryLineInside) {
  TextStyle style;
  style.size = 40;
  TextLayout layout = engine().Layout(kLongText, style, {400, 0});
  ASSERT_GT(layout.lines.size(), 2u);
  EXPECT_TRUE(layout.fits);
  for (const TextLine& line : layout.lines) {
    EXPECT_LE(line.width, 400.5f);
    EXPECT_NEAR(line.x + line.width, 400, 0.01);  // right-aligned by default
  }
  // Lines follow each other down the box; logical ranges continue.
  for (size_t i = 1; i < layout.lines.size(); ++i) {
    EXPECT_NEAR(layout.lines[i].y, layout.lines[i - 1].y + layout.lines[i - 1].height, 1e-3);
    EXPECT_GT(layout.lines[i].start, layout.lines[i - 1].start);
  }
  // Without wrapping: one line.
  style.wrap = false;
  TextLayout single = engine().Layout(kLongText, style, {400, 0});
  EXPECT_EQ(single.lines.size(), 1u);
  EXPECT_FALSE(single.fits);
}

TEST_F(LayoutTest, RightToLeftLinesStartOnTheRight) {
  TextStyle style;
  style.horizontalAlign = HorizontalAlign::Left;
  TextLayout both = engine().Layout("سلام دنیا", style, {0, 0});
  TextLayout first = engine().Layout("سلام", style, {0, 0});
  ASSERT_EQ(both.text, DecodeUtf8("سلام دنیا"));
  // The first word's glyphs sit at the right end of the line: shifted right
  // by everything else on the line.
  ASSERT_FALSE(first.glyphs.empty());
  const float shift = both.width - first.width;
  EXPECT_GT(shift, 10);
  for (size_t i = 0; i < first.glyphs.size(); ++i) {
    const PositionedGlyph& g = both.glyphs[both.glyphs.size() - first.glyphs.size() + i];
    EXPECT_EQ(g.glyph, first.glyphs[i].glyph);
    EXPECT_NEAR(g.x, first.glyphs[i].x + shift, 0.01);
  }
}

struct AlignCase {
  HorizontalAlign h;
  VerticalAlign v;
  float expectedX;  // of the line, box 600 wide, line width w: 0, (600-w)/2, 600-w
  float expectedYFactor;
};

TEST_F(LayoutTest, AlignsHorizontallyAndVertically) {
  TextStyle style;
  const Vector2 box{600, 300};
  const float w = engine().Layout("سکه", style, box).lines[0].width;
  const float h = engine().Layout("سکه", style, box).height;
  const AlignCase cases[] = {
      {HorizontalAlign::Left, VerticalAlign::Top, 0, 0},
      {HorizontalAlign::Center, VerticalAlign::Middle, (600 - w) / 2, 0.5f},
      {HorizontalAlign::Right, VerticalAlign::Bottom, 600 - w, 1},
  };
  for (const AlignCase& c : cases) {
    style.horizontalAlign = c.h;
    style.verticalAlign = c.v;
    TextLayout layout = engine().Layout("سکه", style, box);
    EXPECT_NEAR(layout.lines[0].x, c.expectedX, 0.01);
    EXPECT_NEAR(layout.lines[0].y, (300 - h) * c.expectedYFactor, 0.01);
  }
}

TEST_F(LayoutTest, BestFitPicksTheLargestSizeThatFits) {
  TextStyle style;
  style.bestFit = true;
  style.minSize = 10;
  style.maxSize = 90;
  const Vector2 box{500, 160};
  TextLayout layout = engine().Layout(kLongText, style, box);
  EXPECT_TRUE(layout.fits);
  EXPECT_GT(layout.size, 10);
  EXPECT_LT(layout.size, 90);
  TextStyle fixed = style;
  fixed.bestFit = false;
  fixed.size = layout.size + 1;
  EXPECT_FALSE(engine().Layout(kLongText, fixed, box).fits);
  // Short text in a big box: the maximum.
  EXPECT_EQ(engine().Layout("سکه", style, {1000, 1000}).size, 90);
  // Nothing fits: the minimum, reported as not fitting.
  TextLayout tiny = engine().Layout(kLongText, style, {30, 10});
  EXPECT_EQ(tiny.size, 10);
  EXPECT_FALSE(tiny.fits);
}

TEST_F(LayoutTest, BestFitShrinksALongWordRatherThanSplitIt) {
  // One word (joined by a zero-width non-joiner) a little wider than the box
  // at the largest size: it shrinks and stays whole.
  const char* word = "سعادت\u200Cآباد";
  TextStyle style;
  style.size = 40;
  const float width = engine().Layout(word, style, {0, 0}).width;
  style.bestFit = true;
  style.minSize = 20;
  style.maxSize = 40;
  const Vector2 box{width * 0.8f, 200};  // room for two lines, not for the word
  TextLayout layout = engine().Layout(word, style, box);
  EXPECT_TRUE(layout.fits);
  EXPECT_TRUE(layout.wordsWhole);
  EXPECT_EQ(layout.lines.size(), 1u);
  EXPECT_LT(layout.size, 40);
  EXPECT_GE(layout.size, 30);
  // A fixed size splits the word, and says so.
  TextStyle fixed = style;
  fixed.bestFit = false;
  TextLayout split = engine().Layout(word, fixed, box);
  EXPECT_FALSE(split.wordsWhole);
  EXPECT_EQ(split.lines.size(), 2u);
  // No size in range keeps it whole: the largest that fits, split.
  style.maxSize = style.minSize = 40;
  EXPECT_FALSE(engine().Layout(word, style, box).wordsWhole);
}

TEST_F(LayoutTest, NumbersAreShownByTheRightToLeftRule) {
  // The laid-out glyph order must match the visual order of the characters.
  TextStyle style;
  TextLayout grouped = engine().Layout("000,1", style, {0, 0});
  TextLayout plain = engine().Layout("1,000", style, {0, 0});
  std::vector<uint32_t> a, b;
  for (const auto& g : grouped.glyphs) a.push_back(g.glyph);
  for (const auto& g : plain.glyphs) b.push_back(g.glyph);
  // "000,1" shows as 1,000; standard "1,000" in a right-to-left paragraph
  // would be turned by the rule into 000,1.
  TextStyle ltr = style;
  ltr.direction = BaseDirection::LeftToRight;
  std::vector<uint32_t> reference;
  for (const auto& g : engine().Layout("1,000", ltr, {0, 0}).glyphs) {
    reference.push_back(g.glyph);
  }
  EXPECT_EQ(a, reference);
  EXPECT_NE(b, reference);
}

// The characters behind a laid-out line's glyphs, left to right by their drawn
// position. Laid-out glyphs carry no cluster, so each glyph is named by the
// character that the same glyph comes from when the text is shaped as one run;
// that needs every character to shape to a glyph of its own, which is checked.
std::u32string CharactersOnScreen(TextEngine& engine, std::string_view utf8,
                                  const TextStyle& style) {
  const std::u32string text = DecodeUtf8(utf8);
  const std::vector<ShapedGlyph> shaped = engine.Shape(utf8, style.size, style.bold);
  std::map<std::pair<int, uint32_t>, char32_t> source;
  std::vector<bool> seen(text.size(), false);
  for (const ShapedGlyph& g : shaped) {
    EXPECT_FALSE(seen.at(g.cluster)) << "character " << g.cluster << " has several glyphs";
    seen[g.cluster] = true;
    auto [it, added] = source.emplace(std::pair{g.font, g.glyph}, text[g.cluster]);
    EXPECT_TRUE(added || it->second == text[g.cluster]) << "glyph " << g.glyph << " is shared";
  }
  EXPECT_EQ(shaped.size(), text.size()) << "characters joined into one glyph";

  TextLayout layout = engine.Layout(utf8, style, {0, 0});
  EXPECT_EQ(layout.lines.size(), 1u);
  std::vector<PositionedGlyph> glyphs = layout.glyphs;
  std::stable_sort(glyphs.begin(), glyphs.end(),
                   [](const PositionedGlyph& a, const PositionedGlyph& b) { return a.x < b.x; });
  std::u32string out;
  for (const PositionedGlyph& g : glyphs) {
    auto it = source.find({g.font, g.glyph});
    out.push_back(it == source.end() ? U'?' : it->second);
  }
  return out;
}

// Every amount text the wallet's formatters build, laid out as a label lays
// it out: the glyphs must stand on screen in the order the player reads.
TEST_F(LayoutTest, FormattedAmountsAreDrawnInReadingOrder) {
  struct Row {
    const char* amount;   // what was formatted
    std::string logical;  // the formatter's text
    std::string visual;   // left to right on screen
  };
  const std::string thousand = testing::OnScreen("هزار") + " ";
  const std::string million = testing::OnScreen("میلیون") + " ";
  const std::string billion = testing::OnScreen("میلیارد") + " ";
  const Row rows[] = {
      // Grouped digits, lowest group first.
      {"0", "0", "0"},
      {"999", "999", "999"},
      {"1000", "000,1", "1,000"},
      {"1234567", "567,234,1", "1,234,567"},
      {"20500", "500,20", "20,500"},
      // Short amounts: fraction before the point, then the unit word, which
      // ends up on the left.
      {"999 short", "999", "999"},
      {"1000 short", "1 هزار", thousand + "1"},
      {"1050 short", "1 هزار", thousand + "1"},
      {"1205 short", "2.1 هزار", thousand + "1.2"},
      {"1234 short", "23.1 هزار", thousand + "1.23"},
      {"1500 short", "5.1 هزار", thousand + "1.5"},
      {"12345 short", "3.12 هزار", thousand + "12.3"},
      {"12000 short", "12 هزار", thousand + "12"},
      {"123456 short", "123 هزار", thousand + "123"},
      {"1234567 short", "23.1 میلیون", million + "1.23"},
      {"2000000 short", "2 میلیون", million + "2"},
      {"123456789 short", "123 میلیون", million + "123"},
      {"1000000000 short", "1 میلیارد", billion + "1"},
      // Rounded amounts, shown grouped.
      {"7 rounded", "0", "0"},
      {"999 rounded", "990", "990"},
      {"1234 rounded", "200,1", "1,200"},
      {"9999 rounded", "900,9", "9,900"},
      {"12345 rounded", "000,12", "12,000"},
      {"99999 rounded", "000,99", "99,000"},
  };
  const TextStyle style;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.amount) + ", logical \"" + row.logical + "\"");
    EXPECT_EQ(EncodeUtf8(CharactersOnScreen(engine(), row.logical, style)), row.visual);
  }
}

TEST_F(LayoutTest, HostileAndDegenerateInputLaysOutSafely) {
  TextStyle style;
  // Malformed UTF-8, controls, an empty string, a narrow box.
  EXPECT_NO_FATAL_FAILURE(engine().Layout("\xFF\xFE\x01\r\t<b", style, {100, 0}));
  TextLayout empty = engine().Layout("", style, {100, 0});
  EXPECT_EQ(empty.lines.size(), 1u);
  EXPECT_TRUE(empty.glyphs.empty());
  TextLayout narrow = engine().Layout("سلامسلامسلام", style, {1, 0});
  EXPECT_GT(narrow.lines.size(), 3u);  // split between clusters, one per line
  // Sizes are bounded, whatever a tag asks for.
  TextStyle rich = style;
  rich.markup = Markup::Rich;
  for (const auto& g : engine().Layout("<size=9999>س</size>", rich, {0, 0}).glyphs) {
    EXPECT_LE(g.size, 512);
  }
  // A long text in a narrow box lays out in one piece.
  std::string longText;
  for (int i = 0; i < 2000; ++i) longText += "سکه 000,1 ";
  TextLayout many = engine().Layout(longText, style, {200, 0});
  EXPECT_GE(many.lines.size(), 1000u);
  TextLayout paragraphs = engine().Layout("یک\n\nدو", style, {0, 0});
  EXPECT_EQ(paragraphs.lines.size(), 3u);
  EXPECT_GT(paragraphs.lines[2].y, paragraphs.lines[1].y);
}

}  // namespace
}  // namespace engine::text
