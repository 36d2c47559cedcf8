#include "game/ui/Pictures/InlineIcons.h"

#include "engine/text/InlineIconPictures.h"
#include "game/ui/Pictures/PictureBook.h"

namespace game {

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

void ShowInlineIconPictures() {
  engine::text::SetInlineIconSource([](int index) -> std::optional<engine::RgbaImage> {
    const std::string key = InlineIconKey(index);
    if (key.empty()) return std::nullopt;
    return PictureBook::Shared().Pixels(key);
  });
}

}  // namespace game
