#pragma once
// Splits marked-up text into the characters to show and their styles.
// Only the game's tags are understood; any other markup, malformed tags and
// all plain text are kept as literal characters.

#include <string_view>
#include <vector>

#include "engine/text/TextTypes.h"

namespace engine::text {

// Stands in the text for an inline icon.
inline constexpr char32_t kIconCharacter = 0xFFFC;

struct CharStyle {
  Color color;
  int size = 40;
  bool bold = false;
  int icon = -1;  // sprite index for kIconCharacter, else -1
  bool operator==(const CharStyle&) const = default;
};

struct StyledText {
  std::u32string text;
  std::vector<CharStyle> styles;  // one per character
};

StyledText ParseMarkup(std::u32string_view text, Markup markup, const CharStyle& base);

}  // namespace engine::text
