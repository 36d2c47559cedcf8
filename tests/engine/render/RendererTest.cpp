/*
 * Draws small scenes and compares the pixels read back with colours worked out by hand. A test
 * usually begins a frame, issues calls and reads the pixels with the frame still open, since a
 * read shows what was drawn so far. Where skipping of unchanged frames matters, EndFrame's result
 * and the frame counters are checked as well. Two tests ask for a window and steer SDL through
 * environment variables that must be set before the renderer is created. The last test looks at
 * generated shape images without any renderer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "tests/support/ScopedEnv.h"

namespace engine {
namespace {

// A headless renderer whose canvas is the whole surface.
std::unique_ptr<Renderer> Headless(int width, int height) {
  RendererOptions options;
  options.canvasWidth = width;
  options.canvasHeight = height;
  std::string error;
  auto renderer = Renderer::Create(options, &error);
  EXPECT_TRUE(renderer) << error;
  return renderer;
}

// Blending rounds to whole steps, so blended colours may be off by one; unblended ones are
// compared exactly elsewhere.
void ExpectColorNear(Color actual, Color expected, int tolerance = 1) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
  EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST(RendererTest, CanBeCreatedAndDestroyedRepeatedly) {
  for (int i = 0; i < 5; ++i) {
    auto renderer = Headless(64, 64);
    ASSERT_TRUE(renderer);
    renderer->BeginFrame({10, 20, 30, 255});
    renderer->EndFrame();
  }
  // Two at once draw independently.
  auto a = Headless(32, 32), b = Headless(32, 32);
  // Both frames are open at the same time. If the renderers shared a target or a clear colour, the
  // white of the second would show in the first.
  a->BeginFrame(Color::Black());
  b->BeginFrame(Color::White());
  EXPECT_EQ(a->ReadPixels().At(5, 5), Color::Black());
  EXPECT_EQ(b->ReadPixels().At(5, 5), Color::White());
}

TEST(RendererTest, AFrameThatChangedNothingIsNotDrawnAgain) {
  auto r = Headless(64, 64);
  auto texture = Texture::Create(RgbaImage(8, 8, {0, 200, 0, 255}));
  // Draws the frame; true when it was drawn and shown.
  auto frame = [&](Color fill, std::optional<Rect> clip = std::nullopt) {
    // Repeated calls with equal arguments issue identical frames, so what differs between two of
    // them is the fill, the clip or the texture's own pixels.
    r->BeginFrame({0, 0, 40, 255});
    r->FillRect({4, 4, 10, 10}, fill);
    // Set after the fill, so it cuts the texture alone: with {0, 0, 24, 24} just the 4 by 4 corner
    // from (20, 20) stays visible.
    r->SetClipRect(clip);
    r->DrawTexture(*texture, {20, 20, 16, 16});
    r->SetClipRect(std::nullopt);
    r->DrawLine({0, 60}, {60, 50}, Color::White());
    return r->EndFrame();
  };
  EXPECT_TRUE(frame(Color::White()));
  EXPECT_FALSE(frame(Color::White())) << "the same frame was drawn again";
  EXPECT_EQ(r->ReadPixels().At(8, 8), Color::White()) << "the output lost the shown frame";
  EXPECT_TRUE(frame({255, 0, 0, 255})) << "a new colour";
  EXPECT_EQ(r->ReadPixels().At(8, 8), (Color{255, 0, 0, 255}));
  EXPECT_FALSE(frame({255, 0, 0, 255}));
  // The calls stay the same and so does the texture object; the renderer has to notice that the
  // contents are new.
  texture->SetImage(RgbaImage(8, 8, {0, 0, 250, 255}));
  EXPECT_TRUE(frame({255, 0, 0, 255})) << "the texture's pixels changed";
  // (28, 28) lies inside the texture's square, which spans 20 to 36.
  EXPECT_EQ(r->ReadPixels().At(28, 28), (Color{0, 0, 250, 255}));
  EXPECT_TRUE(frame({255, 0, 0, 255}, Rect{0, 0, 24, 24})) << "a clip";
  EXPECT_FALSE(frame({255, 0, 0, 255}, Rect{0, 0, 24, 24}));
  // The next frame repeats the last one exactly, so nothing but this request can cause it to be
  // drawn.
  r->Invalidate();
  EXPECT_TRUE(frame({255, 0, 0, 255}, Rect{0, 0, 24, 24})) << "asked to draw again";
  // Drawn: white, red, the blue texture, the clip and the invalidated frame. Unchanged: the
  // repeats of white, red and the clip.
  EXPECT_EQ(r->framesDrawn(), 5);
  EXPECT_EQ(r->framesUnchanged(), 3);

  // Pixels read in the middle of a frame show what was drawn so far, and
  // that frame is then shown however little it changed.
  r->BeginFrame({0, 0, 40, 255});
  r->FillRect({4, 4, 10, 10}, {255, 0, 0, 255});
  // (30, 30) will be inside the texture's square, but the texture is not drawn yet, so the clear
  // colour shows.
  EXPECT_EQ(r->ReadPixels().At(30, 30), (Color{0, 0, 40, 255}));
  r->SetClipRect(Rect{0, 0, 24, 24});
  r->DrawTexture(*texture, {20, 20, 16, 16});
  r->SetClipRect(std::nullopt);
  r->DrawLine({0, 60}, {60, 50}, Color::White());
  // The calls add up to the very frame shown last, which would have been skipped without the read
  // in the middle.
  EXPECT_TRUE(r->EndFrame());
}

TEST(RendererTest, WindowWithoutDisplayIsAnErrorNotACrash) {
  // Point SDL at X11 with no display to talk to.
  testsupport::ScopedEnv display("DISPLAY", nullptr);
  // Cleared as well, so that no Wayland session of the machine running the test can serve as a
  // display.
  testsupport::ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  // Naming the driver keeps SDL from picking another one that would work without a display.
  testsupport::ScopedEnv driver("SDL_VIDEODRIVER", "x11");
  RendererOptions options;
  options.headless = false;
  std::string error;
  auto renderer = Renderer::Create(options, &error);
  EXPECT_EQ(renderer, nullptr);
  EXPECT_FALSE(error.empty());
  // The message has to fit on one line.
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST(RendererTest, NineSlicedImagesInAScaledWindowHaveNoSeams) {
  // SDL's offscreen driver gives a window without a display; without EGL
  // SDL's software renderer draws it, scaling like the accelerated one.
  testsupport::ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
  testsupport::ScopedEnv egl("SDL_VIDEO_EGL_DRIVER", "none");
  RendererOptions options;
  options.headless = false;
  options.windowWidth = 540;  // half the reference canvas: every canvas unit is half a pixel
  options.windowHeight = 960;
  std::string error;
  auto renderer = Renderer::Create(options, &error);
  ASSERT_TRUE(renderer) << error;
  auto texture = Texture::Create(RgbaImage(48, 48, Color::White()));
  // Borders of 16 in a 48-texel image cut it into nine equal parts. They are all white, so a dark
  // pixel inside the panel can only come from a joint.
  const Sprite panel = Sprite::FromTexture(texture, SpriteBorder::All(16));
  SpriteStyle sliced;
  sliced.mode = SpriteMode::Sliced;
  // At half scale these edges and joints fall between pixels: the first area starts at pixel 50.5
  // and its first joint is at (101 + 16) / 2 = 58.5. Whole-pixel positions would hide a seam.
  for (const Rect& area : {Rect{101, 103, 301, 157}, Rect{33.3f, 500.7f, 97.1f, 61.9f}}) {
    SCOPED_TRACE(std::to_string(area.x) + ", " + std::to_string(area.y));
    renderer->BeginFrame(Color::Black());
    renderer->DrawSprite(panel, area, sliced);
    // The inside of the panel, a pixel in from its edges, in window pixels.
    const PixelRect inside{int(area.x / 2) + 1, int(area.y / 2) + 1, int(area.w / 2) - 2,
                           int(area.h / 2) - 2};
    // For the first area the read starts at (51, 52) and is 148 by 76 pixels. The outer edge may
    // be partly covered, so it is left out. The read comes before EndFrame, while the frame is
    // still open.
    const RgbaImage pixels = renderer->ReadPixels(inside);
    renderer->EndFrame();
    int seams = 0;
    // White fully covering black gives red 255. Less than 250 means the background came through;
    // the small slack allows for rounding.
    for (int y = 0; y < pixels.height; ++y)
      for (int x = 0; x < pixels.width; ++x) seams += pixels.At(x, y).r < 250;
    EXPECT_EQ(seams, 0) << "pixels of the background show between the slices";
  }
}

TEST(RendererTest, SolidRectanglesBlendLikeSdl) {
  auto r = Headless(100, 100);
  r->BeginFrame({0, 0, 200, 255});
  r->FillRect({10, 10, 20, 20}, {255, 0, 0, 255});
  // Alpha 128 gives red 255 * 128 / 255 = 128 and leaves blue 200 * 127 / 255 = 99.6, which is why
  // the check allows a tolerance.
  r->FillRect({50, 50, 20, 20}, {255, 0, 0, 128});
  RgbaImage pixels = r->ReadPixels();
  EXPECT_EQ(pixels.At(15, 15), (Color{255, 0, 0, 255}));
  // dst = src * a + dst * (1 - a)
  ExpectColorNear(pixels.At(55, 55), {128, 0, 100, 255});
  // The rectangle covers 10 to 29 in both directions, so (9, 9) is the nearest pixel outside its
  // top-left corner.
  EXPECT_EQ(pixels.At(9, 9), (Color{0, 0, 200, 255}));
  EXPECT_EQ(pixels.At(30, 30), (Color{0, 0, 200, 255}));  // right and bottom edges are exclusive
}

TEST(RendererTest, TexturesDrawOneToOneScaledAndTinted) {
  auto r = Headless(200, 100);
  RgbaImage image(4, 2);
  image.Set(0, 0, {255, 0, 0, 255});
  image.Set(1, 0, {0, 255, 0, 255});
  image.Set(2, 0, {0, 0, 255, 128});
  // White with alpha 0 would show up clearly if the alpha were ignored.
  image.Set(3, 0, {255, 255, 255, 0});
  image.Set(0, 1, {10, 20, 30, 255});
  auto texture = Texture::Create(image);

  r->BeginFrame(Color::Black());
  // Drawn at the image's own size, so texel (x, y) lands on pixel (10 + x, 10 + y).
  r->DrawTextureAt(*texture, {10, 10});
  r->DrawTexture(*texture, {100, 0, 40, 20});  // scaled 10x
  r->DrawTextureAt(*texture, {10, 50}, {255, 255, 255, 128});
  RgbaImage out = r->ReadPixels();
  EXPECT_EQ(out.At(10, 10), (Color{255, 0, 0, 255}));
  EXPECT_EQ(out.At(11, 10), (Color{0, 255, 0, 255}));
  // The texel's own alpha blends here: blue 255 at 128 of 255 over black gives 128.
  ExpectColorNear(out.At(12, 10), {0, 0, 128, 255});
  EXPECT_EQ(out.At(13, 10), Color::Black());  // transparent texel leaves the background
  EXPECT_EQ(out.At(10, 11), (Color{10, 20, 30, 255}));
  // Scaled: every 10x10 block shows one texel.
  EXPECT_EQ(out.At(105, 5), (Color{255, 0, 0, 255}));
  // The last pixel of the second block, right beside the blue one. A smoothing filter would mix
  // blue into it, so this pins nearest-texel scaling.
  EXPECT_EQ(out.At(119, 9), (Color{0, 255, 0, 255}));
  EXPECT_EQ(out.At(105, 15), (Color{10, 20, 30, 255}));
  // Half-transparent tint halves the red.
  ExpectColorNear(out.At(10, 50), {128, 0, 0, 255});
}

TEST(RendererTest, ClipRectangleLimitsDrawing) {
  auto r = Headless(100, 100);
  auto white = Texture::Create(MakeFilledRectImage(8, 8, Color::White()));
  r->BeginFrame(Color::Black());
  // Limits drawing to x and y from 20 to 49 until it is removed.
  r->SetClipRect(Rect{20, 20, 30, 30});
  r->FillRect({0, 0, 100, 100}, {255, 0, 0, 255});
  // This strip starts at y 60, below the clip, so nothing of it may appear.
  r->DrawTexture(*white, {0, 60, 100, 10});
  r->SetClipRect(std::nullopt);
  // Lies outside the old clip, so it shows that removing the clip brings back the whole canvas.
  r->FillRect({0, 80, 10, 10}, {0, 255, 0, 255});
  RgbaImage out = r->ReadPixels();
  EXPECT_EQ(out.At(25, 25), (Color{255, 0, 0, 255}));
  EXPECT_EQ(out.At(10, 10), Color::Black());
  EXPECT_EQ(out.At(55, 25), Color::Black());
  EXPECT_EQ(out.At(25, 65), Color::Black());  // texture outside the clip
  EXPECT_EQ(out.At(5, 85), (Color{0, 255, 0, 255}));
}

TEST(RendererTest, AbsurdCoordinatesAreClippedNotFatal) {
  auto r = Headless(50, 50);
  auto texture = Texture::Create(MakeFilledRectImage(4, 4, {0, 255, 0, 255}));
  r->BeginFrame(Color::Black());
  // Next to -1e30 a width of 1e12 is lost in float precision, so the right edge stays far left of
  // the canvas and the texture shows nothing.
  r->DrawTexture(*texture, {-1e30f, 10, 1e12f, 1e12f});
  // Reaches from -1e30 to about 2e30 and so contains the canvas. Such values do not fit an int,
  // and converting them unclamped is undefined in C++, so they have to be limited first.
  r->SetClipRect(Rect{-1e30f, -1e30f, 3e30f, 3e30f});
  r->FillRect({-1e30f, -1e30f, 3e30f, 3e30f}, {255, 0, 0, 255});
  r->FillRect({10, 10, -5, 20}, Color::White());  // negative width: nothing
  EXPECT_EQ(r->ReadPixels().At(25, 25), (Color{255, 0, 0, 255}));
}

TEST(RendererTest, LetterboxedSurfaceMapsCanvasCoordinates) {
  // A 540x1200 surface: the canvas at half scale with 120-pixel bars.
  RendererOptions options;
  // The canvas size is left at its default of 1080 by 1920. Scaled by half it takes 960 of the
  // 1200 rows, which leaves 240 for two bars.
  options.surfaceWidth = 540;
  options.surfaceHeight = 1200;
  auto r = Renderer::Create(options);
  ASSERT_TRUE(r);
  r->BeginFrame({50, 60, 70, 255});
  // Canvas rows 0 to 20 become surface rows 120 to 130.
  r->FillRect({0, 0, 1080, 20}, {255, 255, 255, 255});
  RgbaImage out = r->ReadPixels();
  EXPECT_EQ(out.At(10, 60), Color::Black());                // bar
  EXPECT_EQ(out.At(10, 125), (Color{255, 255, 255, 255}));  // canvas y 10
  EXPECT_EQ(out.At(10, 600), (Color{50, 60, 70, 255}));
  // The canvas is read without its bars, yet still in surface pixels: 540 by 960 and not 1080 by
  // 1920.
  EXPECT_EQ(r->ReadCanvasPixels().width, 540);
  EXPECT_EQ(r->ReadCanvasPixels().height, 960);
  // The bar is taken off before scaling: x is 270 * 2 = 540 and y is (600 - 120) * 2 = 960, the
  // middle of the canvas.
  Vector2 p = r->WindowToCanvas({270, 600});
  EXPECT_NEAR(p.x, 540, 1e-3);
  EXPECT_NEAR(p.y, 960, 1e-3);
  Vector2 back = r->CanvasToWindow(p);
  EXPECT_NEAR(back.y, 600, 1e-3);
}

TEST(RendererTest, LinesAndOutlines) {
  auto r = Headless(100, 100);
  r->BeginFrame(Color::Black());
  // The thickness grows inwards: the box spans y 10 to 39, and both row 10 and row 39 are expected
  // to be red.
  r->DrawRectOutline({10, 10, 50, 30}, {255, 0, 0, 255}, 2);
  // Two thick and centred on y 90, so it fills rows 89 and 90.
  r->DrawLine({0, 90}, {100, 90}, {0, 255, 0, 255}, 2);
  r->DrawLine({70, 10}, {90, 50}, {0, 0, 255, 255}, 4);
  RgbaImage out = r->ReadPixels();
  EXPECT_EQ(out.At(30, 10), (Color{255, 0, 0, 255}));
  EXPECT_EQ(out.At(30, 39), (Color{255, 0, 0, 255}));
  EXPECT_EQ(out.At(10, 25), (Color{255, 0, 0, 255}));
  EXPECT_EQ(out.At(30, 25), Color::Black());  // outline only
  EXPECT_EQ(out.At(50, 89), (Color{0, 255, 0, 255}));
  EXPECT_EQ(out.At(80, 30), (Color{0, 0, 255, 255}));  // the slanted line's middle
  // Inside the slanted line's bounding box but well away from the line, so filling the box instead
  // of the line would fail here.
  EXPECT_EQ(out.At(70, 40), Color::Black());
}

TEST(RendererTest, RotatedSpriteDrawsThroughTriangles) {
  auto r = Headless(100, 100);
  Sprite sprite = Sprite::FromTexture(Texture::Create(MakeFilledRectImage(4, 4, {0, 255, 0, 255})));
  SpriteStyle style;
  style.rotationDegrees = 90;
  r->BeginFrame(Color::Black());
  r->DrawSprite(sprite, {20, 40, 60, 20}, style);  // turned: 20 wide, 60 tall about (50, 50)
  RgbaImage out = r->ReadPixels();
  // This point and the next lie outside the unturned sprite, which spans y 40 to 60. (25, 50) lies
  // inside the unturned one alone, so the three together prove the turn.
  EXPECT_EQ(out.At(50, 25), (Color{0, 255, 0, 255}));
  EXPECT_EQ(out.At(50, 75), (Color{0, 255, 0, 255}));
  EXPECT_EQ(out.At(25, 50), Color::Black());
}

TEST(RendererTest, PngRoundTripAndBadFiles) {
  auto r = Headless(40, 30);
  r->BeginFrame({1, 2, 3, 255});
  r->FillRect({0, 0, 10, 10}, {200, 100, 50, 255});
  // The process id keeps test runs going on at the same time from writing to the same file.
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("renderer_test_" + std::to_string(getpid()) + ".png"))
                               .string();
  ASSERT_TRUE(r->SavePng(path));
  auto texture = Texture::Load(path);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 40);
  EXPECT_EQ(texture->image().At(5, 5), (Color{200, 100, 50, 255}));
  // PNG stores colours without loss, so the whole image must come back equal, alpha included.
  EXPECT_EQ(texture->image(), r->ReadPixels());
  std::filesystem::remove(path);

  EXPECT_EQ(Texture::Load("/nonexistent/picture.png"), nullptr);
  EXPECT_FALSE(DecodeImage("not a png"));
  // An image without pixels cannot be saved, and that is reported through the result.
  EXPECT_FALSE(SavePng(RgbaImage(), path));
}

TEST(RendererTest, TexturesOutliveTheirRendererAndUpdate) {
  auto texture = Texture::Create(MakeFilledRectImage(8, 8, {255, 0, 0, 255}));
  SpriteStyle rotated;
  rotated.rotationDegrees = 1;  // makes the renderer keep its own copy
  {
    // Lives for this block alone, so it is gone while the texture lives on.
    auto r = Headless(20, 20);
    r->BeginFrame(Color::Black());
    r->DrawSprite(Sprite::FromTexture(texture), {0, 0, 20, 20}, rotated);
    // Reading makes the frame's drawing happen, so the texture has really been used by this
    // renderer before it goes.
    r->ReadPixels();
  }
  auto r = Headless(20, 20);
  // The second renderer has to show blue. Red would mean that something kept for the first one was
  // used again.
  texture->SetImage(MakeFilledRectImage(8, 8, {0, 0, 255, 255}));
  r->BeginFrame(Color::Black());
  r->DrawSprite(Sprite::FromTexture(texture), {0, 0, 20, 20}, rotated);
  // (10, 10) is the middle of the sprite, where a turn of one degree makes no difference.
  EXPECT_EQ(r->ReadPixels().At(10, 10), (Color{0, 0, 255, 255}));
}

TEST(ShapesTest, GeneratedShapesAreAntialiasedInside) {
  RgbaImage circle = MakeCircleImage(32, {255, 0, 0, 255});
  EXPECT_EQ(circle.At(16, 16), (Color{255, 0, 0, 255}));
  EXPECT_EQ(circle.At(0, 0).a, 0);
  RgbaImage rounded = MakeRoundedRectImage(40, 20, 8, Color::White());
  EXPECT_EQ(rounded.At(20, 0).a, 255);  // straight edge
  EXPECT_EQ(rounded.At(0, 0).a, 0);     // cut corner
  // The corner's arc has radius 8 about (8, 8). The centre of this pixel, (2.5, 2.5), is about 7.8
  // away from it, so the edge crosses the pixel and covers it in part.
  EXPECT_GT(rounded.At(2, 2).a, 0);
  EXPECT_LT(rounded.At(2, 2).a, 255);
}

}  // namespace
}  // namespace engine
