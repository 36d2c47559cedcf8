#include "engine/render/detail/Raster.h"

#include <pixman.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace engine::detail {

namespace {

inline uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

inline uint32_t Pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  const uint8_t bytes[4] = {r, g, b, a};
  uint32_t word;
  std::memcpy(&word, bytes, 4);
  return word;
}

// Bytes R, G, B, A in memory are pixman's a8b8g8r8 on a little-endian
// machine, but pixman composites a solid colour and a tinted texture onto
// that format through its generic path, several times slower than onto
// a8r8g8b8. Every operation used here treats the channels alike, so pixman
// is handed the pixels as a8r8g8b8: what it takes for blue is our red, and
// every colour given to it has red and blue exchanged (Color16). Pixman
// takes its pixels premultiplied.
constexpr pixman_format_code_t kFormat =
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    PIXMAN_a8r8g8b8;
#else
    PIXMAN_b8g8r8a8;
#endif

// A pixman image over memory we own, unreferenced when it goes.
class Image {
 public:
  explicit Image(pixman_image_t* image) : image_(image) {}
  ~Image() {
    if (image_) pixman_image_unref(image_);
  }
  Image(Image&& other) noexcept : image_(std::exchange(other.image_, nullptr)) {}
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  pixman_image_t* get() const { return image_; }

 private:
  pixman_image_t* image_;
};

Image Wrap(const SurfaceView& s) {
  return Image(pixman_image_create_bits(kFormat, s.width, s.height,
                                        reinterpret_cast<uint32_t*>(s.pixels), s.pitch));
}

// 8-bit premultiplied channels as pixman's 16-bit colour, red and blue
// exchanged as kFormat has them.
pixman_color_t Color16(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  return {uint16_t(b * 257), uint16_t(g * 257), uint16_t(r * 257), uint16_t(a * 257)};
}

Image Solid(const pixman_color_t& colour) {
  return Image(pixman_image_create_solid_fill(&colour));
}

// The part `visible` of `target` filled from `source` of a texture (rows
// `stride` elements apart) by nearest sampling: the texel under each target
// pixel's centre. Rows of `out` are `outStride` elements apart.
template <typename T>
void SampleNearest(const T* texels, int stride, const PixelRect& source, const PixelRect& target,
                   const PixelRect& visible, T* out, int outStride) {
  std::vector<int> columns(visible.w);
  for (int x = 0; x < visible.w; ++x) {
    const int64_t numerator = (int64_t{visible.x + x - target.x} * 2 + 1) * source.w;
    columns[x] =
        source.x + static_cast<int>(std::min<int64_t>(numerator / (2 * target.w), source.w - 1));
  }
  int previous = -1;
  for (int y = 0; y < visible.h; ++y) {
    const int64_t numerator = (int64_t{visible.y + y - target.y} * 2 + 1) * source.h;
    const int sy =
        source.y + static_cast<int>(std::min<int64_t>(numerator / (2 * target.h), source.h - 1));
    T* line = out + static_cast<size_t>(y) * outStride;
    if (sy == previous) {
      // A stretched texture repeats its rows.
      std::memcpy(line, line - outStride, sizeof(T) * visible.w);
      continue;
    }
    previous = sy;
    const T* row = texels + static_cast<size_t>(sy) * stride;
    for (int x = 0; x < visible.w; ++x) line[x] = row[columns[x]];
  }
}

