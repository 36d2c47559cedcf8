/*
 * Follows inline tags from parsing to pixels. ParseMarkup yields the shown characters with one
 * style per character, Layout places glyphs and icons from them, and Render draws the result into
 * a bitmap. The parser tests need no engine, while the others use the fixture's. Icon pictures
 * come from callbacks registered through free functions, outside the engine, so the tests that
 * register them also remove them before they end.
 */
#include <gtest/gtest.h>

#include <map>

#include "TextTestSupport.h"
#include "engine/text/InlineIconPictures.h"
#include "engine/text/Label.h"
#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"
#include "engine/text/detail/LabelRasterizer.h"

namespace engine::text {
namespace {

using RichTextLayoutTest = testing::TextFixture;

// White, size 40, not bold; an icon of -1 marks an ordinary character. Tags change single fields
// of this style, and closing them brings it back.
const CharStyle kBase{Color::White(), 40, false, -1};

std::string Shown(const StyledText& t) {
  return EncodeUtf8(t.text);
}

TEST(RichTextTest, GameTagsAreInterpretedInRichText) {
  // The five letters left after the tags go have styles 0 to 4. FF8000 gives 255, 128, 0; "c"
  // inherits that colour inside the bold tag, "d" changes only its size, and "e" is back at the
  // base style.
  StyledText t =
      ParseMarkup(U"a<color=#FF8000>b<b>c</b></color><size=60>d</size>e", Markup::Rich, kBase);
  ASSERT_EQ(Shown(t), "abcde");
  EXPECT_EQ(t.styles[0], kBase);
  EXPECT_EQ(t.styles[1].color, (Color{255, 128, 0, 255}));
  EXPECT_FALSE(t.styles[1].bold);
  EXPECT_TRUE(t.styles[2].bold);
  EXPECT_EQ(t.styles[2].color, (Color{255, 128, 0, 255}));
  EXPECT_EQ(t.styles[3].size, 60);
  EXPECT_EQ(t.styles[3].color, Color::White());
  EXPECT_EQ(t.styles[4], kBase);

  // With eight digits the last pair is the alpha, here 0x40.
  StyledText alpha = ParseMarkup(U"<color=#10203040>x</color>", Markup::Rich, kBase);
  EXPECT_EQ(alpha.styles[0].color, (Color{0x10, 0x20, 0x30, 0x40}));

  StyledText icon = ParseMarkup(U"x<sprite=12>y", Markup::Rich, kBase);
  // The whole tag becomes a single placeholder character, so "y" moves to index 2 and the icon
  // number travels in the style at index 1.
  ASSERT_EQ(icon.text, std::u32string(U"x") + kIconCharacter + U"y");
  EXPECT_EQ(icon.styles[1].icon, 12);

  // Tag names in any letter case.
  for (const char32_t* text : {U"<Sprite=0> + 5", U"<SPRITE=0> + 5", U"<B>x</b>"}) {
    StyledText mixed = ParseMarkup(text, Markup::Rich, kBase);
    // A recognised tag leaves no angle bracket behind, so finding one means the tag was taken as
    // literal text.
    EXPECT_TRUE(mixed.text.find(U'<') == std::u32string::npos) << Shown(mixed);
  }
}

TEST(RichTextTest, NamedColoursPlainOrQuoted) {
  StyledText t =
      ParseMarkup(U"<color=red>a</color><color=\"green\">b</color>c", Markup::Rich, kBase);
  ASSERT_EQ(t.text, std::u32string(U"abc"));
  EXPECT_EQ(t.styles[0].color, (Color{255, 0, 0, 255}));
  EXPECT_EQ(t.styles[1].color, (Color{0, 255, 0, 255}));
  EXPECT_EQ(t.styles[2].color, kBase.color);
}

TEST(RichTextTest, AnythingElseIsShownLiterally) {
  const char32_t* literal[] = {
      U"<i>x</i>",         // not one of ours
      U"<color=pink>x",    // not a known colour name
      U"<color=\"red>x",   // unclosed quote
      U"<color=#12345>x",  // five digits
      U"<color=#GGGGGG>x",
      U"<size=>x",
      U"<size=-4>x",
      U"<size=0>x",
      U"<sprite=a>",
      U"<sprite=1",            // unterminated
      U"</b></color></size>",  // closing what was never opened
      U"<script>alert(1)</script>",
  };
  // A rejected tag must stay in the text character for character, including its brackets, and must
  // not leave an icon behind in a style.
  for (const char32_t* text : literal) {
    StyledText t = ParseMarkup(text, Markup::Rich, kBase);
    EXPECT_EQ(t.text, std::u32string(text)) << EncodeUtf8(text);
    for (const CharStyle& s : t.styles) EXPECT_EQ(s.icon, -1);
  }
}

TEST_F(RichTextLayoutTest, PlainTextIsNeverInterpreted) {
  const std::u32string name = U"<color=#FF0000>Admin</color><sprite=1><b>";
  StyledText t = ParseMarkup(name, Markup::Plain, kBase);
  EXPECT_EQ(t.text, name);
  for (const CharStyle& s : t.styles) EXPECT_EQ(s, kBase);
  // The layout shows every character of it.
  TextStyle style;
  // The style's markup is left at its default here, so this also pins down that a layout does not
  // interpret tags unless asked to.
  TextLayout layout = engine().Layout(EncodeUtf8(name), style, {0, 0});
  EXPECT_EQ(layout.text, name);
  EXPECT_TRUE(layout.icons.empty());
}

TEST_F(RichTextLayoutTest, InlineIconsReserveSpaceAndReportTheirPlace) {
  TextStyle style;
  style.markup = Markup::Rich;
  style.size = 50;
  style.horizontalAlign = HorizontalAlign::Left;
  TextLayout with = engine().Layout("سکه <sprite=3>", style, {0, 0});
  TextLayout without = engine().Layout("سکه ", style, {0, 0});
  ASSERT_EQ(with.icons.size(), 1u);
  EXPECT_EQ(with.icons[0].index, 3);
  // An icon is as wide as the text size, 50 here.
  EXPECT_FLOAT_EQ(with.icons[0].rect.w, 50);
  EXPECT_NEAR(with.width, without.width + 50 + /* the space, now inside the line */ 0, 20);
  // Last in logical order, so leftmost in a right-to-left line.
  for (const auto& g : with.glyphs) EXPECT_GE(g.x, with.icons[0].rect.Right() - 0.01f);
  // The placeholder is drawn into the bitmap unless turned off.
  RenderedText drawn = engine().Render(with, true);
  RenderedText bare = engine().Render(with, false);
  // The bitmap covers only what is drawn, so leaving out the icon at the left end makes it
  // narrower.
  EXPECT_GT(drawn.image.width, bare.image.width);
}

TEST_F(RichTextLayoutTest, InlineIconsShowThePicturesOfTheirSource) {
  TextStyle style;
  style.markup = Markup::Rich;
  style.size = 60;
  TextLayout layout = engine().Layout("<sprite=0> <sprite=1> <sprite=7>", style, {0, 0});
  ASSERT_EQ(layout.icons.size(), 3u);
  // Index 0: a blue square picture, 1: a half-transparent green one, 7: none.
  int asked = 0;
  // The callback counts its calls in a local variable by reference, so it must be removed before
  // this test returns.
  SetInlineIconSource([&](int index) -> std::optional<RgbaImage> {
    ++asked;
    if (index == 0) return RgbaImage(30, 30, Color{0, 0, 255, 255});
    if (index == 1) return RgbaImage(200, 200, Color{0, 255, 0, 128});
    return std::nullopt;
  });
  auto centre = [&](const RenderedText& r, const InlineIcon& icon) {
    // Icon rectangles are in layout coordinates, while the bitmap starts at its own offset;
    // subtracting the offset turns the icon's centre into a pixel position.
    return r.image.At(int(icon.rect.x + icon.rect.w / 2 - r.offset.x),
                      int(icon.rect.y + icon.rect.h / 2 - r.offset.y));
  };
  RenderedText drawn = engine().Render(layout);
  for (const InlineIcon& icon : layout.icons) {
    const Color c = centre(drawn, icon);
    if (icon.index == 0) {
      EXPECT_EQ(c, (Color{0, 0, 255, 255}));
    } else if (icon.index == 1) {
      EXPECT_EQ(c.g, 255);
      // The picture has alpha 128; the tolerance of 2 leaves room for rounding.
      EXPECT_NEAR(c.a, 128, 2) << "the picture's own transparency";
    } else {
      EXPECT_EQ(c, detail::IconPlaceholderColor(7)) << "no picture: the disc";
    }
  }
  // Pictures are asked once per index, then kept.
  engine().Render(layout);
  // Two renders of three icons still make three calls. Index 7 had no picture, so that empty
  // answer is remembered as well.
  EXPECT_EQ(asked, 3);
  // Without placeholders no icon is drawn, picture or not.
  RenderedText bare = engine().Render(layout, false);
  EXPECT_LT(bare.image.width, drawn.image.width);
  // With the source removed, index 0 must give null even though its picture was fetched and kept
  // earlier.
  SetInlineIconSource(nullptr);
  EXPECT_EQ(InlineIconPicture(0), nullptr);
}

TEST_F(RichTextLayoutTest, ATextsOwnIconSetShowsItsPicturesAndFallsBackToTheDefaultSet) {
  // Default set: 0 blue, 1 green. The "crown" set: 0 red only.
  SetInlineIconSource([](int index) -> std::optional<RgbaImage> {
    if (index == 0) return RgbaImage(20, 20, Color{0, 0, 255, 255});
    if (index == 1) return RgbaImage(20, 20, Color{0, 255, 0, 255});
    return std::nullopt;
  });
  SetInlineIconSet("crown", [](int index) -> std::optional<RgbaImage> {
    if (index == 0) return RgbaImage(20, 20, Color{255, 0, 0, 255});
    return std::nullopt;
  });
  // Lays out and renders icons 0, 1 and 5 with the given set and returns the colour at each icon's
  // centre, keyed by icon index.
  auto centres = [&](const std::string& iconSet) {
    TextStyle style;
    style.markup = Markup::Rich;
    style.size = 60;
    style.iconSet = iconSet;
    TextLayout layout = engine().Layout("<sprite=0> <sprite=1> <sprite=5>", style, {0, 0});
    RenderedText drawn = engine().Render(layout);
    std::map<int, Color> out;
    for (const InlineIcon& icon : layout.icons)
      out[icon.index] = drawn.image.At(int(icon.rect.x + icon.rect.w / 2 - drawn.offset.x),
                                       int(icon.rect.y + icon.rect.h / 2 - drawn.offset.y));
    return out;
  };
  // Lookup goes from the named set to the default set and then to the placeholder disc. With
  // "crown", 0 is found in the set itself, 1 comes from the default, and 5 ends as the disc.
  struct Case {
    std::string iconSet;
    Color zero, one;
  } cases[] = {
      {"", {0, 0, 255, 255}, {0, 255, 0, 255}},
      {"crown", {255, 0, 0, 255}, {0, 255, 0, 255}},    // its own 0, the default's 1
      {"unknown", {0, 0, 255, 255}, {0, 255, 0, 255}},  // a set never made: the default
  };
  for (const Case& c : cases) {
    std::map<int, Color> seen = centres(c.iconSet);
    EXPECT_EQ(seen[0], c.zero) << c.iconSet;
    EXPECT_EQ(seen[1], c.one) << c.iconSet;
    EXPECT_EQ(seen[5], detail::IconPlaceholderColor(5)) << c.iconSet << ": neither has it";
  }
  // A label carrying the set re-renders when the set changes.
  Label label(engine());
  TextStyle style;
  style.markup = Markup::Rich;
  label.Set("<sprite=0>", style, {0, 0});
  label.texture();
  style.iconSet = "crown";
  label.SetStyle(style);
  label.texture();
  // One build for the first read and one after the style change. Only the set's name differs
  // between the two styles, so it must take part in the label's check for changes.
  EXPECT_EQ(label.rebuildCount(), 2);
  // Index 0 of this set was red and already drawn, so getting blue shows that removing the set
  // also drops its earlier pictures. The default source has to stay registered until this check is
  // done.
  SetInlineIconSet("crown", nullptr);
  EXPECT_EQ(*InlineIconPicture("crown", 0), RgbaImage(20, 20, Color{0, 0, 255, 255}))
      << "a removed set falls back";
  SetInlineIconSource(nullptr);
}

TEST_F(RichTextLayoutTest, ColoursReachTheGlyphsAndTheBitmap) {
  TextStyle style;
  style.markup = Markup::Rich;
  TextLayout layout =
      engine().Layout("<color=#FF0000>سکه</color> <color=#00FF00>الماس</color>", style, {0, 0});
  bool red = false, green = false;
  for (const auto& g : layout.glyphs) {
    // One matching glyph is enough for each flag; the space between the words keeps the base
    // colour and matches neither.
    red |= g.color == Color{255, 0, 0, 255};
    green |= g.color == Color{0, 255, 0, 255};
  }
  EXPECT_TRUE(red && green);
  RenderedText rendered = engine().Render(layout);
  int redPixels = 0, greenPixels = 0;
  for (int y = 0; y < rendered.image.height; ++y) {
    for (int x = 0; x < rendered.image.width; ++x) {
      Color c = rendered.image.At(x, y);
      // The high alpha limit skips the soft edges of glyphs, and the low limit on the other
      // channel keeps white or mixed pixels from counting as red or green.
      if (c.a > 200 && c.r > 200 && c.g < 50) ++redPixels;
      if (c.a > 200 && c.g > 200 && c.r < 50) ++greenPixels;
    }
  }
  EXPECT_GT(redPixels, 20);
  EXPECT_GT(greenPixels, 20);
}

}  // namespace
}  // namespace engine::text
