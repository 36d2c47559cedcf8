#pragma once
// Pixel routines of the software back end, working directly on an RGBA32
// surface through pixman: clear, solid blend, texture blits (1:1 and
// nearest-neighbour scaled). Blending matches SDL's BLEND mode:
// dst = src * a + dst * (1 - a).

#include <cstdint>

#include "engine/render/Types.h"
#include "engine/render/detail/RasterCache.h"

namespace engine::detail {

struct SurfaceView {
  uint8_t* pixels = nullptr;
  int width = 0, height = 0;
  int pitch = 0;  // bytes per row
  uint32_t* Row(int y) const { return reinterpret_cast<uint32_t*>(pixels + y * pitch); }
};

// Packs a colour into the surface's byte order (R, G, B, A in memory).
uint32_t PackRgba(Color c);
// Premultiplies a straight-alpha colour and packs it.
uint32_t PackPremultiplied(Color c);

void ClearSurface(const SurfaceView& surface, Color color);
// Sets the pixels of `area` (clipped to the surface) to `color`.
void ClearSurfaceArea(const SurfaceView& surface, const PixelRect& area, Color color);
void BlendSolid(const SurfaceView& surface, const PixelRect& area, Color color);
// Copies `source` of the texture onto `target` (any size; nearest sampling
// when the sizes differ), clipped to `clip`, modulated by `tint`.
void BlitTexture(const SurfaceView& surface, const RasterCache& texture, const PixelRect& source,
                 const PixelRect& target, const PixelRect& clip, Color tint);

}  // namespace engine::detail
