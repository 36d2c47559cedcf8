#include "engine/render/detail/Raster.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The four channel multipliers that a tint applies to premultiplied pixels.
struct TintFactors {
  bool identity = true;
  uint8_t m[4] = {255, 255, 255, 255};
};

TintFactors MakeTint(Color tint) {
  TintFactors t;
  t.identity = tint == Color::White();
  t.m[0] = static_cast<uint8_t>(Div255(uint32_t{tint.r} * tint.a));
  t.m[1] = static_cast<uint8_t>(Div255(uint32_t{tint.g} * tint.a));
  t.m[2] = static_cast<uint8_t>(Div255(uint32_t{tint.b} * tint.a));
  t.m[3] = tint.a;
  return t;
}

inline uint32_t ApplyTint(uint32_t src, const TintFactors& t) {
  uint8_t s[4];
  std::memcpy(s, &src, 4);
  for (int c = 0; c < 4; ++c) s[c] = static_cast<uint8_t>(Div255(uint32_t{s[c]} * t.m[c]));
  uint32_t out;
  std::memcpy(&out, s, 4);
  return out;
}

// dst = src + dst * (255 - src.a) / 255 on premultiplied src.
inline void BlendPixel(uint32_t* dst, uint32_t src) {
  uint8_t s[4], d[4];
  std::memcpy(s, &src, 4);
  if (s[3] == 0 && (s[0] | s[1] | s[2]) == 0) return;
  if (s[3] == 255) {
    *dst = src;
    return;
  }
  std::memcpy(d, dst, 4);
  uint32_t inverse = 255u - s[3];
  for (int c = 0; c < 4; ++c) {
    d[c] = static_cast<uint8_t>(std::min<uint32_t>(255, s[c] + Div255(d[c] * inverse)));
  }
  std::memcpy(dst, d, 4);
}

#if defined(__SSE2__)
inline __m128i Div255x8(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Per pixel alpha (byte 3) spread over the four 16-bit channel lanes of the
// low two and high two pixels.
inline void SpreadAlpha(__m128i s, __m128i* lo, __m128i* hi) {
  __m128i a = _mm_srli_epi32(s, 24);
  a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
  *lo = _mm_unpacklo_epi32(a, a);
  *hi = _mm_unpackhi_epi32(a, a);
}

inline __m128i BlendOver(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255);
  __m128i alo, ahi;
  SpreadAlpha(s, &alo, &ahi);
  __m128i dlo = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, alo));
  __m128i dhi = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, ahi));
  return _mm_adds_epu8(s, _mm_packus_epi16(Div255x8(dlo), Div255x8(dhi)));
}

inline __m128i TintX4(__m128i s, __m128i factors16) {
  const __m128i zero = _mm_setzero_si128();
  __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), factors16));
  __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), factors16));
  return _mm_packus_epi16(lo, hi);
}
#endif

// Blends `count` premultiplied source pixels onto dst, 1:1.
void BlendSpan(uint32_t* dst, const uint32_t* src, int count, const TintFactors& tint) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(Pack(0, 0, 0, 255)));
  const __m128i factors = _mm_setr_epi16(tint.m[0], tint.m[1], tint.m[2], tint.m[3], tint.m[0],
                                         tint.m[1], tint.m[2], tint.m[3]);
  for (; i + 4 <= count; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(s, zero)) == 0xFFFF) continue;
    if (!tint.identity) s = TintX4(s, factors);
    __m128i* out = reinterpret_cast<__m128i*>(dst + i);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), alphaMask)) == 0xFFFF) {
      _mm_storeu_si128(out, s);
      continue;
    }
    _mm_storeu_si128(out, BlendOver(s, _mm_loadu_si128(out)));
  }
#endif
  for (; i < count; ++i) {
    uint32_t s = tint.identity ? src[i] : ApplyTint(src[i], tint);
    BlendPixel(dst + i, s);
  }
}

