#pragma once
// The renderer: draw calls in reference-canvas coordinates, letterboxed onto a
// window or an offscreen surface.
//
// Windowed: an SDL window (default 540x960, resizable) with the accelerated
// SDL renderer, or SDL's software renderer when none is accelerated.
// Headless: an offscreen RGBA surface (default 1080x1920) drawn by the same
// front end, so tests and screenshots get real pixels.
//
// Several renderers may exist in one process, one after another or at once.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/render/CanvasTransform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/Types.h"

namespace engine {

namespace detail {
class Backend;
class WindowBackend;
}  // namespace detail

struct RendererOptions {
  bool headless = true;
  // Window size (windowed) in window coordinates.
  int windowWidth = 540;
  int windowHeight = 960;
  bool resizable = true;
  bool vsync = true;
  std::string title = "Game";
  // The reference canvas every draw call is given in.
  int canvasWidth = kCanvasWidth;
  int canvasHeight = kCanvasHeight;
  // Offscreen surface size (headless); 0: the canvas size.
  int surfaceWidth = 0;
  int surfaceHeight = 0;
  // Colour of the bars around a letterboxed canvas.
  Color barColor = Color::Black();
};

class Renderer {
 public:
  // Null with `error` set (one line, e.g. "no display available: ...") when
  // the window or the surface cannot be made. Never aborts.
  static std::unique_ptr<Renderer> Create(const RendererOptions& options,
                                          std::string* error = nullptr);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  bool headless() const { return headless_; }

  // Starts a frame: bars in the bar colour, the canvas in `clear`.
  void BeginFrame(Color clear);
  // Ends the frame; a window shows it.
  void EndFrame();

  // --- Drawing, canvas coordinates ---
  void FillRect(const Rect& rect, Color color);
  void DrawRectOutline(const Rect& rect, Color color, float thickness = 2);
  void DrawLine(Vector2 from, Vector2 to, Color color, float thickness = 2);
  // The whole texture stretched over `rect`.
  void DrawTexture(const Texture& texture, const Rect& rect, Color tint = Color::White());
  // A texture drawn at its own size, top-left corner at `position`: the
  // path cached text labels take.
  void DrawTextureAt(const Texture& texture, Vector2 position, Color tint = Color::White());
  void DrawSprite(const Sprite& sprite, const Rect& rect, const SpriteStyle& style = {});
  // Restricts drawing to a canvas rectangle (scroll views); nullopt lifts it.
  void SetClipRect(const std::optional<Rect>& rect);

  // --- Output ---
  // Output pixels (surface or window), optionally a region of them. With a
  // window, read before EndFrame (a presented frame is gone).
  RgbaImage ReadPixels();
  RgbaImage ReadPixels(const PixelRect& outputRegion);
  // The canvas part of the output, without the bars.
  RgbaImage ReadCanvasPixels();
  bool SavePng(const std::string& path);

  // --- Window and letterbox ---
  // Call on a window resize; the renderer also re-reads the size each frame.
  void OnWindowResized();
  const CanvasTransform& transform() const { return transform_; }
  // Pointer positions: window coordinates <-> canvas coordinates.
  Vector2 WindowToCanvas(Vector2 windowPoint) const;
  Vector2 CanvasToWindow(Vector2 canvasPoint) const;

 private:
  Renderer() = default;
  void UpdateTransform();
  void DrawMesh(const Texture& texture, const struct SpriteMesh& mesh, Color tint);

  std::unique_ptr<detail::Backend> backend_;
  detail::WindowBackend* window_ = nullptr;  // the back end, when windowed
  bool headless_ = true;
  Color barColor_;
  CanvasTransform transform_;
  float windowToOutputX_ = 1, windowToOutputY_ = 1;
};

}  // namespace engine
