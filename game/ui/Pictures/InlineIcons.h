#pragma once
// The pictures of the inline icons texts carry (<sprite=N>): the cash's coin
// for 0 and 2, the diamond for 1, from the picture book. A crown text (the
// premium contest's crown counts) carries the crown set, whose 0 is the
// crown; its other indexes fall back to the default set.
//
//   ShowInlineIconPictures();
//   ShowCrownIcons(label);   // "<sprite=0> + 3" shows a crown

#include <string>

namespace engine::ui {
class Text;
}

namespace game {

// The name of the crowns' inline icon set.
inline constexpr const char* kCrownIconSet = "crown";

// The sprite key inline icon `index` shows in the default set; empty when none.
std::string InlineIconKey(int index);
// The sprite key inline icon `index` shows in the crown set; empty when none.
std::string CrownIconKey(int index);
void ShowInlineIconPictures();
// `text` reads markup and its <sprite=0> shows the crown.
void ShowCrownIcons(engine::ui::Text* text);

}  // namespace game
