#pragma once
// The headless back end: an offscreen RGBA32 surface. Clears, solid
// rectangles and axis-aligned texture copies are composited into the
// surface's pixels by pixman; triangles (rotations, radial fills, slanted
// lines) go through SDL's software renderer on the same surface.

#include <memory>
#include <optional>
#include <string>

#include "engine/render/detail/Backend.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine::detail {

struct SdlToken;

class SoftwareBackend : public Backend {
 public:
  static std::unique_ptr<SoftwareBackend> Create(int width, int height, std::string* error);
  ~SoftwareBackend() override;

  int outputWidth() const override;
  int outputHeight() const override;
  void Clear(Color color) override;
  bool KeepsPixels() const override { return true; }
  void ClearArea(const PixelRect& area, Color color) override;
  void FillRect(const Rect& area, Color color) override;
  bool OpaqueFillsReplace() const override { return true; }
  void Copy(const Texture& texture, const PixelRect& source, const Rect& area, Color tint) override;
  void Geometry(const Texture* texture, const std::vector<Vertex>& vertices,
                const std::vector<int>& indices) override;
  void SetClip(const std::optional<PixelRect>& clip) override;
  RgbaImage ReadPixels(const PixelRect& region) override;
  void Present() override;

 private:
  SoftwareBackend() = default;
  // Waits for SDL's queued drawing before touching the pixels directly.
  void Sync();
  PixelRect ClipRect() const;

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::shared_ptr<SdlToken> token_;
  std::optional<PixelRect> clip_;
  bool sdlPending_ = false;
};

}  // namespace engine::detail
