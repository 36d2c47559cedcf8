#include <gtest/gtest.h>

#include <algorithm>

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
