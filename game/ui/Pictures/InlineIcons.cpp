/*
 * Connects sprite keys to the text engine: an index-to-key function is wrapped in a source that
 * turns an index into pixels, once for the default set and once for the crown set.
 */
#include "game/ui/Pictures/InlineIcons.h"

#include "engine/text/InlineIconPictures.h"
#include "engine/ui/Text.h"
#include "game/ui/Pictures/PictureBook.h"

namespace game {
namespace {

engine::text::InlineIconSource PicturesOf(std::string (*keyOf)(int)) {
  return [keyOf](int index) -> std::optional<engine::RgbaImage> {
    const std::string key = keyOf(index);
    // An index without a key stops here, so the book never looks up or logs an empty one.
    if (key.empty()) return std::nullopt;
    // Fetched on each call, not captured, because ResetShared can destroy the book in between.
    return PictureBook::Shared().Pixels(key);
  };
}

}  // namespace

std::string InlineIconKey(int index) {
  switch (index) {
    case 0:
    case 2:
      return "hud/coin";
    case 1:
      return "hud/gem";
    default:
      return {};
  }
}

std::string CrownIconKey(int index) {
  return index == 0 ? "hud/crown" : "";
}

void ShowInlineIconPictures() {
  engine::text::SetInlineIconSource(PicturesOf(InlineIconKey));
  engine::text::SetInlineIconSet(kCrownIconSet, PicturesOf(CrownIconKey));
}

void ShowCrownIcons(engine::ui::Text* text) {
  if (text == nullptr) return;
  text->style.edit().markup = engine::text::Markup::Rich;
  text->style.edit().iconSet = kCrownIconSet;
}

}  // namespace game
