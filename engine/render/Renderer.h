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
//
// A frame's draw calls are recorded and played to the back end when the
// frame ends (or when its pixels are read). A frame that records exactly
// what the last shown frame recorded is not drawn or presented again: the
// output still shows it. Invalidate() forces the next frame out (a window
// uncovered by another). On an output that keeps its pixels, a frame that
// differs from the shown one in a part of the output repaints only that
// part: every call that reaches it is played again, clipped to it, so the
// pixels are those a whole redraw gives. Runs of copies from one texture
// reach the back end as one call; a call whose pixels later opaque solid
// rectangles all set again (the clear under a full-screen background) is
// left out on a back end where those replace what they cover.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/render/CanvasTransform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/Types.h"
#include "engine/render/detail/Backend.h"

namespace engine {

namespace detail {
class Backend;
class WindowBackend;
}  // namespace detail

// How far a drawing may move left and right and land on the same pixels.
struct SideSlack {
  float left = 0, right = 0;
};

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
  // Ends the frame; a window shows it. False when the frame was the same as
  // the one shown, which then stays (nothing was drawn).
  bool EndFrame();
  // The next frame is drawn and shown even when it has not changed.
  void Invalidate() { redraw_ = true; }
  // Whether a frame recording what the shown one recorded would still have
  // to be drawn: nothing shown yet, invalidated, or the output resized.
  // Re-reads the output size as a frame's start does.
  bool NeedsFrame();
  // Counts a frame left out by a caller that knows it is the shown one.
  void SkipUnchangedFrame() { ++framesUnchanged_; }
  // Frames drawn and frames left out because nothing had changed.
  long long framesDrawn() const { return framesDrawn_; }
  long long framesUnchanged() const { return framesUnchanged_; }
  // Of the frames drawn, those that repainted only parts of the output, and
  // how many output pixels the last one repainted.
  long long framesRepainted() const { return framesRepainted_; }
  long long lastRepaintedPixels() const { return lastRepaintedPixels_; }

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

  // Measures the calls recorded between the two: how far, in output pixels,
  // everything they drew could move left and how far right and still record
  // the same calls, so land on the same pixels. Fills and copies land on
  // whole pixels, so each of their vertical edges may move short of where
  // its rounding flips, less a margin for the float error of laying a node
  // out anew; a triangle or a clip rectangle may not move at all. Infinite
  // when nothing was drawn.
  void BeginSideSlack();
  SideSlack EndSideSlack();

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
  // One recorded draw call, in output pixels.
  struct Command {
    enum class Kind : uint8_t { Clear, Fill, Copy, Geometry, Clip, NoClip };
    Kind kind = Kind::Clear;
    Color color;  // clear and fill colour, copy tint
    Rect area;
    PixelRect source;  // copy source, clip rectangle
    // Kept until the frame is drawn; the version (unique across textures)
    // is what is compared.
    std::shared_ptr<const Texture> texture;
    uint64_t textureVersion = 0;
    // The texture drawn: valid while `texture` holds it, or (a texture not
    // shared) only until the command is played, which then happens at once.
    const Texture* unowned = nullptr;
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;
    bool SameAs(const Command& other) const;
  };
  struct FrameRecord {
    int outputWidth = 0, outputHeight = 0;
    std::vector<Command> commands;
    std::vector<detail::Vertex> vertices;
    std::vector<int> indices;
    void Clear();
    bool SameAs(const FrameRecord& other) const;
  };

  Renderer() = default;
  void UpdateTransform();
  void DrawMesh(const Texture& texture, const struct SpriteMesh& mesh, Color tint);
  void Record(Command command);
  // A texture copy; a texture not held by a shared pointer cannot be kept,
  // so the frame is drawn up to it at once.
  void RecordCopy(const Texture& texture, const PixelRect& source, const Rect& area, Color tint);
  void RecordGeometry(const Texture* texture, const std::vector<detail::Vertex>& vertices);
  // Plays the recorded commands not yet played to the back end.
  void PlayRecorded();
  // Plays commands [first, end) of the frame; copies of one texture in a row
  // go to the back end as one run. With `repaint`, only what reaches that
  // output rectangle is played, clipped to it, and a clear sets only it.
  void Play(std::size_t first, std::size_t end, const std::optional<PixelRect>& repaint);
  // The output rectangles this frame's commands draw differently from the
  // shown frame's; nullopt when the whole output is to be drawn again.
  std::optional<std::vector<PixelRect>> ChangedArea() const;
  // Plays the frame once into each area.
  void Repaint(const std::vector<PixelRect>& areas);
  // Marks in overdrawn_ the frame's commands whose every pixel a later
  // opaque solid rectangle sets again: playing them changes nothing.
  void MarkOverdrawn();
  struct FrameClips;
  // The output pixels a command can touch under `clip`.
  PixelRect Reach(const FrameRecord& frame, const Command& c,
                  const std::optional<PixelRect>& clip) const;
  static bool SameDrawing(const FrameRecord& a, const Command& x, const FrameRecord& b,
                          const Command& y);

  std::unique_ptr<detail::Backend> backend_;
  detail::WindowBackend* window_ = nullptr;  // the back end, when windowed
  bool headless_ = true;
  Color barColor_;
  CanvasTransform transform_;
  float windowToOutputX_ = 1, windowToOutputY_ = 1;

  FrameRecord frame_;  // being recorded
  FrameRecord shown_;  // what the output shows
  std::size_t played_ = 0;
  // While the recorded frame is played whole at its end: which commands
  // need not be (empty otherwise).
  std::vector<bool> overdrawn_;
  bool redraw_ = true;
  long long framesDrawn_ = 0, framesUnchanged_ = 0, framesRepainted_ = 0;
  long long lastRepaintedPixels_ = 0;
  // While measured: the side slack of the calls recorded so far.
  std::optional<SideSlack> sideSlack_;
  void MeasureSideSlack(const Rect& outputArea);
};

}  // namespace engine
