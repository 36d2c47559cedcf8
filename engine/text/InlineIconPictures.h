#pragma once
// The pictures inline icons (<sprite=N>) show in the texts' bitmaps, for
// every text engine of the process. Each index is asked of the source once
// and kept; an index without a picture keeps its placeholder disc. Setting a
// source forgets the pictures kept; the registry reset drops the source.
//
//   SetInlineIconSource([](int index) { return index == 0 ? coinPixels : std::nullopt; });

#include <functional>
#include <optional>

#include "engine/image/Image.h"

namespace engine::text {

using InlineIconSource = std::function<std::optional<RgbaImage>(int index)>;

void SetInlineIconSource(InlineIconSource source);
// The picture of icon `index`; null when there is none.
const RgbaImage* InlineIconPicture(int index);

}  // namespace engine::text
