/*
 * Draws frames through an SDL renderer into a canvas texture of the output's size, or straight
 * onto the window when no canvas can be had. Between presents the canvas stays the render target;
 * Present points the renderer at the window, copies the canvas over, shows it and points back.
 * RefreshOutputSize measures the output and has MakeCanvas replace a canvas of the wrong size,
 * which loses the kept pixels until the next Present. Texture draws get their SDL handle from
 * EnsureNativeTexture through the shared token.
 */
#include "engine/render/detail/WindowBackend.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/detail/SdlCommon.h"

namespace engine::detail {

std::unique_ptr<WindowBackend> WindowBackend::Create(const WindowSettings& settings,
                                                     std::string* error) {
  std::unique_ptr<WindowBackend> backend(new WindowBackend());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("no display available: ") + SDL_GetError();
    return nullptr;
  }
  // Set only after SDL's video start succeeds, so the destructor undoes just a start that
  // happened, also when a later step here fails.
  backend->videoInitialised_ = true;
  Uint32 flags = SDL_WINDOW_SHOWN | (settings.resizable ? SDL_WINDOW_RESIZABLE : 0);
  backend->window_ =
      SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       settings.width, settings.height, flags);
  if (!backend->window_) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  Uint32 rendererFlags =
      SDL_RENDERER_ACCELERATED | (settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, rendererFlags);
  // Taken before the fallback below, so it stays false with the software renderer; CopyRun chooses
  // its route by it.
  backend->accelerated_ = backend->renderer_ != nullptr;
  if (!backend->renderer_) {
    Log::Warning("render: no accelerated renderer (", SDL_GetError(),
                 "); using the software renderer");
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!backend->renderer_) {
    if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(backend->renderer_, SDL_BLENDMODE_BLEND);
  backend->token_ = std::make_shared<SdlToken>(backend->renderer_);
  // Comes last because it needs the window and renderer; it also makes the first canvas.
  backend->RefreshOutputSize();
  return backend;
}

void WindowBackend::MakeCanvas() {
  // The size fields count only while canvas_ is set, so after a failed attempt the next refresh
  // tries again.
  if (canvas_ && canvasWidth_ == outputWidth_ && canvasHeight_ == outputHeight_) return;
  if (canvas_) {
    // The old canvas may be the current target, so the renderer returns to the window before the
    // texture is destroyed.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
  }
  if (!SDL_RenderTargetSupported(renderer_) || outputWidth_ <= 0 || outputHeight_ <= 0) return;
  canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                              outputWidth_, outputHeight_);
  // Either failure leaves canvas_ null, which the other methods read as drawing directly onto the
  // window.
  if (!canvas_ || SDL_SetRenderTarget(renderer_, canvas_) != 0) {
    Log::Warning("render: frames draw straight onto the window (", SDL_GetError(), ")");
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
    return;
  }
  // Present's copy then replaces the window's pixels, alpha included, instead of mixing with what
  // was there.
  SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
  canvasKept_ = false;  // nothing drawn in it yet
  canvasWidth_ = outputWidth_;
  canvasHeight_ = outputHeight_;
}

WindowBackend::~WindowBackend() {
  // The token goes first so texture slots see their owner as gone and leave their handles to SDL,
  // which frees them with the renderer. The rest follows in reverse order of creation, and the
  // checks cover a Create that stopped halfway.
  token_.reset();
  if (canvas_) SDL_DestroyTexture(canvas_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowBackend::RefreshOutputSize() {
  int w = 0, h = 0;
  // While frames draw into the canvas texture the renderer reports its size:
  // the window's own size in pixels is asked instead.
  if (canvas_) {
    SDL_GetWindowSizeInPixels(window_, &w, &h);
  } else if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
    w = h = 0;
  }
  // A failed query or a zero size keeps the last good size, so the output never shrinks to
  // nothing.
  if (w > 0 && h > 0) {
    outputWidth_ = w;
    outputHeight_ = h;
  }
  MakeCanvas();
}

void WindowBackend::WindowSize(int* width, int* height) const {
  SDL_GetWindowSize(window_, width, height);
}

void WindowBackend::Clear(Color color) {
  // The clip is lifted and not put back, here and in ClearArea; later draws that need one must
  // have it set again.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderClear(renderer_);
}

void WindowBackend::ClearArea(const PixelRect& area, Color color) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Without blending the colour's alpha is written as it is, so a transparent colour erases.
  // FillRect and SdlGeometry choose blending again for themselves.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  const SDL_Rect r = ToSdl(area);
  SDL_RenderFillRect(renderer_, &r);
}

void WindowBackend::FillRect(const Rect& area, Color color) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_FRect r = ToSdl(area);
  SDL_RenderFillRectF(renderer_, &r);
}

