// A frame that differs from the shown one in a part of the output repaints
// only that part, and its pixels are exactly those a whole redraw gives:
// moved, retinted, added and removed calls, texture pixels written, clips
// changed, triangles turned, over many frames in a row.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

// One width serves canvas and surface alike, so the two can differ in height only; a surface
// taller than the canvas gets bars above and below it.
std::unique_ptr<Renderer> RepaintTarget(int width = 96, int height = 96, int canvasHeight = 96) {
  RendererOptions options;
  options.canvasWidth = width;
  options.canvasHeight = canvasHeight;
  options.surfaceWidth = width;
  options.surfaceHeight = height;
  std::string error;
  auto renderer = Renderer::Create(options, &error);
  EXPECT_TRUE(renderer) << error;
  return renderer;
}

// What one frame draws; each case changes a part of it.
struct DrawnScene {
  // Shows wherever no call below covers the output, so a new value here touches far more than a
  // part of the picture.
  Color clear{0, 0, 40, 255};
  Rect fill{4, 4, 12, 12};
  // Alpha below 255 blends with what lies beneath. A repaint that did not first restore the clear
  // colour and the lower layers would blend twice and come out wrong.
  Color fillColor{200, 40, 40, 160};
  Color tint = Color::White();
  Rect scaled{30, 6, 20, 28};  // a stretched copy
  // Applies to the stretched copy alone. The copy spans x 30 to 50 and y 6 to 34; this clip leaves
  // x 34 to 44 and y 10 to 34 of it.
  std::optional<Rect> clip = Rect{34, 10, 10, 60};
  float rotation = 30;
  bool extra = false;
  Vector2 lineEnd{90, 80};
};

// Issues the same calls in the same order for equal scenes, so two frames differ just where the
// scene or the texture's pixels do. It leaves EndFrame to the caller, who needs its result.
void Draw(Renderer& r, const DrawnScene& s, const Texture& texture, const Sprite& sprite) {
  r.BeginFrame(s.clear);
  r.FillRect({0, 50, 96, 46}, {30, 90, 30, 255});  // a static layer below the rest
  r.FillRect(s.fill, s.fillColor);
  r.DrawTexture(texture, {60, 60, 8, 8}, s.tint);
  r.SetClipRect(s.clip);
  r.DrawTexture(texture, s.scaled, {255, 255, 255, 200});
  r.SetClipRect(std::nullopt);
  SpriteStyle style;
  style.rotationDegrees = s.rotation;
  style.tint = {250, 220, 90, 230};
  r.DrawSprite(sprite, {10, 60, 24, 14}, style);
  // Sits before the line, so switching it on or off also shifts the line's place in the list of
  // calls.
  if (s.extra) r.FillRect({70, 20, 9, 9}, {255, 255, 0, 120});
  r.DrawLine({2, 94}, s.lineEnd, {255, 255, 255, 200}, 3);
}

