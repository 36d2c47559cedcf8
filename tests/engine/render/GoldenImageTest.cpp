// Golden-image tests: a few primitives and a Persian line drawn by the
// headless renderer, compared with committed PNGs.
//
// The goldens were produced by this same file acting as a tool: run
//   GAME_UPDATE_GOLDENS=1 engine_tests --gtest_filter='GoldenImageTest.*'
// to rewrite them, then look at every PNG before committing it (Persian
// joined and right to left, numbers grouped in the usual order).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/text/Label.h"
#include "tests/engine/GoldenImage.h"

namespace engine {
namespace {

// Antialiasing and blending may differ by a few steps between library
// builds; a real fault moves many pixels by much more.
constexpr int kChannelTolerance = 12;
constexpr double kMaxDifferingShare = 0.005;

void CheckGolden(const std::string& name, int width, int height,
                 const std::function<void(Renderer&)>& draw) {
  RendererOptions options;
  options.canvasWidth = width;
  options.canvasHeight = height;
  std::string error;
  auto renderer = Renderer::Create(options, &error);
  ASSERT_TRUE(renderer) << error;
  renderer->BeginFrame({28, 36, 52, 255});
  draw(*renderer);
  renderer->EndFrame();
  RgbaImage actual = renderer->ReadPixels();
  const int maxDiffering = static_cast<int>(kMaxDifferingShare * width * height);
  EXPECT_TRUE(testsupport::MatchesGolden(actual, "tests/engine/render/golden", name,
                                         kChannelTolerance, maxDiffering));
}

TEST(GoldenImageTest, NineSlicedPanels) {
  auto texture = Texture::Create(MakeRoundedRectImage(48, 48, 16, Color::White()));
  Sprite panel = Sprite::FromTexture(texture, SpriteBorder::All(16));
  CheckGolden("nine_slice", 480, 240, [&](Renderer& r) {
    SpriteStyle sliced;
    sliced.mode = SpriteMode::Sliced;
    sliced.tint = {90, 160, 240, 255};
    r.DrawSprite(panel, {16, 16, 300, 80}, sliced);
    sliced.tint = {240, 190, 60, 255};
    r.DrawSprite(panel, {16, 112, 120, 112}, sliced);
    sliced.tint = {230, 90, 90, 200};
    r.DrawSprite(panel, {152, 112, 24, 112}, sliced);  // narrower than both borders
    sliced.tint = {120, 220, 140, 255};
    sliced.rotationDegrees = 20;
    r.DrawSprite(panel, {220, 130, 200, 70}, sliced);
    SpriteStyle simple;  // the same texture stretched, for contrast
    simple.tint = {200, 200, 200, 255};
    r.DrawSprite(panel, {336, 16, 128, 80}, simple);
  });
}

TEST(GoldenImageTest, RadialAndLinearFills) {
  auto disc = Texture::Create(MakeCircleImage(96, Color::White()));
  auto bar = Texture::Create(MakeRoundedRectImage(64, 16, 8, Color::White()));
  CheckGolden("radial_fill", 480, 240, [&](Renderer& r) {
    struct Fill {
      float amount;
      FillOrigin origin;
      bool clockwise;
      Color tint;
    };
    const Fill fills[] = {
        {0.125f, FillOrigin::Top, true, {240, 190, 60, 255}},
        {0.4f, FillOrigin::Top, true, {90, 160, 240, 255}},
        {0.66f, FillOrigin::Bottom, false, {230, 90, 90, 255}},
        {0.9f, FillOrigin::Left, true, {120, 220, 140, 255}},
        {0.25f, FillOrigin::Right, false, {200, 120, 230, 255}},
    };
    float x = 8;
    for (const Fill& f : fills) {
      SpriteStyle style;
      style.mode = SpriteMode::Filled;
      style.fillMethod = FillMethod::Radial360;
      style.fillAmount = f.amount;
      style.fillOrigin = f.origin;
      style.fillClockwise = f.clockwise;
      style.tint = f.tint;
      r.DrawSprite(Sprite::FromTexture(disc), {x, 8, 88, 88}, style);
      x += 94;
    }
    SpriteStyle linear;
    linear.mode = SpriteMode::Filled;
    linear.tint = {240, 190, 60, 255};
    linear.fillAmount = 0.7f;
    r.DrawSprite(Sprite::FromTexture(bar), {16, 120, 440, 24}, linear);
    linear.fillOrigin = FillOrigin::Right;
    linear.fillAmount = 0.35f;
    linear.tint = {90, 160, 240, 255};
    r.DrawSprite(Sprite::FromTexture(bar), {16, 156, 440, 24}, linear);
    linear.fillMethod = FillMethod::Vertical;
    linear.fillOrigin = FillOrigin::Bottom;
    linear.fillAmount = 0.5f;
    linear.tint = {120, 220, 140, 255};
    r.DrawSprite(Sprite::FromTexture(bar), {16, 192, 440, 40}, linear);
  });
}

TEST(GoldenImageTest, PersianLineWithGroupedNumbers) {
  auto engine = text::TextEngine::CreateDefault();
  ASSERT_TRUE(engine);
  CheckGolden("persian_numbers", 720, 240, [&](Renderer& r) {
    text::TextStyle style;
    style.size = 36;
    style.markup = text::Markup::Rich;
    text::Label line(*engine);
    // Amounts written lowest group first, as the number formatter does.
    line.Set("شما 000,20 سکه و <color=#F0C040>2.1 هزار</color> الماس دارید <sprite=0>", style,
             {688, 0});
    line.Draw(r, {16, 16});
    text::Label countdown(*engine);
    style.horizontalAlign = text::HorizontalAlign::Center;
    style.color = {150, 220, 255, 255};
    countdown.Set("زمان باقی‌مانده: 05:12", style, {688, 0});  // reads 12:05
    countdown.Draw(r, {16, 96});
    text::Label total(*engine);
    style.horizontalAlign = text::HorizontalAlign::Left;
    style.color = Color::White();
    style.bold = true;
    total.Set("جمع: 567,234,1", style, {688, 0});  // reads 1,234,567
    total.Draw(r, {16, 168});
  });
}

}  // namespace
}  // namespace engine
