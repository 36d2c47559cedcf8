#pragma once
// Public value types of the text layer: how a text is to be shown and the
// laid-out result.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/render/Types.h"
#include "engine/text/Bidi.h"

namespace engine::text {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// Plain: shown exactly as given (text from outside: backend replies, player
// names). Rich: <sprite=N>, <color=#RRGGBB>, <color=#RRGGBBAA>...</color>,
// <size=N>...</size> and <b>...</b> are interpreted; anything else is shown.
enum class Markup { Plain, Rich };

struct TextStyle {
  int size = 40;  // pixels per em on the reference canvas (1 to 512)
  Color color = Color::White();
  bool bold = false;
  Markup markup = Markup::Plain;
  BaseDirection direction = BaseDirection::RightToLeft;
  HorizontalAlign horizontalAlign = HorizontalAlign::Right;
  VerticalAlign verticalAlign = VerticalAlign::Top;
  bool wrap = true;          // wrap to the box width (when the box has one)
  float lineSpacing = 1.0f;  // multiple of the font's line height
  // Best fit: the largest size in [minSize, maxSize] whose layout fits the
  // box, splitting no word between lines where some size in range allows. Sizes set by <size=N>
  // tags are absolute and do not scale with it.
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 72;
  // Inline icons get a generated placeholder in the label bitmap; turn off
  // when the caller draws real sprites at the reported positions.
  bool drawIconPlaceholders = true;
  // The named inline icon set this text's <sprite=N> tags show (see
  // InlineIconPictures.h); empty: the default set.
  std::string iconSet;

  bool operator==(const TextStyle&) const = default;
};

// One glyph, positioned in box coordinates (origin: the box's top-left).
struct PositionedGlyph {
  int font = 0;        // index into the engine's font list
  uint32_t glyph = 0;  // glyph id in that font
  int size = 0;        // pixel size
  float x = 0, y = 0;  // pen position on the baseline
  Color color;
};

// An inline icon (<sprite=N>): the space reserved for it, box coordinates.
struct InlineIcon {
  int index = 0;
  Rect rect;
};

struct TextLine {
  int paragraph = 0;
  int start = 0, end = 0;  // logical character range in the paragraph, trailing spaces excluded
  float x = 0, y = 0;      // left edge and top, box coordinates
  float width = 0, height = 0;
  float baseline = 0;  // y of the baseline
};

struct TextLayout {
  std::u32string text;  // the shown characters, logical order (markup removed)
  std::vector<PositionedGlyph> glyphs;
  std::vector<InlineIcon> icons;
  std::vector<TextLine> lines;
  int size = 0;                 // the size used (the best-fit result, or the style's size)
  float width = 0, height = 0;  // the text block: widest line, sum of line heights
  bool fits = true;             // within the box (when it has a width / height)
  bool wordsWhole = true;       // no word too wide for a line was split between lines
  std::string iconSet;          // the style's inline icon set, for rendering
};

// A layout rendered to a bitmap: `image` covers the ink, its top-left corner
// lies at `offset` in box coordinates.
struct RenderedText {
  RgbaImage image;
  Vector2 offset;
};

}  // namespace engine::text
