#pragma once
// The pictures of the inline icons texts carry (<sprite=N>): the cash's coin
// for 0 and 2, the diamond for 1, from the picture book.
//
//   ShowInlineIconPictures();

#include <string>

namespace game {

// The sprite key inline icon `index` shows; empty when none.
std::string InlineIconKey(int index);
void ShowInlineIconPictures();

}  // namespace game
