#pragma once
// The layout pipeline, in libass's order: parse markup, split paragraphs,
// resolve bidi levels (with the number rule), itemise into runs (level, font,
// script, size, weight), shape each run, wrap to the width, then reorder each
// line for display and position its glyphs with the alignment.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/text/TextTypes.h"
#include "engine/text/detail/FontFace.h"
#include "engine/text/detail/Shaper.h"

namespace engine::text::detail {

// Font indices to try for a character, primary first, per weight.
struct FontChains {
  std::vector<int> regular;
  std::vector<int> bold;
};

class Layouter {
 public:
  Layouter(const std::vector<std::unique_ptr<FontFace>>& faces, const FontChains& chains,
           Shaper& shaper)
      : faces_(faces), chains_(chains), shaper_(shaper) {}

  TextLayout Layout(std::u32string_view text, const TextStyle& style, Vector2 box);
  TextLayout LayoutAtSize(std::u32string_view text, const TextStyle& style, int size, Vector2 box);

  // The font for a character: the previous one for marks and joiners, else
  // the first in the chain that has the character.
  int ChooseFont(char32_t c, bool bold, int previous) const;

 private:
  const std::vector<std::unique_ptr<FontFace>>& faces_;
  const FontChains& chains_;
  Shaper& shaper_;
};

}  // namespace engine::text::detail
