#include "engine/render/detail/Raster.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#elif defined(__SSE2__)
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

// dst = src + dst * (255 - src.a) / 255 for four premultiplied pixels. Exact
// for a transparent source (dst comes back unchanged), so spans are blended
// without per-pixel branches.
inline __m128i BlendOver(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255);
  __m128i a = _mm_srli_epi32(s, 24);
  a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
  __m128i alo = _mm_unpacklo_epi32(a, a), ahi = _mm_unpackhi_epi32(a, a);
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

#if defined(__x86_64__) || defined(__i386__)
#define GAME_RASTER_AVX2 1
__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i x) {
  x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

__attribute__((target("avx2"))) inline __m256i BlendOver8(__m256i s, __m256i d) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i full = _mm256_set1_epi16(255);
  __m256i a = _mm256_srli_epi32(s, 24);
  a = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
  __m256i alo = _mm256_unpacklo_epi32(a, a), ahi = _mm256_unpackhi_epi32(a, a);
  __m256i dlo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_sub_epi16(full, alo));
  __m256i dhi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_sub_epi16(full, ahi));
  return _mm256_adds_epu8(s, _mm256_packus_epi16(Div255x16(dlo), Div255x16(dhi)));
}

// Eight source pixels over eight destination pixels. Blocks that are wholly
// transparent give the destination and wholly opaque ones the source, exactly
// what the blend would, without its arithmetic.
__attribute__((target("avx2"))) inline __m256i Over8(__m256i s, __m256i d) {
  const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  const __m256i alpha = _mm256_and_si256(s, alphaBits);
  if (_mm256_testz_si256(alpha, alpha)) return d;
  if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaBits)) == -1) return s;
  return BlendOver8(s, d);
}

// Eight premultiplied pixels multiplied channel by channel by `factors16`
// (the four tint factors twice, as 16-bit lanes).
__attribute__((target("avx2"))) inline __m256i Tint8(__m256i s, __m256i factors16) {
  const __m256i zero = _mm256_setzero_si256();
  __m256i lo = Div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), factors16));
  __m256i hi = Div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), factors16));
  return _mm256_packus_epi16(lo, hi);
}

// 1:1 blend, eight pixels at a time, the last few through a mask; tinted
// first unless the tint is the identity.
__attribute__((target("avx2"))) int BlendSpanAvx2(uint32_t* dst, const uint32_t* src, int count,
                                                  const TintFactors& tint) {
  const bool tinted = !tint.identity;
  const __m256i factors = _mm256_setr_epi16(
      tint.m[0], tint.m[1], tint.m[2], tint.m[3], tint.m[0], tint.m[1], tint.m[2], tint.m[3],
      tint.m[0], tint.m[1], tint.m[2], tint.m[3], tint.m[0], tint.m[1], tint.m[2], tint.m[3]);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    if (tinted) s = Tint8(s, factors);
    __m256i* out = reinterpret_cast<__m256i*>(dst + i);
    _mm256_storeu_si256(out, Over8(s, _mm256_loadu_si256(out)));
  }
  if (i < count) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - i), lanes);
    const int* in = reinterpret_cast<const int*>(src + i);
    int* out = reinterpret_cast<int*>(dst + i);
    // Masked-off lanes load as 0, a transparent source (also when tinted),
    // and are not stored.
    __m256i s = _mm256_maskload_epi32(in, mask);
    if (tinted) s = Tint8(s, factors);
    _mm256_maskstore_epi32(out, mask, Over8(s, _mm256_maskload_epi32(out, mask)));
    i = count;
  }
  return i;
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

// Blends `count` premultiplied source pixels onto dst, 1:1.
void BlendSpan(uint32_t* dst, const uint32_t* src, int count, const TintFactors& tint) {
  int i = 0;
#if defined(GAME_RASTER_AVX2)
  if (HasAvx2()) i = BlendSpanAvx2(dst, src, count, tint);
#endif
  if (tint.identity) {
#if defined(__SSE2__)
    for (; i + 4 <= count; i += 4) {
      __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
      __m128i* out = reinterpret_cast<__m128i*>(dst + i);
      _mm_storeu_si128(out, BlendOver(s, _mm_loadu_si128(out)));
    }
#endif
    for (; i < count; ++i) BlendPixel(dst + i, src[i]);
    return;
  }
#if defined(__SSE2__)
  const __m128i factors = _mm_setr_epi16(tint.m[0], tint.m[1], tint.m[2], tint.m[3], tint.m[0],
                                         tint.m[1], tint.m[2], tint.m[3]);
  for (; i + 4 <= count; i += 4) {
    __m128i s = TintX4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), factors);
    __m128i* out = reinterpret_cast<__m128i*>(dst + i);
    _mm_storeu_si128(out, BlendOver(s, _mm_loadu_si128(out)));
  }
#endif
  for (; i < count; ++i) BlendPixel(dst + i, ApplyTint(src[i], tint));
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

// Sets `count` words; on x86 the string store runs at memset speed.
void FillWords(uint32_t* dst, size_t count, uint32_t word) {
#if defined(__x86_64__)
  asm volatile("rep stosl" : "+D"(dst), "+c"(count) : "a"(word) : "memory");
#else
  std::fill_n(dst, count, word);
#endif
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
  segments.clear();
  rowFirstSegment.assign(height + 1, 0);
  opaque = true;
  for (int y = 0; y < height; ++y) {
    rowFirstSegment[y] = static_cast<int>(segments.size());
    const uint8_t* in = image.Row(y);
    uint32_t* out = premultiplied.data() + static_cast<size_t>(y) * width;
    int open = -1, lastVisible = -1;
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = in + x * 4;
      if (p[3] != 255) opaque = false;
      if (p[3] == 0) continue;
      out[x] = PackPremultiplied({p[0], p[1], p[2], p[3]});
      if (open >= 0 && x - lastVisible > kSegmentGap) {
        segments.push_back({open, lastVisible + 1});
        open = -1;
      }
      if (open < 0) open = x;
      lastVisible = x;
    }
    if (open >= 0) segments.push_back({open, lastVisible + 1});
  }
  rowFirstSegment[height] = static_cast<int>(segments.size());
}

void ClearSurface(const SurfaceView& surface, Color color) {
  const uint32_t word = PackRgba(color);
  if (surface.pitch == surface.width * 4) {
    FillWords(surface.Row(0), static_cast<size_t>(surface.width) * surface.height, word);
    return;
  }
  for (int y = 0; y < surface.height; ++y) FillWords(surface.Row(y), surface.width, word);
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
      const uint32_t* row = texture.premultiplied.data() + static_cast<size_t>(sy) * texture.width;
      uint32_t* out = surface.Row(y);
      for (int k = texture.rowFirstSegment[sy]; k < texture.rowFirstSegment[sy + 1]; ++k) {
        const RasterSegment& segment = texture.segments[k];
        int begin = std::max(visible.x, segment.begin - dx);
        int end = std::min(visible.Right(), segment.end - dx);
        if (begin < end) BlendSpan(out + begin, row + begin + dx, end - begin, factors);
      }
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
    if (texture.rowFirstSegment[sy] == texture.rowFirstSegment[sy + 1]) continue;
    const uint32_t* row = texture.premultiplied.data() + static_cast<size_t>(sy) * texture.width;
    for (int x = 0; x < visible.w; ++x) line[x] = row[columns[x]];
    BlendSpan(surface.Row(y) + visible.x, line.data(), visible.w, factors);
  }
}

}  // namespace engine::detail
