/*
 * Draws a finished layout into an RGBA bitmap just large enough for its ink. A first pass over
 * glyphs and icons gathers the bounding box, which fixes the image size and offset; a second draws
 * the icons and then the glyphs, so text lies on top. Both passes round positions the same way and
 * fetch glyph bitmaps from the atlas, which renders them on first use. Pixels are blended with
 * straight alpha.
 */
#include "engine/text/detail/LabelRasterizer.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine::text::detail {

namespace {

// Starts inside out, so the first Add sets all four edges and a box without an Add counts as
// empty.
struct Box {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  void Add(int l, int t, int r, int b) {
    left = std::min(left, l);
    top = std::min(top, t);
    right = std::max(right, r);
    bottom = std::max(bottom, b);
  }
  bool Empty() const { return right <= left || bottom <= top; }
};

// Straight-alpha "over" of colour `c` at coverage `coverage` onto pixel `d`.
void Over(uint8_t* d, Color c, int coverage) {
  const int sa = (coverage * c.a + 127) / 255;
  if (sa <= 0) return;
  const int da = d[3];
  const int keep = da * (255 - sa) / 255;  // destination alpha left after the source
  const int outA = sa + keep;
  if (outA <= 0) return;
  const int channels[3] = {c.r, c.g, c.b};
  for (int k = 0; k < 3; ++k) {
    // Both colours are weighted by their alpha. On a clear pixel keep is 0 and the colour comes
    // out unchanged; opaque white at coverage 128 over opaque black gives 128 with alpha 255.
    d[k] = static_cast<uint8_t>((channels[k] * sa + d[k] * keep + outA / 2) / outA);
  }
  d[3] = static_cast<uint8_t>(std::min(255, outA));
}

// Leaves a margin of 5% of the width on each side: a 40 by 40 icon is drawn 36 by 36. Measuring
// and drawing both call this, so they agree on the pixels.
PixelRect IconBox(const InlineIcon& icon) {
  const float inset = icon.rect.w * 0.05f;
  return {static_cast<int>(std::lround(icon.rect.x + inset)),
          static_cast<int>(std::lround(icon.rect.y + inset)),
          static_cast<int>(std::lround(icon.rect.w - 2 * inset)),
          static_cast<int>(std::lround(icon.rect.h - 2 * inset))};
}

// `picture` scaled into `r` (area average per target pixel), laid over.
void DrawPicture(RgbaImage& image, const RgbaImage& picture, PixelRect r, int left, int top) {
  const float sx = float(picture.width) / float(r.w), sy = float(picture.height) / float(r.h);
  for (int y = 0; y < r.h; ++y) {
    // At least one source row is aimed at, which matters when enlarging. Shrinking 64 rows to 32,
    // target row 3 averages rows 6 and 7.
    const int y0 = int(y * sy), y1 = std::max(y0 + 1, int((y + 1) * sy));
    for (int x = 0; x < r.w; ++x) {
      const int x0 = int(x * sx), x1 = std::max(x0 + 1, int((x + 1) * sx));
      long acc[4] = {0, 0, 0, 0}, n = 0;
      for (int py = y0; py < std::min(y1, picture.height); ++py)
        for (int px = x0; px < std::min(x1, picture.width); ++px) {
          const Color c = picture.At(px, py);
          // Weighted by alpha, so clear pixels lend no colour: one opaque red and one clear pixel
          // give pure red at coverage 127.
          acc[0] += c.r * c.a;
          acc[1] += c.g * c.a;
          acc[2] += c.b * c.a;
          acc[3] += c.a;
          ++n;
        }
      if (n == 0 || acc[3] == 0) continue;
      const Color c{uint8_t(acc[0] / acc[3]), uint8_t(acc[1] / acc[3]), uint8_t(acc[2] / acc[3]),
                    255};
      Over(image.Row(r.y + y - top) + (r.x + x - left) * 4, c, int(acc[3] / n));
    }
  }
}

}  // namespace

