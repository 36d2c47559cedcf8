#pragma once
// Bidirectional ordering for the game's text, including its right-to-left
// number rule: in a right-to-left paragraph every run of digits keeps its
// left-to-right order, and the runs together with the separators between
// them (, . : / and the like) are placed from right to left. So the logical
// text "000,1" shows as 1,000 and a countdown written seconds first shows
// minutes first. Standard bidi would treat "000,1" as one number and show it
// unchanged; here a separator that stands between two digits is classified as
// a strong right-to-left character before the levels are resolved.
//
// Everything else follows the Unicode bidi algorithm (FriBiDi), paragraph by
// paragraph; lines are reordered one by one after wrapping.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

enum class BaseDirection {
  RightToLeft,  // the game's text components
  LeftToRight,
  Auto,  // from the first strong character; right-to-left when there is none
};

// Resolved embedding levels of one paragraph (no paragraph separators in it).
struct BidiParagraph {
  std::vector<uint32_t> types;  // FriBiDi character types, after the number rule
  std::vector<int8_t> levels;   // one per character; odd = right to left
  bool rightToLeft = true;      // resolved base direction
};

BidiParagraph AnalyzeParagraph(std::u32string_view paragraph, BaseDirection base);

// Paragraph indices of the characters [start, end) in visual order, left to
// right on screen (rule L1 applies to trailing whitespace of the line).
std::vector<int> VisualLineOrder(const BidiParagraph& paragraph, int start, int end);

// True for the characters the number rule turns right-to-left: a separator
// between two digits, at `index` of `text`.
bool IsSeparatorBetweenDigits(std::u32string_view text, size_t index);

// The visual order (left to right on screen) of a logical text laid out on
// one line per paragraph ('\n' separates paragraphs and stays in place).
// Characters are only moved, never mirrored or shaped.
std::u32string VisualOrder(std::u32string_view logical,
                           BaseDirection base = BaseDirection::RightToLeft);
std::string VisualOrderUtf8(std::string_view logical,
                            BaseDirection base = BaseDirection::RightToLeft);

}  // namespace engine::text