void BlendConstantSpan(uint32_t* dst, uint32_t premultiplied, uint8_t alpha, int count) {
  if (alpha == 255) {
    std::fill_n(dst, count, premultiplied);
    return;
  }
  int i = 0;
#if defined(__SSE2__)
  const __m128i s = _mm_set1_epi32(static_cast<int>(premultiplied));
  for (; i + 4 <= count; i += 4) {
    __m128i* out = reinterpret_cast<__m128i*>(dst + i);
    _mm_storeu_si128(out, BlendOver(s, _mm_loadu_si128(out)));
  }
#endif
  for (; i < count; ++i) BlendPixel(dst + i, premultiplied);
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
  premultiplied.assign(static_cast<size_t>(width) * height, 0);
  rowBegin.assign(height, 0);
  rowEnd.assign(height, 0);
  opaque = true;
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = image.Row(y);
    uint32_t* out = premultiplied.data() + static_cast<size_t>(y) * width;
    int first = width, last = -1;
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = in + x * 4;
      if (p[3] != 255) opaque = false;
      if (p[3] == 0) continue;
      out[x] = PackPremultiplied({p[0], p[1], p[2], p[3]});
      first = std::min(first, x);
      last = x;
    }
    rowBegin[y] = last < 0 ? 0 : first;
    rowEnd[y] = last < 0 ? 0 : last + 1;
  }
}

void ClearSurface(const SurfaceView& surface, Color color) {
  const uint32_t word = PackRgba(color);
  if (surface.pitch == surface.width * 4) {
    std::fill_n(surface.Row(0), static_cast<size_t>(surface.width) * surface.height, word);
    return;
  }
  for (int y = 0; y < surface.height; ++y) std::fill_n(surface.Row(y), surface.width, word);
}

void BlendSolid(const SurfaceView& surface, const PixelRect& area, Color color) {
  if (color.a == 0) return;
  PixelRect r = area.Intersect({0, 0, surface.width, surface.height});
  if (r.Empty()) return;
  const uint32_t p = PackPremultiplied(color);
  for (int y = r.y; y < r.Bottom(); ++y) BlendConstantSpan(surface.Row(y) + r.x, p, color.a, r.w);
}

void BlitTexture(const SurfaceView& surface, const RasterCache& texture, const PixelRect& source,
                 const PixelRect& target, const PixelRect& clip, Color tint) {
  if (tint.a == 0 || source.Empty() || target.Empty()) return;
  PixelRect src = source.Intersect({0, 0, texture.width, texture.height});
  if (src != source) return;  // the front end only passes rectangles inside the texture
  PixelRect visible = target.Intersect(clip).Intersect({0, 0, surface.width, surface.height});
  if (visible.Empty()) return;
  const TintFactors factors = MakeTint(tint);

  if (src.w == target.w && src.h == target.h) {
    const int dx = src.x - target.x, dy = src.y - target.y;
    for (int y = visible.y; y < visible.Bottom(); ++y) {
      const int sy = y + dy;
      int begin = std::max(visible.x, texture.rowBegin[sy] - dx);
      int end = std::min(visible.Right(), texture.rowEnd[sy] - dx);
      if (begin >= end) continue;
      const uint32_t* row = texture.premultiplied.data() + static_cast<size_t>(sy) * texture.width;
      BlendSpan(surface.Row(y) + begin, row + begin + dx, end - begin, factors);
    }
    return;
  }

  // Nearest-neighbour scaling: sample the source pixel under each target
  // pixel's centre.
  std::vector<int> columns(visible.w);
  for (int x = 0; x < visible.w; ++x) {
    int64_t numerator = (int64_t{visible.x + x - target.x} * 2 + 1) * src.w;
    columns[x] = src.x + static_cast<int>(std::min<int64_t>(numerator / (2 * target.w), src.w - 1));
  }
  std::vector<uint32_t> line(visible.w);
  for (int y = visible.y; y < visible.Bottom(); ++y) {
    int64_t numerator = (int64_t{y - target.y} * 2 + 1) * src.h;
    int sy = src.y + static_cast<int>(std::min<int64_t>(numerator / (2 * target.h), src.h - 1));
    if (texture.rowBegin[sy] == texture.rowEnd[sy]) continue;
    const uint32_t* row = texture.premultiplied.data() + static_cast<size_t>(sy) * texture.width;
    for (int x = 0; x < visible.w; ++x) line[x] = row[columns[x]];
    BlendSpan(surface.Row(y) + visible.x, line.data(), visible.w, factors);
  }
}

}  // namespace engine::detail
