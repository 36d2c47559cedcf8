#pragma once
// A cached label: a text laid out and rendered once to a texture, reused
// until its text, style (size, colour, ...) or box changes.

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/text/TextEngine.h"

namespace engine::text {

class Label {
 public:
  explicit Label(TextEngine& engine) : engine_(&engine) {}

  void SetText(std::string_view text);
  void SetStyle(const TextStyle& style);
  // Width to wrap and align in, height to align in (0: unbounded).
  void SetBox(Vector2 box);
  void Set(std::string_view text, const TextStyle& style, Vector2 box);

  const std::string& text() const { return text_; }
  const TextStyle& style() const { return style_; }
  Vector2 box() const { return box_; }

  // The layout and the texture, rebuilt first if anything changed. The
  // texture is null for a text without ink (empty, spaces only).
  const TextLayout& layout();
  const TexturePtr& texture();
  // Where the texture's top-left corner lies relative to the box.
  Vector2 offset();

  // Draws the label with its box's top-left corner at `topLeft` (canvas).
  void Draw(Renderer& renderer, Vector2 topLeft, Color tint = Color::White());

  // How many times the label has been laid out and rendered.
  int rebuildCount() const { return rebuilds_; }

 private:
  void Rebuild();

  TextEngine* engine_;
  std::string text_;
  TextStyle style_;
  Vector2 box_;
  bool dirty_ = true;
  TextLayout layout_;
  TexturePtr texture_;
  Vector2 offset_;
  int rebuilds_ = 0;
};

}  // namespace engine::text
