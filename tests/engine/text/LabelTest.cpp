/*
 * Checks that a label turns its text into a texture, rebuilds it when an input changes and draws
 * it within its box. The tests set text, style and box, then call texture() or Draw, and judge the
 * result by the rebuild count, the texture version or pixels read back from a renderer. Labels
 * made from one engine share its glyph cache.
 */
#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/text/Label.h"

namespace engine::text {
namespace {

using LabelTest = testing::TextFixture;

TEST_F(LabelTest, RendersOnceAndRebuildsOnlyOnChange) {
  Label label(engine());
  TextStyle style;
  label.Set("سکه 000,1", style, {400, 0});
  const TexturePtr first = label.texture();
  ASSERT_TRUE(first);
  const uint64_t version = first->version();
  EXPECT_EQ(label.rebuildCount(), 1);

  // Same values again, drawing, reading: no rebuild.
  label.Set("سکه 000,1", style, {400, 0});
  auto renderer = Renderer::Create({});
  ASSERT_TRUE(renderer);
  renderer->BeginFrame(Color::Black());
  label.Draw(*renderer, {10, 10});
  label.Draw(*renderer, {10, 200});
  EXPECT_EQ(label.rebuildCount(), 1);
  EXPECT_EQ(label.texture()->version(), version);

  // Each of text, size, colour and width triggers one rebuild; the texture
  // object is reused.
  label.SetText("سکه 000,2");
  label.texture();
  style.size = 50;
  label.SetStyle(style);
  label.texture();
  style.color = {255, 0, 0, 255};
  label.SetStyle(style);
  label.texture();
  label.SetBox({300, 0});
  label.texture();
  // The first build plus one for each of the four changes; reading the texture after each change
  // keeps them from being counted together.
  EXPECT_EQ(label.rebuildCount(), 5);
  EXPECT_EQ(label.texture().get(), first.get());
  EXPECT_NE(label.texture()->version(), version);
}

TEST_F(LabelTest, GlyphsAreCachedAcrossLabels) {
  TextEngine& text = engine();
  TextStyle style;
  style.size = 33;  // a size no other test uses
  Label a(text), b(text);
  a.Set("بازی 000,1", style, {0, 0});
  a.texture();
  // Taken after the first label's texture is built, so a glyph rendered anew for the second would
  // raise the count.
  const uint64_t rendered = text.renderedGlyphCount();
  b.Set("بازی 000,1", style, {0, 0});
  b.texture();
  EXPECT_EQ(text.renderedGlyphCount(), rendered);  // every glyph came from the atlas
  EXPECT_GT(text.cachedGlyphCount(), 0u);
}

TEST_F(LabelTest, EmptyTextHasNoTextureAndDrawsNothing) {
  Label label(engine());
  label.Set("   ", TextStyle{}, {100, 0});
  EXPECT_EQ(label.texture(), nullptr);
  auto renderer = Renderer::Create({});
  renderer->BeginFrame(Color::Black());
  label.Draw(*renderer, {0, 0});
  // This point lies within the 100-wide box at the origin, so it must keep the clear colour.
  EXPECT_EQ(renderer->ReadPixels().At(50, 20), Color::Black());
}

TEST_F(LabelTest, DrawnPixelsLandInsideTheBox) {
  Label label(engine());
  TextStyle style;
  style.color = {255, 255, 255, 255};
  style.verticalAlign = VerticalAlign::Middle;
  label.Set("سکه 000,1", style, {500, 100});
  auto renderer = Renderer::Create({});
  renderer->BeginFrame(Color::Black());
  label.Draw(*renderer, {100, 300});
  RgbaImage out = renderer->ReadPixels();
  int inside = 0, outside = 0;
  // The scan reaches 50 pixels past the box on each side to catch glyphs that spill over.
  for (int y = 250; y < 450; ++y) {
    for (int x = 50; x < 650; ++x) {
      if (out.At(x, y).r > 128) {
        // The box is half-open: 100 + 500 = 600 and 300 + 100 = 400, so column 600 and row 400
        // count as outside.
        bool in = x >= 100 && x < 600 && y >= 300 && y < 400;
        (in ? inside : outside)++;
      }
    }
  }
  EXPECT_GT(inside, 200);
  EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace engine::text