void WindowBackend::Copy(const Texture& texture, const PixelRect& source, const Rect& area,
                         Color tint) {
  SDL_Texture* native = EnsureNativeTexture(token_, texture);
  if (!native) return;
  // SDL keeps the modulation on the texture between draws, so each copy sets both parts, even for
  // a white tint.
  SDL_SetTextureColorMod(native, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(native, tint.a);
  // Whole-pixel edges: float rectangles leave seams between the parts of a
  // sliced image when the canvas is scaled.
  const PixelRect snapped = Snap(area);
  if (snapped.Empty()) return;
  SDL_Rect src = ToSdl(source);
  SDL_Rect dst = ToSdl(snapped);
  SDL_RenderCopy(renderer_, native, &src, &dst);
}

// Batches the run into one call by giving each quad four vertices with its tint and two triangles.
// Quads share one texture and are appended in list order, so later ones still land on top.
void WindowBackend::CopyRun(const Texture& texture, const std::vector<CopyQuad>& quads) {
  if (!accelerated_ || quads.size() < 2) {
    Backend::CopyRun(texture, quads);
    return;
  }
  SDL_Texture* native = EnsureNativeTexture(token_, texture);
  if (!native) return;
  const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  vertices.reserve(quads.size() * 4);
  indices.reserve(quads.size() * 6);
  for (const CopyQuad& q : quads) {
    const PixelRect d = Snap(q.area);
    // A quad that snaps to nothing adds no vertices; since first is read from the vertex count,
    // the indices of later quads stay right.
    if (d.Empty()) continue;
    const SDL_Color c = ToSdl(q.tint);
    const float l = float(d.x), t = float(d.y), r = float(d.Right()), b = float(d.Bottom());
    // Texture coordinates are fractions of the full texture: a source at x 32, 32 wide, in a
    // texture 128 wide runs from 0.25 to 0.5.
    const float u0 = q.source.x / tw, v0 = q.source.y / th;
    const float u1 = q.source.Right() / tw, v1 = q.source.Bottom() / th;
    const int first = static_cast<int>(vertices.size());
    vertices.push_back({{l, t}, c, {u0, v0}});
    vertices.push_back({{r, t}, c, {u1, v0}});
    vertices.push_back({{r, b}, c, {u1, v1}});
    vertices.push_back({{l, b}, c, {u0, v1}});
    // Two triangles share the diagonal from top left to bottom right; for the second quad first is
    // 4, giving 4 5 6 and 4 6 7.
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(first + i);
  }
  if (vertices.empty()) return;
  // The tints travel in the vertices, so the modulation a previous Copy left on the texture is set
  // back to neutral.
  SDL_SetTextureColorMod(native, 255, 255, 255);
  SDL_SetTextureAlphaMod(native, 255);
  SDL_RenderGeometry(renderer_, native, vertices.data(), static_cast<int>(vertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
}

void WindowBackend::Geometry(const Texture* texture, const std::vector<Vertex>& vertices,
                             const std::vector<int>& indices) {
  if (texture) {
    // The handle is fetched here only to reset its modulation; SdlGeometry asks again, normally
    // finds the slot current, and draws nothing if there is no handle.
    if (SDL_Texture* native = EnsureNativeTexture(token_, *texture)) {
      SDL_SetTextureColorMod(native, 255, 255, 255);
      SDL_SetTextureAlphaMod(native, 255);
    }
  }
  SdlGeometry(token_, texture, vertices, indices);
}

void WindowBackend::SetClip(const std::optional<PixelRect>& clip) {
  if (clip) {
    SDL_Rect r = ToSdl(*clip);
    SDL_RenderSetClipRect(renderer_, &r);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
}

RgbaImage WindowBackend::ReadPixels(const PixelRect& region) {
  PixelRect r = region.Intersect({0, 0, outputWidth_, outputHeight_});
  RgbaImage image(r.w, r.h);
  if (image.Empty()) return image;
  SDL_Rect rect = ToSdl(r);
  // SDL reads from the current target, which is the canvas when there is one, so the frame can be
  // read before or after Present. On failure the image is still returned at the clipped size.
  if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                           r.w * 4) != 0) {
    Log::Warning("render: cannot read the window's pixels: ", SDL_GetError());
  }
  return image;
}

void WindowBackend::Present() {
  if (canvas_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    // A clip left by the frame must not cut the copy to the window.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_);
  if (canvas_) {
    // The next frame draws into the canvas on top of this one's pixels; setting canvasKept_ lets
    // KeepsPixels report that they are still there.
    SDL_SetRenderTarget(renderer_, canvas_);
    canvasKept_ = true;
  }
}

}  // namespace engine::detail