// What a blit of `source` (a rectangle of a texture whose rows are `stride`
// texels apart) onto `target` composites, and where its visible part starts
// in it (`x`, `y`): the texture itself, or, scaled, a buffer of the visible
// size sampled from it.
template <typename T>
Image Texels(pixman_format_code_t format, const T* texels, int textureWidth, int textureHeight,
             int stride, const PixelRect& source, const PixelRect& target, const PixelRect& visible,
             std::vector<uint32_t>& buffer, int& x, int& y) {
  T* bits = const_cast<T*>(texels);
  if (source.w == target.w && source.h == target.h) {
    x = visible.x - target.x + source.x;
    y = visible.y - target.y + source.y;
    return Image(pixman_image_create_bits(format, textureWidth, textureHeight,
                                          reinterpret_cast<uint32_t*>(bits),
                                          stride * int(sizeof(T))));
  }
  // Rows of whole words, as pixman wants them.
  const int rowBytes = (visible.w * int(sizeof(T)) + 3) & ~3;
  buffer.assign(static_cast<size_t>(rowBytes / 4) * visible.h, 0);
  SampleNearest(texels, stride, source, target, visible, reinterpret_cast<T*>(buffer.data()),
                rowBytes / int(sizeof(T)));
  x = y = 0;
  return Image(pixman_image_create_bits(format, visible.w, visible.h, buffer.data(), rowBytes));
}

// The colour of `source` when every texel of it is the same opaque one.
// Only asked of a stretched blit, whose source is smaller than what it draws.
std::optional<Color> UniformOpaque(const RasterCache& texture, const PixelRect& source) {
  const uint32_t first = texture.premultiplied[static_cast<size_t>(source.y) * texture.width +
                                               static_cast<size_t>(source.x)];
  uint8_t bytes[4];
  std::memcpy(bytes, &first, 4);
  if (bytes[3] != 255) return std::nullopt;
  for (int y = source.y; y < source.Bottom(); ++y) {
    const uint32_t* row = texture.premultiplied.data() + static_cast<size_t>(y) * texture.width;
    for (int x = source.x; x < source.Right(); ++x)
      if (row[x] != first) return std::nullopt;
  }
  // Opaque: the premultiplied channels are the colour's own.
  return Color{bytes[0], bytes[1], bytes[2], 255};
}

}  // namespace

uint32_t PackRgba(Color c) {
  return Pack(c.r, c.g, c.b, c.a);
}

uint32_t PackPremultiplied(Color c) {
  return Pack(static_cast<uint8_t>(Div255(uint32_t{c.r} * c.a)),
              static_cast<uint8_t>(Div255(uint32_t{c.g} * c.a)),
              static_cast<uint8_t>(Div255(uint32_t{c.b} * c.a)), c.a);
}

void RasterCache::Build(const RgbaImage& image, uint64_t imageVersion) {
  width = image.width;
  height = image.height;
  version = imageVersion;
  premultiplied.resize(static_cast<size_t>(width) * height);
  bool allWhite = width > 0 && height > 0;
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = image.Row(y);
    uint32_t* out = premultiplied.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x, in += 4) {
      out[x] = PackPremultiplied({in[0], in[1], in[2], in[3]});
      allWhite = allWhite && (in[3] == 0 || (in[0] & in[1] & in[2]) == 255);
    }
  }
  coverage.clear();
  coverageStride = 0;
  if (!allWhite) return;
  coverageStride = (width + 3) & ~3;
  coverage.assign(static_cast<size_t>(coverageStride) * height, 0);
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = image.Row(y);
    uint8_t* out = coverage.data() + static_cast<size_t>(y) * coverageStride;
    for (int x = 0; x < width; ++x) out[x] = in[x * 4 + 3];
  }
}

void ClearSurface(const SurfaceView& surface, Color color) {
  pixman_fill(reinterpret_cast<uint32_t*>(surface.pixels), surface.pitch / 4, 32, 0, 0,
              surface.width, surface.height, PackRgba(color));
}

void ClearSurfaceArea(const SurfaceView& surface, const PixelRect& area, Color color) {
  const PixelRect r = area.Intersect({0, 0, surface.width, surface.height});
  if (r.Empty()) return;
  pixman_fill(reinterpret_cast<uint32_t*>(surface.pixels), surface.pitch / 4, 32, r.x, r.y, r.w,
              r.h, PackRgba(color));
}

