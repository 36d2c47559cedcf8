#pragma once
// The pictures inline icons (<sprite=N>) show in the texts' bitmaps, for
// every text engine of the process. The default set serves every text; a
// named set serves the texts whose style names it (TextStyle::iconSet), and
// an index the named set has no picture for falls back to the default set.
// Each index is asked of its source once and kept; an index without a
// picture keeps its placeholder disc. Setting a source forgets the pictures
// it gave; the registry reset drops every source.
//
//   SetInlineIconSource([](int index) { return index == 0 ? coinPixels : std::nullopt; });
//   SetInlineIconSet("crown", [](int index) { return index == 0 ? crownPixels : std::nullopt; });
//   style.iconSet = "crown";   // <sprite=0> shows the crown, <sprite=1> the default's

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/image/Image.h"

namespace engine::text {

using InlineIconSource = std::function<std::optional<RgbaImage>(int index)>;

// The default set.
void SetInlineIconSource(InlineIconSource source);
// The set named `name` (not empty); a null source removes it.
void SetInlineIconSet(const std::string& name, InlineIconSource source);
// The picture of icon `index` in the default set; null when there is none.
const RgbaImage* InlineIconPicture(int index);
// The picture of icon `index` in the set `set` (empty: the default set),
// else in the default set; null when neither has one.
const RgbaImage* InlineIconPicture(std::string_view set, int index);

}  // namespace engine::text
