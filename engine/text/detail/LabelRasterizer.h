#pragma once
// Renders a layout into an RGBA bitmap covering its ink: glyph coverage from
// the atlas tinted with each glyph's colour, and placeholder discs for inline
// icons.

#include <memory>
#include <vector>

#include "engine/text/TextTypes.h"
#include "engine/text/detail/FontFace.h"
#include "engine/text/detail/GlyphAtlas.h"

namespace engine::text::detail {

RenderedText RasterizeLayout(const TextLayout& layout,
                             const std::vector<std::unique_ptr<FontFace>>& faces, GlyphAtlas& atlas,
                             bool drawIconPlaceholders);

// The generated stand-in picture of inline icon `index`.
Color IconPlaceholderColor(int index);

}  // namespace engine::text::detail
