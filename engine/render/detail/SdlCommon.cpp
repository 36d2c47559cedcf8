/*
 * Turns engine textures, rectangles and triangles into what SDL takes. A texture's slot holds its
 * SDL handle, the pixel version uploaded and a weak link to the token of the renderer that made
 * it. EnsureNativeTexture reuses the handle while all three still match and uploads afresh
 * otherwise.
 */
#include "engine/render/detail/SdlCommon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::detail {

SDL_Texture* EnsureNativeTexture(const std::shared_ptr<SdlToken>& token, const Texture& texture) {
  NativeSlot& slot = texture.native();
  auto owner = slot.owner.lock();
  if (owner == token && slot.handle && slot.version == texture.version()) {
    return static_cast<SDL_Texture*>(slot.handle);
  }
  // The old handle goes back through the token that made it, which may belong to another renderer.
  // If that token is gone the handle is just forgotten, since SDL frees a renderer's textures
  // along with it.
  if (slot.handle && owner) owner->DestroyNative(slot.handle);
  slot = {};
  const RgbaImage& image = texture.image();
  if (image.Empty()) return nullptr;
  SDL_Texture* native = SDL_CreateTexture(token->renderer, SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (!native) {
    Log::Warning("render: cannot create a ", image.width, "x", image.height,
                 " texture: ", SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(native, nullptr, image.pixels.data(), image.width * 4);
  SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
  slot.owner = token;
  slot.handle = native;
  slot.version = texture.version();
  return native;
}

namespace {
int SnapCoordinate(float v) {
  constexpr float kLimit = 1 << 24;
  return static_cast<int>(std::floor(std::clamp(v, -kLimit, kLimit) + 0.5f));
}
}  // namespace

PixelRect Snap(const Rect& r) {
  const int left = SnapCoordinate(r.x);
  const int top = SnapCoordinate(r.y);
  // Size comes from the snapped edges, not from rounding r.w: x 10.4 with w 5.2 spans 10 to 16,
  // six pixels, and a neighbour starting at 15.6 also starts at 16.
  const int right = SnapCoordinate(r.x + r.w);
  const int bottom = SnapCoordinate(r.y + r.h);
  return {left, top, right - left, bottom - top};
}

SDL_Color ToSdl(Color c) {
  return {c.r, c.g, c.b, c.a};
}
SDL_FRect ToSdl(const Rect& r) {
  return {r.x, r.y, r.w, r.h};
}
SDL_Rect ToSdl(const PixelRect& r) {
  return {r.x, r.y, r.w, r.h};
}

void SdlGeometry(const std::shared_ptr<SdlToken>& token, const Texture* texture,
                 const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
  if (vertices.empty()) return;
  SDL_Texture* native = nullptr;
  if (texture) {
    native = EnsureNativeTexture(token, *texture);
    if (!native) return;
  }
  std::vector<SDL_Vertex> converted(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& v = vertices[i];
    converted[i] = {{v.x, v.y}, ToSdl(v.color), {v.u, v.v}};
  }
  SDL_SetRenderDrawBlendMode(token->renderer, SDL_BLENDMODE_BLEND);
  // Without indices SDL takes the vertices in order, three to a triangle.
  SDL_RenderGeometry(token->renderer, native, converted.data(), static_cast<int>(converted.size()),
                     indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

}  // namespace engine::detail
