/*
 * Renders into an offscreen surface by two routes that share its memory: direct pixel routines for
 * clears, fills and copies, and an SDL software renderer for triangles. SDL may queue its drawing,
 * so Geometry raises sdlPending_ and the direct routes call Sync before they touch pixels, which
 * keeps the drawing order. The clip is held twice, in clip_ for the direct routes and in the
 * renderer for triangles.
 */
#include "engine/render/detail/SoftwareBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/detail/Raster.h"
#include "engine/render/detail/SdlCommon.h"

namespace engine::detail {

namespace {

SurfaceView View(SDL_Surface* s) {
  return {static_cast<uint8_t*>(s->pixels), s->w, s->h, s->pitch};
}

}  // namespace

std::unique_ptr<SoftwareBackend> SoftwareBackend::Create(int width, int height,
                                                         std::string* error) {
  std::unique_ptr<SoftwareBackend> backend(new SoftwareBackend());
  backend->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  // Returning null here or below destroys the half-built backend, whose destructor releases only
  // what was made.
  if (!backend->surface_) {
    if (error) *error = std::string("cannot create the offscreen surface: ") + SDL_GetError();
    return nullptr;
  }
  backend->renderer_ = SDL_CreateSoftwareRenderer(backend->surface_);
  if (!backend->renderer_) {
    if (error) *error = std::string("cannot create the software renderer: ") + SDL_GetError();
    return nullptr;
  }
  backend->token_ = std::make_shared<SdlToken>(backend->renderer_);
  return backend;
}

SoftwareBackend::~SoftwareBackend() {
  // Dropping the token first makes the weak links in texture slots expire, so no texture later
  // hands its handle to a destroyed renderer. The renderer goes before the surface it draws on.
  token_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

int SoftwareBackend::outputWidth() const {
  return surface_->w;
}
int SoftwareBackend::outputHeight() const {
  return surface_->h;
}

void SoftwareBackend::Sync() {
  if (!sdlPending_) return;
  SDL_RenderFlush(renderer_);
  sdlPending_ = false;
}

// Limited to the surface even when the clip set reaches beyond it, or when there is none.
PixelRect SoftwareBackend::ClipRect() const {
  PixelRect all{0, 0, surface_->w, surface_->h};
  return clip_ ? clip_->Intersect(all) : all;
}

void SoftwareBackend::Clear(Color color) {
  Sync();
  ClearSurface(View(surface_), color);
}

void SoftwareBackend::ClearArea(const PixelRect& area, Color color) {
  Sync();
  ClearSurfaceArea(View(surface_), area, color);
}

void SoftwareBackend::FillRect(const Rect& area, Color color) {
  Sync();
  BlendSolid(View(surface_), Snap(area).Intersect(ClipRect()), color);
}

void SoftwareBackend::Copy(const Texture& texture, const PixelRect& source, const Rect& area,
                           Color tint) {
  Sync();
  // The target is passed whole, with the clip beside it: cutting the target first would change the
  // scale between source and target.
  BlitTexture(View(surface_), texture.raster(), source, Snap(area), ClipRect(), tint);
}

void SoftwareBackend::Geometry(const Texture* texture, const std::vector<Vertex>& vertices,
                               const std::vector<int>& indices) {
  SdlGeometry(token_, texture, vertices, indices);
  sdlPending_ = true;
}

void SoftwareBackend::SetClip(const std::optional<PixelRect>& clip) {
  Sync();
  clip_ = clip;
  if (clip) {
    SDL_Rect r = ToSdl(*clip);
    SDL_RenderSetClipRect(renderer_, &r);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
}

RgbaImage SoftwareBackend::ReadPixels(const PixelRect& region) {
  Sync();
  // The result covers only the part inside the surface: asking for x -5, width 20 yields 15
  // columns starting at surface x 0.
  PixelRect r = region.Intersect({0, 0, surface_->w, surface_->h});
  RgbaImage image(r.w, r.h);
  for (int y = 0; y < r.h; ++y) {
    const uint8_t* row =
        static_cast<const uint8_t*>(surface_->pixels) + (r.y + y) * surface_->pitch;
    std::memcpy(image.Row(y), row + r.x * 4, static_cast<size_t>(r.w) * 4);
  }
  return image;
}

void SoftwareBackend::Present() {
  Sync();
}

}  // namespace engine::detail
