#pragma once
// Helpers shared by the SDL-based back ends.

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/detail/Backend.h"

namespace engine::detail {

struct SdlToken : BackendToken {
  explicit SdlToken(SDL_Renderer* r) : renderer(r) {}
  void DestroyNative(void* handle) override {
    SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
  }
  SDL_Renderer* renderer;
};

// The renderer's copy of the texture, created or refreshed as needed; null
// (logged once per texture version) when SDL refuses it.
SDL_Texture* EnsureNativeTexture(const std::shared_ptr<SdlToken>& token, const Texture& texture);

SDL_Color ToSdl(Color c);
SDL_FRect ToSdl(const Rect& r);
SDL_Rect ToSdl(const PixelRect& r);
// A rectangle of output coordinates on whole pixels. Each edge rounds to the
// nearest pixel (half up, also below zero), so adjacent rectangles (the nine
// parts of a sliced image) neither overlap nor leave gaps, and a rectangle of
// whole-pixel size keeps that size wherever it lies. Coordinates far outside
// any surface are clamped first so the rounding stays in range.
PixelRect Snap(const Rect& r);

// Draws triangles through SDL_RenderGeometry.
void SdlGeometry(const std::shared_ptr<SdlToken>& token, const Texture* texture,
                 const std::vector<Vertex>& vertices, const std::vector<int>& indices);

}  // namespace engine::detail
