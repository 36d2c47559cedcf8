/*
 * Renders emoji text and SVG documents into square images with straight alpha. Both paths let a
 * library draw premultiplied pixels, reorder them to R, G, B, A, and pass them to
 * FitPremultiplied, which scales, centres and unmultiplies them. An EmojiFont keeps its face,
 * shaper and buffer open from one draw to the next, while the SVG functions are looked up once and
 * shared by the whole process. Failures come back as an empty result, with a reason when the
 * caller passed an error string.
 */
#include "engine/render/PictureRaster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "engine/core/SharedLibrary.h"
#include "engine/text/Utf8.h"

namespace engine {

struct EmojiFont::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  hb_font_t* shaper = nullptr;  // over `face`, for the font's joining rules
  hb_buffer_t* buffer = nullptr;
  // Released in reverse order of dependence: the shaper uses the face, and the face belongs to the
  // library. The null tests let Open give up at any step and still clean up what it had made.
  ~Impl() {
    if (buffer) hb_buffer_destroy(buffer);
    if (shaper) hb_font_destroy(shaper);
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

EmojiFont::EmojiFont(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
EmojiFont::~EmojiFont() = default;

std::unique_ptr<EmojiFont> EmojiFont::Open(const std::string& path, std::string* error) {
  auto impl = std::make_unique<Impl>();
  if (FT_Init_FreeType(&impl->library) != 0) {
    impl->library = nullptr;
    if (error) *error = "FreeType cannot start";
    return nullptr;
  }
  if (FT_New_Face(impl->library, path.c_str(), 0, &impl->face) != 0) {
    impl->face = nullptr;
    if (error) *error = "cannot open font " + path;
    return nullptr;
  }
  if (!FT_HAS_COLOR(impl->face)) {
    if (error) *error = "font has no colour glyphs: " + path;
    return nullptr;
  }
  // Colour bitmap fonts have fixed strikes: take the largest.
  if (FT_HAS_FIXED_SIZES(impl->face)) {
    int best = 0;
    for (int i = 1; i < impl->face->num_fixed_sizes; ++i)
      if (impl->face->available_sizes[i].height > impl->face->available_sizes[best].height)
        best = i;
    FT_Select_Size(impl->face, best);
  } else {
    // A scalable font has no strikes to choose from, so glyphs are rendered 128 pixels high and
    // Draw scales the result; a width of 0 means the same as the height.
    FT_Set_Pixel_Sizes(impl->face, 0, 128);
  }
  impl->shaper = hb_ft_font_create_referenced(impl->face);
  impl->buffer = hb_buffer_create();
  return std::unique_ptr<EmojiFont>(new EmojiFont(std::move(impl)));
}

std::optional<RgbaImage> EmojiFont::Draw(std::string_view utf8, int side,
                                         std::string* error) const {
  // Decoded only to reject text with no characters; the shaper reads the UTF-8 itself.
  const std::u32string text = text::DecodeUtf8(utf8);
  if (text.empty() || side <= 0) {
    if (error) *error = "empty emoji";
    return std::nullopt;
  }
  // The face's glyph slot and the shaping buffer are reused by each call, so draws on one
  // EmojiFont must not overlap.
  FT_Face face = impl_->face;
  // The font's own substitutions join a sequence (ZWJ family, skin tone,
  // flag pair, keycap) into one glyph; variation selectors and joiners left
  // over are dropped. A sequence the font cannot join shows its first glyph.
  hb_buffer_t* buffer = impl_->buffer;
  // Clears what the previous call left, which must go before new text is added.
  hb_buffer_clear_contents(buffer);
  hb_buffer_set_flags(buffer, HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
  hb_buffer_add_utf8(buffer, utf8.data(), int(utf8.size()), 0, int(utf8.size()));
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(impl_->shaper, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
  // After shaping, `codepoint` holds a glyph index rather than a character. Index 0 is the font's
  // missing glyph.
  const FT_UInt glyph = count > 0 ? FT_UInt(glyphs[0].codepoint) : 0;
  if (FT_Load_Glyph(face, glyph, FT_LOAD_COLOR | FT_LOAD_RENDER) != 0) {
    if (error) *error = "cannot load the emoji's glyph";
    return std::nullopt;
  }
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || bitmap.width == 0 || bitmap.rows == 0) {
    if (error) *error = "the emoji's glyph is not a colour bitmap";
    return std::nullopt;
  }
  const int w = int(bitmap.width), h = int(bitmap.rows);
  std::vector<uint8_t> rgba(std::size_t(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    // Rows are stepped by pitch, which can differ from w * 4. FreeType's BGRA is already
    // premultiplied, so only red and blue need to trade places.
    const uint8_t* src = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
    uint8_t* dst = rgba.data() + std::size_t(y) * w * 4;
    for (int x = 0; x < w; ++x) {
      dst[x * 4 + 0] = src[x * 4 + 2];
      dst[x * 4 + 1] = src[x * 4 + 1];
      dst[x * 4 + 2] = src[x * 4 + 0];
      dst[x * 4 + 3] = src[x * 4 + 3];
    }
  }
  return FitPremultiplied(w, h, rgba.data(), side);
}

namespace {

// librsvg and cairo, with the many libraries they bring, are loaded when the
// first SVG is drawn rather than when the program starts.
struct SvgLibrary {
  // decltype takes each signature from the headers without calling the function, so nothing here
  // needs linking against these libraries.
  decltype(&rsvg_handle_new_from_data) newHandle = nullptr;
  decltype(&rsvg_handle_render_document) renderDocument = nullptr;
  decltype(&g_object_unref) unref = nullptr;
  decltype(&g_error_free) freeError = nullptr;
  decltype(&cairo_image_surface_create) createSurface = nullptr;
  decltype(&cairo_create) createContext = nullptr;
  decltype(&cairo_destroy) destroyContext = nullptr;
  decltype(&cairo_surface_flush) flushSurface = nullptr;
  decltype(&cairo_image_surface_get_data) surfaceData = nullptr;
  decltype(&cairo_image_surface_get_stride) surfaceStride = nullptr;
  decltype(&cairo_surface_destroy) destroySurface = nullptr;
  std::string error;

  SvgLibrary() {
    SharedLibrary lib("librsvg-2.so.2", "librsvg");
    lib.Find(newHandle, "rsvg_handle_new_from_data");
    lib.Find(renderDocument, "rsvg_handle_render_document");
    lib.Find(unref, "g_object_unref");
    lib.Find(freeError, "g_error_free");
    lib.Find(createSurface, "cairo_image_surface_create");
    lib.Find(createContext, "cairo_create");
    lib.Find(destroyContext, "cairo_destroy");
    lib.Find(flushSurface, "cairo_surface_flush");
    lib.Find(surfaceData, "cairo_image_surface_get_data");
    lib.Find(surfaceStride, "cairo_image_surface_get_stride");
    lib.Find(destroySurface, "cairo_surface_destroy");
    error = lib.error();
  }
};

// Loaded once, by whichever thread draws first.
const SvgLibrary& Svg() {
  // Initialising a local static is thread-safe. A failed load is kept too: later calls find the
  // same error and do not try again.
  static const SvgLibrary library;
  return library;
}

}  // namespace

std::optional<RgbaImage> DrawSvg(std::string_view svg, int side, std::string* error) {
  // The cap on `side` also bounds memory: at 1024 the doubled surface is 2048 x 2048, or 16 MiB,
  // and its RGBA copy is as large again.
  if (svg.empty() || svg.size() > kMaxSvgBytes || side <= 0 || side > 1024) {
    if (error) *error = "SVG document empty or too large";
    return std::nullopt;
  }
  const SvgLibrary& lib = Svg();
  // Must come before the first call through `lib`, whose pointers start out null.
  if (!lib.error.empty()) {
    if (error) *error = lib.error;
    return std::nullopt;
  }
  GError* gerror = nullptr;
  RsvgHandle* handle =
      lib.newHandle(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror);
  if (!handle) {
    if (error) *error = std::string("SVG not readable: ") + (gerror ? gerror->message : "?");
    if (gerror) lib.freeError(gerror);
    return std::nullopt;
  }
  // Drawn at twice the size, then averaged down: smoother edges.
  const int big = side * 2;
  cairo_surface_t* surface = lib.createSurface(CAIRO_FORMAT_ARGB32, big, big);
  cairo_t* cr = lib.createContext(surface);
  RsvgRectangle viewport{0, 0, double(big), double(big)};
  const bool drawn = lib.renderDocument(handle, cr, &viewport, &gerror);
  lib.destroyContext(cr);
  // Cairo may hold back drawing, so it has to be flushed before the pixels are read directly.
  lib.flushSurface(surface);
  std::optional<RgbaImage> out;
  if (!drawn) {
    if (error) *error = std::string("SVG not drawable: ") + (gerror ? gerror->message : "?");
  } else {
    // Cairo's ARGB32 is a native-endian 32-bit word, premultiplied.
    const unsigned char* data = lib.surfaceData(surface);
    const int stride = lib.surfaceStride(surface);
    std::vector<uint8_t> rgba(std::size_t(big) * big * 4);
    for (int y = 0; y < big; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(data + std::ptrdiff_t(y) * stride);
      uint8_t* dst = rgba.data() + std::size_t(y) * big * 4;
      for (int x = 0; x < big; ++x) {
        // Shifting the whole word works on either byte order: 0x80402010 gives alpha 0x80, red
        // 0x40, green 0x20 and blue 0x10.
        const uint32_t p = row[x];
        dst[x * 4 + 0] = uint8_t(p >> 16);
        dst[x * 4 + 1] = uint8_t(p >> 8);
        dst[x * 4 + 2] = uint8_t(p);
        dst[x * 4 + 3] = uint8_t(p >> 24);
      }
    }
    out = FitPremultiplied(big, big, rgba.data(), side);
  }
  // Success and failure both come through here, so the error, surface and handle are each released
  // once.
  if (gerror) lib.freeError(gerror);
  lib.destroySurface(surface);
  lib.unref(handle);
  return out;
}

// Each output pixel is the area-weighted average of the source rectangle it covers. `src` must be
// tightly packed, with width * 4 bytes a row.
RgbaImage FitPremultiplied(int width, int height, const uint8_t* src, int side) {
  RgbaImage out(side, side);
  if (width <= 0 || height <= 0 || side <= 0) return out;
  // The smaller ratio keeps the proportions: 200 x 100 into 96 gives scale 0.48, a 96 x 48 picture
  // and 24 clear rows above and below. The minimum of 1 keeps very thin pictures from vanishing.
  const double scale = std::min(double(side) / width, double(side) / height);
  const int ow = std::max(1, int(std::lround(width * scale)));
  const int oh = std::max(1, int(std::lround(height * scale)));
  const int ox = (side - ow) / 2, oy = (side - oh) / 2;
  for (int y = 0; y < oh; ++y) {
    const double sy0 = y / scale, sy1 = std::min(double(height), (y + 1) / scale);
    for (int x = 0; x < ow; ++x) {
      const double sx0 = x / scale, sx1 = std::min(double(width), (x + 1) / scale);
      double acc[4] = {0, 0, 0, 0}, area = 0;
      for (int sy = int(sy0); sy < int(std::ceil(sy1)); ++sy) {
        const double wy = std::min(sy1, sy + 1.0) - std::max(sy0, double(sy));
        if (wy <= 0) continue;
        for (int sx = int(sx0); sx < int(std::ceil(sx1)); ++sx) {
          // The part of source column `sx` inside the span. At scale 0.4, output pixel 1 covers
          // 2.5 to 5, so columns 2, 3 and 4 weigh 0.5, 1 and 1.
          const double wx = std::min(sx1, sx + 1.0) - std::max(sx0, double(sx));
          if (wx <= 0) continue;
          const uint8_t* p = src + (std::size_t(sy) * width + sx) * 4;
          const double wgt = wx * wy;
          for (int c = 0; c < 4; ++c) acc[c] += p[c] * wgt;
          area += wgt;
        }
      }
      if (area <= 0) continue;
      const double a = acc[3] / area;
      Color c = Color::Transparent();
      // Below this the alpha would round to 0 and dividing by it would only magnify noise, so the
      // pixel stays clear. Otherwise a premultiplied 64 at alpha 128 becomes 127.
      if (a > 0.5) {
        auto un = [&](double v) { return uint8_t(std::clamp(v / area * 255.0 / a, 0.0, 255.0)); };
        c = Color{un(acc[0]), un(acc[1]), un(acc[2]), uint8_t(std::lround(a))};
      }
      out.Set(ox + x, oy + y, c);
    }
  }
  return out;
}

}  // namespace engine
