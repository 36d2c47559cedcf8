// Calls whose pixels later opaque solid rectangles all set again are left
// out, and the output is exactly what playing every call gives: rectangles
// that leave a pixel uncovered, that a clip cuts, that cover only together,
// more of them than are tracked, translucent ones, calls drawn over them, and
// a repaint of a part of such a frame.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {
namespace {
namespace overdraw {

std::unique_ptr<Renderer> Target() {
  RendererOptions options;
  options.canvasWidth = 64;
  options.canvasHeight = 48;
  std::string error;
  auto renderer = Renderer::Create(options, &error);
  EXPECT_TRUE(renderer) << error;
  return renderer;
}

RgbaImage Pattern() {
  RgbaImage image(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      image.Set(x, y, {uint8_t(40 + x * 25), uint8_t(y * 30), uint8_t(90 + x * y), 200});
  return image;
}

// What lies under the covers: a copy, a stretched copy, a translucent
// rectangle, triangles and a line.
void Content(Renderer& r, const TexturePtr& texture, float shift) {
  r.DrawTexture(*texture, {2 + shift, 3, 8, 8});
  r.DrawTexture(*texture, {20, 4, 30, 20}, {255, 255, 255, 180});
  r.FillRect({5, 20, 50, 10}, {200, 40, 40, 160});
  SpriteStyle style;
  style.rotationDegrees = 30;
  r.DrawSprite(Sprite::FromTexture(texture), {30, 28, 20, 12}, style);
  r.DrawLine({0, 47}, {63, 30}, {255, 255, 255, 200}, 3);
}

struct Case {
  const char* what;
  std::function<void(Renderer&)> cover;
};

const Case kCases[] = {
    {"two opaque rectangles leaving one column",
     [](Renderer& r) {
       r.FillRect({0, 0, 40, 48}, {10, 120, 30, 255});
       r.FillRect({41, 0, 23, 48}, {30, 60, 200, 255});
     }},
    {"two opaque rectangles covering together",
     [](Renderer& r) {
       r.FillRect({-5, -5, 40, 60}, {10, 120, 30, 255});
       r.FillRect({30, 0, 40, 48}, {30, 60, 200, 255});
     }},
    {"an opaque rectangle a clip cuts",
     [](Renderer& r) {
       r.SetClipRect(Rect{0, 0, 64, 25});
       r.FillRect({0, 0, 64, 48}, {10, 120, 30, 255});
       r.SetClipRect(std::nullopt);
     }},
    {"tiles, more than are tracked, one missing",
     [](Renderer& r) {
       for (int y = 0; y < 6; ++y)
         for (int x = 0; x < 8; ++x)
           if (x != 5 || y != 2)
             r.FillRect({x * 8.0f, y * 8.0f, 8, 8}, {uint8_t(x * 30), 90, 40, 255});
     }},
    {"a translucent rectangle over an opaque one",
     [](Renderer& r) {
       r.FillRect({0, 0, 64, 30}, {10, 120, 30, 255});
       r.FillRect({0, 0, 64, 48}, {250, 250, 0, 128});
     }},
    {"calls drawn over a full cover",
     [](Renderer& r) {
       r.FillRect({0, 0, 64, 48}, {10, 120, 30, 255});
       r.FillRect({10, 10, 20, 20}, {250, 250, 0, 128});
       r.DrawLine({20, 30}, {60, 44}, {255, 255, 255, 200}, 2);
     }},
};

// Content, then the case's covers, then content again where a case left
// parts uncovered.
void Scene(Renderer& r, const Case& c, const TexturePtr& texture, float shift) {
  r.BeginFrame({0, 0, 40, 255});
  Content(r, texture, shift);
  c.cover(r);
  r.DrawTexture(*texture, {50, 36, 8, 8});
}

// The pixels of the scene played call by call: a frame read before it ends
// is played as it is recorded, and then nothing is left out.
RgbaImage EveryCallPlayed(const Case& c, const TexturePtr& texture, float shift) {
  auto r = Target();
  r->BeginFrame({0, 0, 40, 255});
  r->ReadPixels();
  Content(*r, texture, shift);
  c.cover(*r);
  r->DrawTexture(*texture, {50, 36, 8, 8});
  r->EndFrame();
  return r->ReadPixels();
}

TEST(RendererOverdrawTest, CallsLeftOutUnderOpaqueRectanglesChangeNoPixel) {
  auto texture = Texture::Create(Pattern());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    auto r = Target();
    Scene(*r, c, texture, 0);
    r->EndFrame();
    const RgbaImage expected = EveryCallPlayed(c, texture, 0);
    const RgbaImage drawn = r->ReadPixels();
    EXPECT_EQ(drawn.pixels, expected.pixels);

    // The next frame moves content under the covers and repaints only that
    // part.
    const long long repainted = r->framesRepainted();
    Scene(*r, c, texture, 2);
    r->EndFrame();
    EXPECT_EQ(r->ReadPixels().pixels, EveryCallPlayed(c, texture, 2).pixels);
    EXPECT_EQ(r->framesRepainted(), repainted + 1);
  }
  // Where a case leaves pixels uncovered the content shows through.
  const RgbaImage gap = EveryCallPlayed(kCases[0], texture, 0);
  EXPECT_NE(gap.At(40, 25), (Color{10, 120, 30, 255}));
  EXPECT_NE(gap.At(40, 25), (Color{30, 60, 200, 255}));
}

}  // namespace overdraw
}  // namespace
}  // namespace engine
