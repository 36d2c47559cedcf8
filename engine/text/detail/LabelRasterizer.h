#pragma once
// Renders a layout into an RGBA bitmap covering its ink: glyph coverage from
// the atlas tinted with each glyph's colour, and inline icons as their
// pictures (or placeholder discs).

#include <functional>
#include <memory>
#include <vector>

#include "engine/image/Image.h"

#include "engine/text/TextTypes.h"
#include "engine/text/detail/FontFace.h"
#include "engine/text/detail/GlyphAtlas.h"

namespace engine::text::detail {

// The picture of inline icon `index` (any size, straight alpha), or null for
// the placeholder disc.
using IconPictures = std::function<const RgbaImage*(int index)>;

RenderedText RasterizeLayout(const TextLayout& layout,
                             const std::vector<std::unique_ptr<FontFace>>& faces, GlyphAtlas& atlas,
                             bool drawIconPlaceholders, const IconPictures& pictures = {});

// The generated stand-in picture of inline icon `index`.
Color IconPlaceholderColor(int index);

}  // namespace engine::text::detail
