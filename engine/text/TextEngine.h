#pragma once
// The text layer's entry point: owns the fonts (FreeType + HarfBuzz), the
// glyph atlas and the layout pipeline. Persian by default: shaping with
// language "fa" and script Arabic, right-to-left paragraphs with the game's
// number rule (see Bidi.h), per-glyph fallback to a Latin font for characters
// the Persian font lacks.
//
// Not thread-safe; use it from the main thread. Several engines may coexist.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/TextTypes.h"

namespace engine::text {

// Font files, primary first, then fallbacks tried per character.
struct FontFiles {
  std::vector<std::string> regular;
  std::vector<std::string> bold;  // empty: bold text uses the regular fonts
};

// The fonts shipped in assets/fonts: Noto Sans Arabic, with Noto Sans as the
// fallback for Latin letters and symbols.
FontFiles DefaultFontFiles(const std::string& fontDirectory);
// The fonts folder of AssetDirectory().
std::string DefaultFontDirectory();

// A glyph as shaping produced it (logical text in, visual order out).
struct ShapedGlyph {
  int font = 0;
  uint32_t glyph = 0;
  int cluster = 0;  // index of the first character of its cluster
  float advance = 0;
};

class TextEngine {
 public:
  // Null with `error` set when a primary font cannot be loaded; missing
  // fallbacks are logged and skipped.
  static std::unique_ptr<TextEngine> Create(const FontFiles& files, std::string* error = nullptr);
  static std::unique_ptr<TextEngine> CreateDefault(std::string* error = nullptr);
  ~TextEngine();
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  // Lays out UTF-8 text in a box (box.x: width to wrap and align in, box.y:
  // height to align in; 0 means unbounded).
  TextLayout Layout(std::string_view utf8, const TextStyle& style, Vector2 box);
  // Renders a layout to a bitmap of its ink.
  RenderedText Render(const TextLayout& layout, bool drawIconPlaceholders = true);

  // Shapes one run of text with the regular (or bold) fonts, for inspection.
  std::vector<ShapedGlyph> Shape(std::string_view utf8, int size, bool bold = false,
                                 bool rightToLeft = true);

  // True when one of the regular (or bold) fonts draws the character, so it
  // shows as itself and not as a missing-glyph box.
  bool Covers(char32_t c, bool bold = false) const;

  int fontCount() const;
  const std::string& fontPath(int font) const;
  // Glyph bitmaps held by the atlas, and how many were rendered in total.
  size_t cachedGlyphCount() const;
  uint64_t renderedGlyphCount() const;

 private:
  struct Impl;
  explicit TextEngine(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::text
