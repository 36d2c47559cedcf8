// The software blit of a texture onto the surface, compared pixel by pixel
// with the tint and blend formula: every span length round the vector widths
// of the compositing library, wholly transparent, wholly opaque and mixed
// blocks, white shapes and coloured textures, with and without a tint, the
// pixels just past a span left untouched, and scaled blits sampling the
// nearest texel, also when the stretched region is of one texel (drawn as a
// solid rectangle). Solid rectangles likewise, over a surface whose every
// channel differs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/render/detail/Raster.h"
#include "engine/render/detail/RasterCache.h"

namespace engine::detail {
namespace {

// Divides by 255, rounding to the nearest, with only adds and shifts. It is exact for a product of
// two bytes, so up to 65025: 127 gives 0 (255 >> 8) and 128 gives 1 (257 >> 8).
uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// The premultiplied source times the tint (its colour scaled by its alpha,
// and its alpha), then dst = src + dst * (255 - src.a) / 255.
uint32_t Reference(uint32_t dst, Color source, Color tint) {
  // Colour is already scaled by alpha from here on. The copies into s and d count on red, green,
  // blue, alpha in memory order, with alpha at index 3, in both packed words.
  const uint32_t src = PackPremultiplied(source);
  uint8_t s[4], d[4];
  std::memcpy(s, &src, 4);
  std::memcpy(d, &dst, 4);
  // Because the source is premultiplied, the tint's colour has to carry the tint's alpha too, or a
  // faded tint would stay too bright. {200, 100, 50, 77} gives the factors {60, 30, 15, 77}.
  const uint32_t factor[4] = {Div255(uint32_t{tint.r} * tint.a), Div255(uint32_t{tint.g} * tint.a),
                              Div255(uint32_t{tint.b} * tint.a), tint.a};
  // This loop must finish before the blend, which reads the tinted alpha s[3] for every channel.
  // The tests compare exact values, so rounding at each product is part of the expected result.
  for (int c = 0; c < 4; ++c) s[c] = static_cast<uint8_t>(Div255(s[c] * factor[c]));
  // With s[3] at 255 nothing of dst remains; with a source of all zeros Div255(d * 255) gives d
  // back unchanged.
  for (int c = 0; c < 4; ++c)
    d[c] = static_cast<uint8_t>(std::min<uint32_t>(255, s[c] + Div255(d[c] * (255u - s[3]))));
  uint32_t out;
  std::memcpy(&out, d, 4);
  return out;
}

// Each source is a single row as long as the span, blitted one to one into a 40-pixel row whose
// every pixel is then checked. Lengths 1 to 33 reach both sides of 8, 16 and 32, so whole groups
// and leftover pixels are both met.
TEST(RasterTest, OneToOneBlitsMatchTheBlendFormulaForEverySpanLengthAndTint) {
  struct Pattern {
    const char* what;
    // A plain function pointer, so the lambdas below can't capture. The same function fills the
    // source and gives the expected colour.
    Color (*at)(int x);
  };
  const Pattern patterns[] = {
      {"opaque",
       [](int x) {
         // The cast may wrap (x = 26 gives 4), which does no harm as both sides of the comparison
         // use the same value.
         return Color{uint8_t(10 * x), 200, 30, 255};
       }},
      {"translucent",
       [](int x) {
         // For x from 0 to 32 the wrapped alpha never comes to 0 or 255, so this row stays
         // translucent throughout.
         return Color{250, uint8_t(7 * x), 90, uint8_t(1 + 13 * x)};
       }},
      {"opaque, transparent and translucent mixed",
       [](int x) {
         // Twelve is no multiple of 8, so successive groups of 8 or 16 pixels start at different
         // places in this sequence and see different mixtures.
         const uint8_t alpha[] = {255, 0, 128, 255, 255, 0, 0, 1, 254, 255, 0, 77};
         return Color{200, 100, uint8_t(3 * x), alpha[x % 12]};
       }},
      {"white at any alpha (a generated shape)",
       [](int x) {
         const uint8_t alpha[] = {255, 0, 128, 255, 255, 0, 0, 1, 254, 255, 0, 77};
         return Color{255, 255, 255, alpha[x % 12]};
       }},
  };
  const Color background{40, 60, 200, 255};
  constexpr int kWidth = 40;
  // No tint, alpha alone, colour alone, then both together.
  const Color tints[] = {
      Color::White(), {255, 255, 255, 128}, {90, 160, 240, 255}, {200, 100, 50, 77}};
  for (const Color& tint : tints) {
    for (const Pattern& pattern : patterns) {
      for (int length = 1; length <= 33; ++length) {
        SCOPED_TRACE(std::string(pattern.what) + ", length " + std::to_string(length) + ", tint " +
                     std::to_string(tint.r) + " " + std::to_string(tint.g) + " " +
                     std::to_string(tint.b) + " " + std::to_string(tint.a));
        RgbaImage source(length, 1);
        for (int x = 0; x < length; ++x) source.Set(x, 0, pattern.at(x));
        RasterCache cache;
        cache.Build(source, 1);

        std::vector<uint32_t> pixels(kWidth, PackRgba(background));
        // The view points into the vector's memory, so the vector must outlive it and not be
        // resized. The last value is the row length in bytes.
        const SurfaceView surface{reinterpret_cast<uint8_t*>(pixels.data()), kWidth, 1, kWidth * 4};
        // Leaves three pixels before the span and, at length 33, four after it, where a stray
        // write would show.
        const int at = 3;
        BlitTexture(surface, cache, {0, 0, length, 1}, {at, 0, length, 1}, {0, 0, kWidth, 1}, tint);
        for (int x = 0; x < kWidth; ++x) {
          const bool inside = x >= at && x < at + length;
          const uint32_t expected = inside
                                        ? Reference(PackRgba(background), pattern.at(x - at), tint)
                                        : PackRgba(background);
          ASSERT_EQ(pixels[x], expected) << "pixel " << x << (inside ? "" : ", outside the span");
        }
      }
    }
  }
}

TEST(RasterTest, ScaledBlitsSampleTheTexelUnderEachPixelCentre) {
  // A 3 x 2 texture stretched over 7 x 5 pixels and squeezed into 2 x 1.
  const Color texels[2][3] = {{{255, 0, 0, 255}, {0, 255, 0, 128}, {255, 255, 255, 200}},
                              {{255, 255, 255, 255}, {0, 0, 255, 255}, {255, 255, 255, 0}}};
  // White texels of differing alpha, zero included: the cache must still report white, which
  // depends on colour alone here.
  const Color whiteTexels[2][3] = {{{255, 255, 255, 255}, {255, 255, 255, 128}, {255, 255, 255, 0}},
                                   {{255, 255, 255, 60}, {255, 255, 255, 255}, {255, 255, 255, 9}}};
  const Color background{40, 60, 200, 255};
  // Both arrays decay to pointers to rows of three, which is why grid can be compared with
  // whiteTexels below.
  for (const auto* grid : {texels, whiteTexels}) {
    RgbaImage source(3, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) source.Set(x, y, grid[y][x]);
    RasterCache cache;
    cache.Build(source, 1);
    EXPECT_EQ(cache.white(), grid == whiteTexels);
    for (const Color& tint : {Color::White(), Color{90, 160, 240, 200}}) {
      for (const PixelRect& target : {PixelRect{2, 1, 7, 5}, PixelRect{4, 3, 2, 1}}) {
        SCOPED_TRACE("target " + std::to_string(target.w) + "x" + std::to_string(target.h) +
                     (grid == whiteTexels ? ", white" : "") + ", tint " + std::to_string(tint.r));
        constexpr int kSize = 12;
        std::vector<uint32_t> pixels(kSize * kSize, PackRgba(background));
        const SurfaceView surface{reinterpret_cast<uint8_t*>(pixels.data()), kSize, kSize,
                                  kSize * 4};
        BlitTexture(surface, cache, {0, 0, 3, 2}, target, {0, 0, kSize, kSize}, tint);
        for (int y = 0; y < kSize; ++y) {
          for (int x = 0; x < kSize; ++x) {
            const bool inside =
                x >= target.x && x < target.Right() && y >= target.y && y < target.Bottom();
            uint32_t expected = PackRgba(background);
            if (inside) {
              // The pixel centre (i + 0.5) * 3 / w, kept in integers by doubling. Seven columns
              // sample texels 0, 0, 1, 1, 1, 2, 2; two columns sample 0 and 2, skipping the
              // middle.
              const int tx = ((x - target.x) * 2 + 1) * 3 / (2 * target.w);
              // At height 1 the centre falls exactly between the two rows, and 2 / 2 picks row 1.
              const int ty = ((y - target.y) * 2 + 1) * 2 / (2 * target.h);
              expected = Reference(expected, grid[ty][tx], tint);
            }
            ASSERT_EQ(pixels[y * kSize + x], expected) << "pixel " << x << ", " << y;
          }
        }
      }
    }
  }
}

TEST(RasterTest, StretchedRegionsOfOneTexelDrawAsTheBlitWould) {
  // A 4 x 4 texture whose middle 2 x 2 is one colour, framed by others; the
  // middle, or the middle and one framing texel, stretched over 9 x 7 pixels
  // of which the clip keeps all but the first column and row.
  struct Case {
    const char* what;
    Color middle, frame;
    PixelRect source;
  };
  // The first three regions lie wholly in the middle; the last two take in column 3 or row 0 of
  // the frame, so treating them as one colour would fail. In the last, only alpha tells frame from
  // middle.
  const Case cases[] = {
      {"one opaque colour", {200, 90, 20, 255}, {10, 20, 30, 255}, {1, 1, 2, 2}},
      {"one opaque white", Color::White(), {255, 255, 255, 128}, {1, 1, 2, 2}},
      {"one translucent colour", {200, 90, 20, 128}, {10, 20, 30, 255}, {1, 1, 2, 2}},
      {"one colour but a framing texel", {200, 90, 20, 255}, {10, 20, 30, 255}, {1, 1, 3, 2}},
      {"white but a framing texel", Color::White(), {255, 255, 255, 40}, {1, 0, 2, 3}},
  };
  const Color tints[] = {
      Color::White(), {255, 255, 255, 128}, {90, 160, 240, 255}, {200, 100, 50, 77}};
  const Color background{40, 60, 200, 255};
  for (const Case& c : cases) {
    RgbaImage source(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        source.Set(x, y, x >= 1 && x <= 2 && y >= 1 && y <= 2 ? c.middle : c.frame);
    RasterCache cache;
    cache.Build(source, 1);
    for (const Color& tint : tints) {
      SCOPED_TRACE(std::string(c.what) + ", tint " + std::to_string(tint.r) + " " +
                   std::to_string(tint.g) + " " + std::to_string(tint.b) + " " +
                   std::to_string(tint.a));
      constexpr int kSize = 12;
      std::vector<uint32_t> pixels(kSize * kSize, PackRgba(background));
      const SurfaceView surface{reinterpret_cast<uint8_t*>(pixels.data()), kSize, kSize, kSize * 4};
      const PixelRect target{2, 1, 9, 7};
      // The clip begins one pixel inside the target on the left and top. It runs past the surface,
      // but the target ends at 11 and 8, within the 12 pixels.
      BlitTexture(surface, cache, c.source, target, {3, 2, kSize, kSize}, tint);
      for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
          const bool inside = x >= 3 && x < target.Right() && y >= 2 && y < target.Bottom();
          uint32_t expected = PackRgba(background);
          if (inside) {
            // Steps count from the target's edge, not the clip's. With a source 3 wide, x = 5 is
            // step 3 and samples column 2; counted from the clip it would be step 2 and give
            // column 1.
            const int tx = c.source.x + ((x - target.x) * 2 + 1) * c.source.w / (2 * target.w);
            const int ty = c.source.y + ((y - target.y) * 2 + 1) * c.source.h / (2 * target.h);
            expected = Reference(expected, source.At(tx, ty), tint);
          }
          ASSERT_EQ(pixels[y * kSize + x], expected) << "pixel " << x << ", " << y;
        }
      }
    }
  }
}

TEST(RasterTest, SolidRectanglesMatchTheBlendFormulaForEverySpanLengthAndAlpha) {
  // Red, green and blue all differ in the colours and in the surface, so a
  // channel taken for another shows.
  const Color colours[] = {{200, 90, 20, 255},
                           {8, 12, 28, 215},
                           {250, 140, 30, 128},
                           {30, 60, 240, 1},
                           {255, 0, 128, 254}};
  constexpr int kWidth = 40;
  auto background = [](int x, int y) {
    // Values change along x and y, so reading a neighbouring pixel or row shows up. None wraps:
    // the largest red is 5 * 39 + 2 = 197.
    return Color{uint8_t(5 * x + y), uint8_t(200 - 3 * x), uint8_t(90 + 40 * y), 255};
  };
  for (const Color& colour : colours) {
    for (int length = 1; length <= 33; ++length) {
      SCOPED_TRACE("length " + std::to_string(length) + ", colour " + std::to_string(colour.r) +
                   " " + std::to_string(colour.g) + " " + std::to_string(colour.b) + " " +
                   std::to_string(colour.a));
      // Three rows with only the middle one drawn, so a write into the row above or below is
      // caught.
      std::vector<uint32_t> pixels(kWidth * 3);
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < kWidth; ++x) pixels[y * kWidth + x] = PackRgba(background(x, y));
      const SurfaceView surface{reinterpret_cast<uint8_t*>(pixels.data()), kWidth, 3, kWidth * 4};
      const int at = 3;
      BlendSolid(surface, {at, 1, length, 1}, colour);
      for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          const bool inside = y == 1 && x >= at && x < at + length;
          const uint32_t under = PackRgba(background(x, y));
          // A white tint multiplies by 255 / 255 and changes nothing, so the formula for a texel
          // serves for a plain colour as well.
          const uint32_t expected = inside ? Reference(under, colour, Color::White()) : under;
          ASSERT_EQ(pixels[y * kWidth + x], expected)
              << "pixel " << x << ", " << y << (inside ? "" : ", outside the rectangle");
        }
      }
    }
  }
}

}  // namespace
}  // namespace engine::detail
