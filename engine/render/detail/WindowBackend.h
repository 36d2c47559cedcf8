#pragma once
// The windowed back end: an SDL window with the accelerated SDL renderer, or
// SDL's software renderer when no accelerated one can be had.

#include <memory>
#include <optional>
#include <string>

#include "engine/render/detail/Backend.h"

struct SDL_Window;
struct SDL_Renderer;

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
  void FillRect(const Rect& area, Color color) override;
  void Copy(const Texture& texture, const PixelRect& source, const Rect& area, Color tint) override;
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

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::shared_ptr<SdlToken> token_;
  bool videoInitialised_ = false;
  bool accelerated_ = false;
  int outputWidth_ = 0, outputHeight_ = 0;
};

}  // namespace engine::detail