void BlendSolid(const SurfaceView& surface, const PixelRect& area, Color color) {
  if (color.a == 0) return;
  const PixelRect r = area.Intersect({0, 0, surface.width, surface.height});
  if (r.Empty()) return;
  Image target = Wrap(surface);
  const pixman_color_t c =
      Color16(Div255(uint32_t{color.r} * color.a), Div255(uint32_t{color.g} * color.a),
              Div255(uint32_t{color.b} * color.a), color.a);
  const pixman_box32_t box{r.x, r.y, r.Right(), r.Bottom()};
  pixman_image_fill_boxes(color.a == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, target.get(), &c, 1,
                          &box);
}

void BlitTexture(const SurfaceView& surface, const RasterCache& texture, const PixelRect& source,
                 const PixelRect& target, const PixelRect& clip, Color tint) {
  if (tint.a == 0 || source.Empty() || target.Empty()) return;
  const PixelRect src = source.Intersect({0, 0, texture.width, texture.height});
  if (src != source) return;  // the front end only passes rectangles inside the texture
  const PixelRect visible = target.Intersect(clip).Intersect({0, 0, surface.width, surface.height});
  if (visible.Empty()) return;
  const bool colourTint = tint.r != 255 || tint.g != 255 || tint.b != 255;
  // A stretched region of one opaque texel (the middle of a sliced panel, a
  // bar) gives the pixels a solid rectangle gives: the texel's colour faded
  // by the tint, or the tint itself on a white texture. It is filled as one,
  // without sampling the texels.
  const bool stretched = int64_t{source.w} * source.h * 4 <= int64_t{visible.w} * visible.h;
  if (stretched && (!colourTint || texture.white())) {
    if (const std::optional<Color> texel = UniformOpaque(texture, src)) {
      BlendSolid(surface, visible, colourTint ? tint : Color{texel->r, texel->g, texel->b, tint.a});
      return;
    }
  }
  // The tint multiplies each channel of the premultiplied source: its colour
  // scaled by its alpha, and its alpha.
  const pixman_color_t tinted =
      Color16(Div255(uint32_t{tint.r} * tint.a), Div255(uint32_t{tint.g} * tint.a),
              Div255(uint32_t{tint.b} * tint.a), tint.a);
  Image out = Wrap(surface);

  std::vector<uint32_t> buffer;
  int x = 0, y = 0;
  if (colourTint && texture.white()) {
    // A white texture tinted: the tint's colour through the texture's alpha.
    Image mask = Texels(PIXMAN_a8, texture.coverage.data(), texture.width, texture.height,
                        texture.coverageStride, src, target, visible, buffer, x, y);
    Image colour = Solid(tinted);
    pixman_image_composite32(PIXMAN_OP_OVER, colour.get(), mask.get(), out.get(), 0, 0, x, y,
                             visible.x, visible.y, visible.w, visible.h);
    return;
  }
  Image in = Texels(kFormat, texture.premultiplied.data(), texture.width, texture.height,
                    texture.width, src, target, visible, buffer, x, y);
  if (!colourTint) {
    // Untinted, or only faded: the source (times the fade) over the surface.
    std::optional<Image> fade;
    if (tint.a != 255) fade.emplace(Solid(Color16(0, 0, 0, tint.a)));
    pixman_image_composite32(PIXMAN_OP_OVER, in.get(), fade ? fade->get() : nullptr, out.get(), x,
                             y, 0, 0, visible.x, visible.y, visible.w, visible.h);
    return;
  }
  // Any other texture tinted: the surface first keeps what the tinted source
  // leaves of it, then the tinted source is added.
  Image alpha = Solid(Color16(0, 0, 0, tint.a));
  pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, in.get(), alpha.get(), out.get(), x, y, 0, 0,
                           visible.x, visible.y, visible.w, visible.h);
  Image channels = Solid(tinted);
  pixman_image_set_component_alpha(channels.get(), true);
  pixman_image_composite32(PIXMAN_OP_ADD, in.get(), channels.get(), out.get(), x, y, 0, 0,
                           visible.x, visible.y, visible.w, visible.h);
}

}  // namespace engine::detail
