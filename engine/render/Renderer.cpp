/*
 * Turns drawing calls in canvas coordinates into commands in output pixels, and settles at the
 * frame's end how much of them reaches the back end. A call passes through transform_, is rounded
 * where it lands on whole pixels, and is appended by Record to frame_. EndFrame compares frame_
 * with shown_, then skips, repaints in part or plays the whole, and swaps the two. played_ counts
 * the commands already sent, so pixel reads and textures without a shared owner can push out the
 * beginning of a frame early. BeginFrame comes before the drawing calls, because it refreshes the
 * transform and empties the record.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/SpriteGeometry.h"
#include "engine/render/detail/Backend.h"
#include "engine/render/detail/SdlCommon.h"
#include "engine/render/detail/SoftwareBackend.h"
#include "engine/render/detail/WindowBackend.h"

namespace engine {

namespace {

// A float holds each integer exactly up to 2^24, and casting a float outside int's range is
// undefined. Clamping first turns an infinite edge into plus or minus 16777216.
constexpr float kCoordinateLimit = 1 << 24;

int Floor(float v) {
  return static_cast<int>(std::floor(std::clamp(v, -kCoordinateLimit, kCoordinateLimit)));
}
int Ceil(float v) {
  return static_cast<int>(std::ceil(std::clamp(v, -kCoordinateLimit, kCoordinateLimit)));
}

// An output rectangle on the whole pixels the back ends draw it on, so two
// frames that place it a fraction of a pixel apart record the same call.
Rect OnPixels(const Rect& r) {
  const PixelRect p = detail::Snap(r);
  return {float(p.x), float(p.y), float(p.w), float(p.h)};
}

// The smallest whole-pixel rectangle holding all of `r`: edges 10.2 and 20.1 become 10 and 21, so
// a width of 11.
PixelRect RoundOut(const Rect& r) {
  int left = Floor(r.x);
  int top = Floor(r.y);
  int right = Ceil(r.Right());
  int bottom = Ceil(r.Bottom());
  return {left, top, right - left, bottom - top};
}

// A texel rectangle rounded to whole pixels, never thinner than one pixel so
// a stretched one-pixel texture still draws at any fill amount.
PixelRect TexelRect(const Rect& r, int textureWidth, int textureHeight) {
  int left = static_cast<int>(std::lround(r.x));
  int top = static_cast<int>(std::lround(r.y));
  int right = std::max(left + 1, static_cast<int>(std::lround(r.Right())));
  int bottom = std::max(top + 1, static_cast<int>(std::lround(r.Bottom())));
  PixelRect out{left, top, right - left, bottom - top};
  // Slides a rectangle that passes the far edge back inside instead of cutting it to nothing. In a
  // 64-wide texture, x 64 with width 0 becomes 64 to 65 above, then x 63 with width 1. One wider
  // than the texture gets a negative x here, which the final intersection trims.
  if (out.Right() > textureWidth) out.x = textureWidth - out.w;
  if (out.Bottom() > textureHeight) out.y = textureHeight - out.h;
  return out.Intersect({0, 0, textureWidth, textureHeight});
}

}  // namespace

std::unique_ptr<Renderer> Renderer::Create(const RendererOptions& options, std::string* error) {
  std::unique_ptr<Renderer> renderer(new Renderer());
  std::string reason;
  if (options.headless) {
    // Each dimension falls back to the canvas size on its own, so a caller may set just one of
    // them.
    const int width = options.surfaceWidth > 0 ? options.surfaceWidth : options.canvasWidth;
    const int height = options.surfaceHeight > 0 ? options.surfaceHeight : options.canvasHeight;
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
      reason = "invalid offscreen surface size";
    } else {
      renderer->backend_ = detail::SoftwareBackend::Create(width, height, &reason);
    }
  } else {
    detail::WindowSettings settings{options.title, options.windowWidth, options.windowHeight,
                                    options.resizable, options.vsync};
    auto window = detail::WindowBackend::Create(settings, &reason);
    // The raw pointer is taken before the move empties `window`. It lives as long as backend_, and
    // if creation failed both are null and the check below discards the renderer.
    renderer->window_ = window.get();
    renderer->backend_ = std::move(window);
  }
  if (!renderer->backend_) {
    if (error) *error = reason;  // the caller reports it (one line)
    return nullptr;
  }
  renderer->headless_ = options.headless;
  renderer->transform_ = CanvasTransform(options.canvasWidth, options.canvasHeight);
  renderer->barColor_ = options.barColor;
  // Needs backend_ in place and transform_ already built with the canvas size, as it fits that
  // canvas to the output.
  renderer->UpdateTransform();
  return renderer;
}

Renderer::~Renderer() = default;

void Renderer::UpdateTransform() {
  backend_->RefreshOutputSize();
  const int w = backend_->outputWidth(), h = backend_->outputHeight();
  if (w != transform_.outputWidth() || h != transform_.outputHeight()) {
    transform_.SetOutputSize(w, h);
  }
  // Window units and output pixels differ on high-density displays: a 540-wide window with 1080
  // output pixels gives a factor of 2. A window reporting no size keeps 1, which avoids dividing
  // by zero.
  windowToOutputX_ = windowToOutputY_ = 1;
  if (window_) {
    int ww = 0, wh = 0;
    window_->WindowSize(&ww, &wh);
    if (ww > 0 && wh > 0) {
      windowToOutputX_ = static_cast<float>(w) / ww;
      windowToOutputY_ = static_cast<float>(h) / wh;
    }
  }
}

void Renderer::OnWindowResized() {
  UpdateTransform();
  redraw_ = true;
}

// ---- Recording -------------------------------------------------------------------

bool Renderer::Command::SameAs(const Command& o) const {
  // Texture pointers are left out on purpose: a new texture could reuse an old address, while
  // versions are unique. Exact comparison of `area` works because OnPixels has already rounded it.
  return kind == o.kind && color == o.color && area == o.area && source == o.source &&
         textureVersion == o.textureVersion && firstVertex == o.firstVertex &&
         vertexCount == o.vertexCount && firstIndex == o.firstIndex && indexCount == o.indexCount;
}

void Renderer::FrameRecord::Clear() {
  // Dropping the commands also drops their shared hold on textures. The output size stays until
  // BeginFrame sets it again.
  commands.clear();
  vertices.clear();
  indices.clear();
}

bool Renderer::FrameRecord::SameAs(const FrameRecord& o) const {
  // Equal command counts make the indexing below valid. Vertices and indices are compared whole,
  // so commands need to compare only their ranges.
  if (outputWidth != o.outputWidth || outputHeight != o.outputHeight ||
      commands.size() != o.commands.size() || vertices != o.vertices || indices != o.indices)
    return false;
  for (std::size_t i = 0; i < commands.size(); ++i)
    if (!commands[i].SameAs(o.commands[i])) return false;
  return true;
}

void Renderer::Record(Command command) {
  // A version without an owner marks a texture that may be gone after this call; untextured
  // geometry has version 0 and stays recorded. This must be worked out before the move empties
  // `command.texture`.
  const bool unowned = command.texture == nullptr && command.textureVersion != 0;
  frame_.commands.push_back(std::move(command));
  if (unowned) PlayRecorded();
}

void Renderer::BeginSideSlack() {
  constexpr float kAny = std::numeric_limits<float>::infinity();
  // Infinity is the neutral start for the minimums taken in MeasureSideSlack, and remains if
  // nothing is drawn.
  sideSlack_ = SideSlack{kAny, kAny};
}

SideSlack Renderer::EndSideSlack() {
  // Without a matching BeginSideSlack the answer is zero slack, the cautious one.
  const SideSlack slack = sideSlack_.value_or(SideSlack{});
  sideSlack_.reset();
  return slack;
}

void Renderer::MeasureSideSlack(const Rect& area) {
  if (!sideSlack_) return;
  // Well above the float error of a layout at the canvas' size, far below
  // what a slowly moving node moves in a frame.
  constexpr float kMargin = 1.0f / 64;
  for (const float edge : {area.x, area.x + area.w}) {
    // Snapping rounds halves up: the edge keeps its pixel on [k - 0.5, k + 0.5).
    const float k = std::floor(edge + 0.5f);
    // An edge at 10.3 lies on pixel 10, which spans 9.5 to 10.5: it may move about 0.78 left and
    // 0.18 right after the margin. The tightest edge of all calls decides, and the result never
    // drops below zero.
    sideSlack_->left = std::min(sideSlack_->left, std::max(0.0f, edge - (k - 0.5f) - kMargin));
    sideSlack_->right = std::min(sideSlack_->right, std::max(0.0f, (k + 0.5f) - edge - kMargin));
  }
}

void Renderer::RecordCopy(const Texture& texture, const PixelRect& source, const Rect& area,
                          Color tint) {
  // Measured on the unrounded area, since the distance to the rounding point is lost once OnPixels
  // has run.
  MeasureSideSlack(area);
  Record({.kind = Command::Kind::Copy,
          .color = tint,
          .area = OnPixels(area),
          .source = source,
          .texture = texture.weak_from_this().lock(),
          .textureVersion = texture.version(),
          .unowned = &texture});
}

void Renderer::RecordGeometry(const Texture* texture, const std::vector<detail::Vertex>& vertices) {
  // Triangles are drawn where their corners fall, not on whole pixels.
  if (sideSlack_) sideSlack_ = SideSlack{};
  Command c;
  c.kind = Command::Kind::Geometry;
  c.texture = texture ? texture->weak_from_this().lock() : nullptr;
  c.textureVersion = texture ? texture->version() : 0;
  c.unowned = texture;
  // Read before the insertion below, while the size is still the index of this mesh's first
  // vertex.
  c.firstVertex = static_cast<uint32_t>(frame_.vertices.size());
  c.vertexCount = static_cast<uint32_t>(vertices.size());
  frame_.vertices.insert(frame_.vertices.end(), vertices.begin(), vertices.end());
  Record(c);
}

// ---- Frames ----------------------------------------------------------------------

void Renderer::BeginFrame(Color clear) {
  UpdateTransform();
  frame_.Clear();
  played_ = 0;
  frame_.outputWidth = backend_->outputWidth();
  frame_.outputHeight = backend_->outputHeight();
  // Lifts any clip left from the last frame, so the clear that follows reaches the whole output.
  Record({.kind = Command::Kind::NoClip});
  // With the canvas exactly filling the output there are no bars, and one clear does the work of
  // the clear and fill below.
  if (transform_.IsIdentity() && transform_.outputWidth() == transform_.canvasWidth() &&
      transform_.outputHeight() == transform_.canvasHeight()) {
    Record({.kind = Command::Kind::Clear, .color = clear});
    return;
  }
  Record({.kind = Command::Kind::Clear, .color = barColor_});
  Record({.kind = Command::Kind::Fill, .color = clear, .area = OnPixels(transform_.viewport())});
}

bool Renderer::NeedsFrame() {
  UpdateTransform();
  // BeginFrame records commands in every frame, so an empty shown_ means that none has been shown
  // yet.
  return redraw_ || shown_.commands.empty() || backend_->outputWidth() != shown_.outputWidth ||
         backend_->outputHeight() != shown_.outputHeight;
}

bool Renderer::EndFrame() {
  // A non-zero played_ means the back end already received part of this frame, so its pixels can
  // no longer be taken for those of the shown one. Such a frame is neither skipped nor repainted
  // in part.
  if (!redraw_ && played_ == 0 && frame_.SameAs(shown_)) {
    ++framesUnchanged_;
    frame_.Clear();
    return false;
  }
  std::optional<std::vector<PixelRect>> changed;
  if (!redraw_ && played_ == 0) changed = ChangedArea();
  if (played_ == 0) MarkOverdrawn();
  // Repaint moves played_ to the end, which leaves PlayRecorded nothing to do. Without a list of
  // areas, PlayRecorded draws the whole frame.
  if (changed) Repaint(*changed);
  PlayRecorded();
  // The marks are indexed by this frame's commands; left in place, they would make an early play
  // of the next frame skip the wrong ones.
  overdrawn_.clear();
  backend_->Present();
  // The drawn record becomes the one to compare with, and the older one is emptied for reuse,
  // letting go of its textures.
  std::swap(frame_, shown_);
  frame_.Clear();
  played_ = 0;
  redraw_ = false;
  ++framesDrawn_;
  return true;
}

void Renderer::FillRect(const Rect& rect, Color color) {
  if (rect.Empty() || color.a == 0) return;
  const Rect area = transform_.CanvasToOutput(rect);
  MeasureSideSlack(area);
  Record({.kind = Command::Kind::Fill, .color = color, .area = OnPixels(area)});
}

void Renderer::DrawRectOutline(const Rect& rect, Color color, float thickness) {
  if (rect.Empty() || thickness <= 0) return;
  // Limits the strips to half the rectangle so that opposite ones cannot overlap: 100 x 40 with
  // thickness 30 gives 20, and the side strips get zero height.
  const float t = std::min({thickness, rect.w * 0.5f, rect.h * 0.5f});
  FillRect({rect.x, rect.y, rect.w, t}, color);
  FillRect({rect.x, rect.Bottom() - t, rect.w, t}, color);
  // The sides start below the top strip and end above the bottom one, so a translucent colour is
  // not blended twice in the corners.
  FillRect({rect.x, rect.y + t, t, rect.h - 2 * t}, color);
  FillRect({rect.Right() - t, rect.y + t, t, rect.h - 2 * t}, color);
}

void Renderer::DrawLine(Vector2 from, Vector2 to, Color color, float thickness) {
  if (thickness <= 0 || color.a == 0) return;
  const float half = thickness * 0.5f;
  // Level and upright lines become fills on whole pixels. This also takes the case of two equal
  // points, so the length divided by below is not zero.
  if (from.y == to.y) {
    FillRect({std::min(from.x, to.x), from.y - half, std::abs(to.x - from.x), thickness}, color);
    return;
  }
  if (from.x == to.x) {
    FillRect({from.x - half, std::min(from.y, to.y), thickness, std::abs(to.y - from.y)}, color);
    return;
  }
  Vector2 d = to - from;
  float length = d.Length();
  // The line's normal, scaled to half the thickness: a direction of (3, 4) with thickness 2 gives
  // (-0.8, 0.6).
  Vector2 n{-d.y / length * half, d.x / length * half};
  Vector2 corners[4] = {from + n, to + n, to - n, from - n};
  std::vector<detail::Vertex> vertices;
  // Two triangles sharing the diagonal from corner 0 to corner 2.
  for (int i : {0, 1, 2, 0, 2, 3}) {
    Vector2 p = transform_.CanvasToOutput(corners[i]);
    vertices.push_back({p.x, p.y, color, 0, 0});
  }
  RecordGeometry(nullptr, vertices);
}

void Renderer::DrawTexture(const Texture& texture, const Rect& rect, Color tint) {
  if (texture.image().Empty() || rect.Empty()) return;
  RecordCopy(texture, {0, 0, texture.width(), texture.height()}, transform_.CanvasToOutput(rect),
             tint);
}

void Renderer::DrawTextureAt(const Texture& texture, Vector2 position, Color tint) {
  DrawTexture(texture,
              {position.x, position.y, static_cast<float>(texture.width()),
               static_cast<float>(texture.height())},
              tint);
}

void Renderer::DrawSprite(const Sprite& sprite, const Rect& rect, const SpriteStyle& style) {
  if (!sprite.texture || style.tint.a == 0) return;
  SpriteMesh mesh = BuildSpriteMesh(rect, sprite, style);
  if (mesh.Empty()) return;
  DrawMesh(*sprite.texture, mesh, style.tint);
}

void Renderer::DrawMesh(const Texture& texture, const SpriteMesh& mesh, Color tint) {
  const int tw = texture.width(), th = texture.height();
  if (tw <= 0 || th <= 0) return;
  if (!mesh.UsesTriangles()) {
    for (const SpriteQuad& quad : mesh.quads) {
      PixelRect source = TexelRect(quad.source, tw, th);
      if (source.Empty()) continue;
      RecordCopy(texture, source, transform_.CanvasToOutput(quad.target), tint);
    }
    return;
  }
  std::vector<detail::Vertex> vertices;
  vertices.reserve(mesh.points.size());
  for (const MeshPoint& point : mesh.points) {
    Vector2 p = transform_.CanvasToOutput(point.position);
    // Texels become fractions of the texture, so texel 32 of 64 is 0.5. The size check above
    // protects these divisions.
    vertices.push_back({p.x, p.y, tint, point.texel.x / tw, point.texel.y / th});
  }
  RecordGeometry(&texture, vertices);
}

void Renderer::SetClipRect(const std::optional<Rect>& rect) {
  if (!rect) {
    Record({.kind = Command::Kind::NoClip});
    return;
  }
  // What a clip cuts away depends on exactly where the drawing lies.
  if (sideSlack_) sideSlack_ = SideSlack{};
  // Rounded outwards, so pixels the clip rectangle covers only in part can still be drawn.
  PixelRect r = RoundOut(transform_.CanvasToOutput(*rect));
  Record({.kind = Command::Kind::Clip,
          .source = r.Intersect({0, 0, backend_->outputWidth(), backend_->outputHeight()})});
}

RgbaImage Renderer::ReadPixels() {
  // Sends what is recorded so far, so the read sees it. EndFrame will then draw and present this
  // frame even if it equals the shown one.
  PlayRecorded();
  return backend_->ReadPixels({0, 0, backend_->outputWidth(), backend_->outputHeight()});
}

RgbaImage Renderer::ReadPixels(const PixelRect& outputRegion) {
  PlayRecorded();
  return backend_->ReadPixels(outputRegion);
}

RgbaImage Renderer::ReadCanvasPixels() {
  PlayRecorded();
  Rect v = transform_.viewport();
  return backend_->ReadPixels(
      {static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)),
       static_cast<int>(std::lround(v.w)), static_cast<int>(std::lround(v.h))});
}

bool Renderer::SavePng(const std::string& path) {
  return engine::SavePng(ReadPixels(), path);
}

Vector2 Renderer::WindowToCanvas(Vector2 windowPoint) const {
  // Undoes CanvasToWindow in reverse order: window units to output pixels first, then out of the
  // letterbox. The factors are those of the last UpdateTransform.
  return transform_.OutputToCanvas(
      Vector2{windowPoint.x * windowToOutputX_, windowPoint.y * windowToOutputY_});
}

Vector2 Renderer::CanvasToWindow(Vector2 canvasPoint) const {
  Vector2 o = transform_.CanvasToOutput(canvasPoint);
  return {o.x / windowToOutputX_, o.y / windowToOutputY_};
}

}  // namespace engine
