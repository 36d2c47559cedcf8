#pragma once
// What a renderer back end draws: output-pixel primitives that the Renderer
// front end has already transformed from canvas coordinates.

#include <memory>
#include <optional>
#include <vector>

#include "engine/image/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/Types.h"

namespace engine::detail {

// Lets textures release the copy a back end made of them while the back end
// lives; it expires with the back end.
struct BackendToken {
  virtual ~BackendToken() = default;
  virtual void DestroyNative(void* handle) = 0;
};

struct Vertex {
  float x = 0, y = 0;  // output pixels
  Color color;
  float u = 0, v = 0;  // normalised texture coordinates
  bool operator==(const Vertex&) const = default;
};

// One texture copy of a run (see Backend::CopyRun).
struct CopyQuad {
  PixelRect source;
  Rect area;
  Color tint;
};

class Backend {
 public:
  virtual ~Backend() = default;

  virtual int outputWidth() const = 0;
  virtual int outputHeight() const = 0;
  // Re-reads the output size (a window may have been resized).
  virtual void RefreshOutputSize() {}

  // Sets every output pixel, ignoring the clip.
  virtual void Clear(Color color) = 0;
  // Whether the output still holds the last frame's pixels when the next
  // starts, so a frame may repaint only what changed.
  virtual bool KeepsPixels() const { return false; }
  // Sets the pixels of one output rectangle, ignoring the clip; only called
  // on a back end that keeps its pixels.
  virtual void ClearArea(const PixelRect& /*area*/, Color /*color*/) {}
  // Alpha-blended solid rectangle.
  virtual void FillRect(const Rect& area, Color color) = 0;
  // Whether an opaque FillRect sets exactly the pixels of its snapped
  // rectangle under the clip, whatever they held, so what is drawn there
  // before it need not be drawn at all.
  virtual bool OpaqueFillsReplace() const { return false; }
  // Axis-aligned, alpha-blended texture copy with colour modulation.
  virtual void Copy(const Texture& texture, const PixelRect& source, const Rect& area,
                    Color tint) = 0;
  // Copies of one texture drawn in order, as Copy draws each.
  virtual void CopyRun(const Texture& texture, const std::vector<CopyQuad>& quads) {
    for (const CopyQuad& q : quads) Copy(texture, q.source, q.area, q.tint);
  }
  // Triangles; texture may be null for solid geometry.
  virtual void Geometry(const Texture* texture, const std::vector<Vertex>& vertices,
                        const std::vector<int>& indices) = 0;
  virtual void SetClip(const std::optional<PixelRect>& clip) = 0;
  virtual RgbaImage ReadPixels(const PixelRect& region) = 0;
  virtual void Present() = 0;
};

}  // namespace engine::detail