Color IconPlaceholderColor(int index) {
  static constexpr Color kPalette[] = {
      {240, 190, 40, 255}, {70, 190, 90, 255},  {60, 140, 230, 255}, {225, 70, 70, 255},
      {160, 90, 210, 255}, {245, 140, 40, 255}, {40, 190, 190, 255}, {235, 110, 170, 255}};
  const int n = static_cast<int>(std::size(kPalette));
  // Adding n before the second remainder brings negative indices into range: -1 gives 7, and 9
  // gives 1.
  return kPalette[((index % n) + n) % n];
}

RenderedText RasterizeLayout(const TextLayout& layout,
                             const std::vector<std::unique_ptr<FontFace>>& faces, GlyphAtlas& atlas,
                             bool drawIconPlaceholders, const IconPictures& pictures) {
  RenderedText out;
  Box box;
  for (const PositionedGlyph& g : layout.glyphs) {
    const CachedGlyph* cached = atlas.Get(*faces[g.font], g.font, g.size, g.glyph);
    if (!cached || cached->width == 0) continue;
    const int x = static_cast<int>(std::lround(g.x)) + cached->left;
    // Box y grows downwards while the bitmap's top counts up from the baseline: baseline 50 and
    // top 30 put the first row at 20.
    const int y = static_cast<int>(std::lround(g.y)) - cached->top;
    box.Add(x, y, x + cached->width, y + cached->height);
  }
  if (drawIconPlaceholders) {
    for (const InlineIcon& icon : layout.icons) {
      PixelRect r = IconBox(icon);
      if (!r.Empty()) box.Add(r.x, r.y, r.Right(), r.Bottom());
    }
  }
  if (box.Empty()) return out;

  out.offset = {static_cast<float>(box.left), static_cast<float>(box.top)};
  out.image = RgbaImage(box.right - box.left, box.bottom - box.top);
  RgbaImage& image = out.image;

  if (drawIconPlaceholders) {
    for (const InlineIcon& icon : layout.icons) {
      PixelRect r = IconBox(icon);
      if (r.Empty()) continue;
      if (const RgbaImage* picture = pictures ? pictures(icon.index) : nullptr;
          picture && !picture->Empty()) {
        DrawPicture(image, *picture, r, box.left, box.top);
        continue;
      }
      const Color color = IconPlaceholderColor(icon.index);
      const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f, radius = r.w * 0.5f;
      for (int y = r.y; y < r.Bottom(); ++y) {
        for (int x = r.x; x < r.Right(); ++x) {
          // Signed distance from the circle's edge, negative inside. Coverage falls from full to
          // none over one pixel around the edge; a pixel centred on it gets 128.
          float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius;
          int coverage = static_cast<int>(std::lround(std::clamp(0.5f - d, 0.0f, 1.0f) * 255));
          if (coverage > 0) Over(image.Row(y - box.top) + (x - box.left) * 4, color, coverage);
        }
      }
    }
  }

  for (const PositionedGlyph& g : layout.glyphs) {
    // Fetched again rather than kept from the first pass, because a later Get may clear the atlas
    // and leave earlier pointers dangling. For the same reason the page pointer is taken anew for
    // each glyph.
    const CachedGlyph* cached = atlas.Get(*faces[g.font], g.font, g.size, g.glyph);
    if (!cached || cached->width == 0) continue;
    const int x0 = static_cast<int>(std::lround(g.x)) + cached->left - box.left;
    const int y0 = static_cast<int>(std::lround(g.y)) - cached->top - box.top;
    const uint8_t* page = atlas.PagePixels(cached->page);
    for (int row = 0; row < cached->height; ++row) {
      const uint8_t* coverage =
          page + static_cast<size_t>(cached->y + row) * atlas.pageSize() + cached->x;
      uint8_t* target = image.Row(y0 + row) + x0 * 4;
      for (int col = 0; col < cached->width; ++col) {
        if (coverage[col]) Over(target + col * 4, g.color, coverage[col]);
      }
    }
  }
  return out;
}

}  // namespace engine::text::detail
