#pragma once
// The windowed back end: an SDL window with the accelerated SDL renderer, or
// SDL's software renderer when no accelerated one can be had.

#include <memory>
#include <optional>
#include <string>

#include "engine/render/detail/Backend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine::detail {

struct SdlToken;

struct WindowSettings {
  std::string title;
  int width = 540, height = 960;
  bool resizable = true;
  bool vsync = true;
};

class WindowBackend : public Backend {
 public:
  // Null with `error` set when there is no display or SDL refuses a window.
  static std::unique_ptr<WindowBackend> Create(const WindowSettings& settings, std::string* error);
  ~WindowBackend() override;

  int outputWidth() const override { return outputWidth_; }
  int outputHeight() const override { return outputHeight_; }
  void RefreshOutputSize() override;
  void Clear(Color color) override;
  bool KeepsPixels() const override { return canvas_ && canvasKept_; }
  void ClearArea(const PixelRect& area, Color color) override;
  void FillRect(const Rect& area, Color color) override;
  void Copy(const Texture& texture, const PixelRect& source, const Rect& area, Color tint) override;
  // Accelerated: one geometry call for the run. SDL's software renderer
  // blits rectangles fastest, so there each copy stays a copy.
  void CopyRun(const Texture& texture, const std::vector<CopyQuad>& quads) override;
  void Geometry(const Texture* texture, const std::vector<Vertex>& vertices,
                const std::vector<int>& indices) override;
  void SetClip(const std::optional<PixelRect>& clip) override;
  RgbaImage ReadPixels(const PixelRect& region) override;
  void Present() override;

  // Window size in SDL's window coordinates (pointer events use these).
  void WindowSize(int* width, int* height) const;
  bool accelerated() const { return accelerated_; }

 private:
  WindowBackend() = default;
  // (Re)makes the texture frames are drawn into, of the output's size; the
  // window then shows it on each present, and it keeps its pixels between
  // frames. Without target textures frames draw onto the window itself.
  void MakeCanvas();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::shared_ptr<SdlToken> token_;
  bool videoInitialised_ = false;
  bool accelerated_ = false;
  int outputWidth_ = 0, outputHeight_ = 0;
  SDL_Texture* canvas_ = nullptr;
  int canvasWidth_ = 0, canvasHeight_ = 0;
  bool canvasKept_ = false;  // the canvas holds the last frame presented
};

}  // namespace engine::detail