// Gives neighbouring texels different colours, so a copy shifted by one texel shows up in the
// comparison. Alpha runs from 120 to 120 + 14 * 8 = 232 and is never opaque. The casts wrap at
// 256: seed 199 with x 7 gives 409, stored as 153.
RgbaImage Pattern(uint8_t seed) {
  RgbaImage image(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      image.Set(x, y,
                {uint8_t(seed + x * 30), uint8_t(y * 30), uint8_t(seed * 3 + x * y),
                 uint8_t(120 + (x + y) * 8)});
  return image;
}

// The pixels a renderer that never saw the earlier frames gives.
RgbaImage WholeRedraw(const DrawnScene& s, const Texture& texture, const Sprite& sprite) {
  // With no earlier frame to build on, this renderer has to draw everything. It uses the caller's
  // texture as it is now, so call it before the texture changes again.
  auto fresh = RepaintTarget();
  Draw(*fresh, s, texture, sprite);
  fresh->EndFrame();
  return fresh->ReadPixels();
}

TEST(RendererRepaintTest, AChangedPartIsRepaintedAloneWithTheWholeRedrawsPixels) {
  auto texture = Texture::Create(Pattern(10));
  const Sprite sprite = Sprite::FromTexture(texture);
  struct Case {
    const char* what;
    std::function<void(DrawnScene&, Texture&)> change;
    bool repainted;  // false: the whole output is drawn again
  } cases[] = {
      {"a fill moves", [](DrawnScene& s, Texture&) { s.fill.x += 3; }, true},
      {"a fill fades", [](DrawnScene& s, Texture&) { s.fillColor.a = 90; }, true},
      {"a copy is tinted",
       [](DrawnScene& s, Texture&) {
         // Same place and same texture, so the tint is the only thing that tells the two calls
         // apart.
         s.tint = {255, 128, 0, 255};
       },
       true},
      {"a texture's pixels change",
       [](DrawnScene&, Texture& t) { t.WriteRegion(2, 2, Pattern(99)); }, true},
      {"a call is added", [](DrawnScene& s, Texture&) { s.extra = true; }, true},
      {"a clip widens",
       [](DrawnScene& s, Texture&) {
         s.clip = Rect{30, 4, 30, 60};
       },
       true},
      {"a clip goes", [](DrawnScene& s, Texture&) { s.clip.reset(); }, true},
      {"a rotated sprite turns", [](DrawnScene& s, Texture&) { s.rotation = 45; }, true},
      {"a slanted line moves",
       [](DrawnScene& s, Texture&) {
         s.lineEnd = {80, 70};
       },
       true},
      {"the clear colour changes",
       [](DrawnScene& s, Texture&) {
         s.clear = {9, 9, 9, 255};
       },
       false},
      {"a fill grows over most of the output",
       [](DrawnScene& s, Texture&) {
         // Covers 96 * 80 = 7680 of the 9216 pixels, too much for a partial repaint to be
         // expected.
         s.fill = {0, 0, 96, 80};
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one texture and one of them writes into it, so its pixels are put back
    // before the first frame.
    texture->SetImage(Pattern(10));
    // A new renderer per case starts the repaint count at zero, which lets the check below expect
    // exactly 1 or 0.
    auto r = RepaintTarget();
    DrawnScene scene;
    Draw(*r, scene, *texture, sprite);
    ASSERT_TRUE(r->EndFrame());
    // The change goes into a copy because the unchanged scene is drawn again at the end of the
    // case.
    DrawnScene changed = scene;
    c.change(changed, *texture);
    Draw(*r, changed, *texture, sprite);
    ASSERT_TRUE(r->EndFrame()) << "the change shows on the next frame";
    EXPECT_EQ(r->framesRepainted(), c.repainted ? 1 : 0);
    // Comparing whole images also catches stale pixels left outside the repainted part.
    EXPECT_TRUE(r->ReadPixels() == WholeRedraw(changed, *texture, sprite));
    if (c.repainted) {
      EXPECT_LT(r->lastRepaintedPixels(), 96 * 96 / 2);
    }
    // And back: the old picture returns exactly.
    texture->SetImage(Pattern(10));
    Draw(*r, scene, *texture, sprite);
    r->EndFrame();
    EXPECT_TRUE(r->ReadPixels() == WholeRedraw(scene, *texture, sprite));
  }
}

TEST(RendererRepaintTest, ManyFramesOfSmallChangesKeepTheWholeRedrawsPixels) {
  auto texture = Texture::Create(Pattern(10));
  const Sprite sprite = Sprite::FromTexture(texture);
  // The fixed seed makes the run repeatable, so a failing frame number can be reached again.
  std::mt19937 random(5);
  auto pick = [&](int n) { return static_cast<int>(random() % n); };
  auto r = RepaintTarget();
  DrawnScene scene;
  for (int frame = 0; frame < 150; ++frame) {
    switch (pick(7)) {
      case 0:
        scene.fill.x = float(pick(80));
        // The half unit puts the fill's edges between pixel rows, so the repainted part has to
        // take in rows that are just partly covered.
        scene.fill.y = float(pick(80)) + 0.5f;
        break;
      case 1:
        scene.fillColor.a = uint8_t(pick(256));
        break;
      case 2:
        scene.rotation = float(pick(360));
        break;
      case 3:
        // Two times in three a new clip is set, otherwise it is removed.
        scene.clip = pick(3) ? std::optional<Rect>(Rect{float(pick(60)), float(pick(60)), 20, 30})
                             : std::nullopt;
        break;
      case 4:
        scene.extra = !scene.extra;
        break;
      case 5:
        // The 8 by 8 pattern may start at up to (7, 7), where a single texel of it falls inside
        // the texture.
        texture->WriteRegion(pick(8), pick(8), Pattern(uint8_t(pick(200))));
        break;
      default:
        break;  // nothing changes
    }
    Draw(*r, scene, *texture, sprite);
    r->EndFrame();
    // Stops at the first wrong frame, since later frames build on its pixels.
    ASSERT_TRUE(r->ReadPixels() == WholeRedraw(scene, *texture, sprite)) << "frame " << frame;
  }
  // Equal pixels alone would also come from redrawing everything each time. These bounds make sure
  // that partial repaints and skipped frames really took place.
  EXPECT_GT(r->framesRepainted(), 50);
  EXPECT_GT(r->framesUnchanged(), 5);
}

TEST(RendererRepaintTest, ALetterboxedOutputRepaintsInsideItsCanvas) {
  auto texture = Texture::Create(Pattern(10));
  const Sprite sprite = Sprite::FromTexture(texture);
  // The 24 spare rows make two bars of 12, so canvas and surface rows no longer have the same
  // numbers.
  auto r = RepaintTarget(96, 120, 96);  // bars above and below the canvas
  DrawnScene scene;
  Draw(*r, scene, *texture, sprite);
  r->EndFrame();
  // Moves the fill from x 4 to x 40, so both the place it left and the place it reached need
  // painting.
  scene.fill.x = 40;
  Draw(*r, scene, *texture, sprite);
  r->EndFrame();
  EXPECT_EQ(r->framesRepainted(), 1);
  // WholeRedraw builds a surface without bars, so the image to compare with is drawn here by hand.
  auto fresh = RepaintTarget(96, 120, 96);
  Draw(*fresh, scene, *texture, sprite);
  fresh->EndFrame();
  EXPECT_TRUE(r->ReadPixels() == fresh->ReadPixels());
}

}  // namespace
}  // namespace engine
