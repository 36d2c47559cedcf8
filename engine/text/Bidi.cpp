#include "engine/text/Bidi.h"

#include <fribidi.h>

#include <algorithm>
#include <numeric>

#include "engine/text/Utf8.h"

namespace engine::text {

namespace {

bool IsDigit(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}

bool IsNumberSeparator(char32_t c) {
  if (c == 0x066B || c == 0x066C) return true;  // Arabic decimal and thousands separators
  FriBidiCharType type = fribidi_get_bidi_type(c);
  return type == FRIBIDI_TYPE_CS || type == FRIBIDI_TYPE_ES || type == FRIBIDI_TYPE_ET;
}

FriBidiParType ResolveBase(const std::vector<FriBidiCharType>& types, BaseDirection base) {
  switch (base) {
    case BaseDirection::RightToLeft:
      return FRIBIDI_PAR_RTL;
    case BaseDirection::LeftToRight:
      return FRIBIDI_PAR_LTR;
    case BaseDirection::Auto:
      break;
  }
  FriBidiParType found =
      types.empty()
          ? FRIBIDI_PAR_ON
          : fribidi_get_par_direction(types.data(), static_cast<FriBidiStrIndex>(types.size()));
  return found == FRIBIDI_PAR_LTR ? FRIBIDI_PAR_LTR : FRIBIDI_PAR_RTL;
}

// A number group (digit runs joined by separators) shows its runs from right
// to left whatever precedes it. Resolution alone does not ensure that: after
// Latin text the first run becomes left-to-right (rule W7) and would join
// the Latin run. So the group is lifted into its own right-to-left level
// above its digits' level: separators at E+1, digits at E+2. In the usual
// case (the group among Persian text) this orders it exactly as the
// resolved levels would.
void LiftNumberGroups(std::u32string_view text, std::vector<FriBidiLevel>& levels) {
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    if (!IsDigit(text[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    bool separated = false;
    while (end < n) {
      while (end < n && IsDigit(text[end])) ++end;
      if (end < n && IsSeparatorBetweenDigits(text, end)) {
        separated = true;
        ++end;
        continue;
      }
      break;
    }
    if (separated) {
      FriBidiLevel base = FRIBIDI_BIDI_MAX_EXPLICIT_LEVEL + 1;
      for (size_t k = i; k < end; ++k) {
        if (IsDigit(text[k])) base = std::min(base, levels[k]);
      }
      if (base + 2 <= FRIBIDI_BIDI_MAX_EXPLICIT_LEVEL + 1) {
        for (size_t k = i; k < end; ++k) levels[k] = IsDigit(text[k]) ? base + 2 : base + 1;
      }
    }
    i = end;
  }
}

}  // namespace

bool IsSeparatorBetweenDigits(std::u32string_view text, size_t index) {
  return index > 0 && index + 1 < text.size() && IsNumberSeparator(text[index]) &&
         IsDigit(text[index - 1]) && IsDigit(text[index + 1]);
}

BidiParagraph AnalyzeParagraph(std::u32string_view paragraph, BaseDirection base) {
  BidiParagraph result;
  const auto length = static_cast<FriBidiStrIndex>(paragraph.size());
  std::vector<FriBidiChar> chars(paragraph.begin(), paragraph.end());
  std::vector<FriBidiCharType> types(paragraph.size());
  std::vector<FriBidiBracketType> brackets(paragraph.size());
  if (length > 0) {
    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
  }
  FriBidiParType direction = ResolveBase(types, base);
  result.rightToLeft = direction == FRIBIDI_PAR_RTL;
  if (result.rightToLeft) {
    for (size_t i = 0; i < paragraph.size(); ++i) {
      if (IsSeparatorBetweenDigits(paragraph, i)) types[i] = FRIBIDI_TYPE_RTL;
    }
  }
  std::vector<FriBidiLevel> levels(paragraph.size(), result.rightToLeft ? 1 : 0);
  if (length > 0) {
    FriBidiParType resolved = direction;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &resolved,
                                            levels.data()) == 0) {
      // Out of memory inside FriBiDi: keep every character at the base level.
      std::fill(levels.begin(), levels.end(), result.rightToLeft ? 1 : 0);
    }
    if (result.rightToLeft) LiftNumberGroups(paragraph, levels);
  }
  result.types.assign(types.begin(), types.end());
  result.levels.assign(levels.begin(), levels.end());
  return result;
}

std::vector<int> VisualLineOrder(const BidiParagraph& paragraph, int start, int end) {
  std::vector<int> order;
  const int size = static_cast<int>(paragraph.levels.size());
  start = std::clamp(start, 0, size);
  end = std::clamp(end, start, size);
  const int length = end - start;
  if (length == 0) return order;
  // Only the line's slice is copied: reordering touches nothing outside it.
  std::vector<FriBidiCharType> types(paragraph.types.begin() + start,
                                     paragraph.types.begin() + end);
  std::vector<FriBidiLevel> levels(paragraph.levels.begin() + start,
                                   paragraph.levels.begin() + end);
  std::vector<FriBidiStrIndex> map(length);
  std::iota(map.begin(), map.end(), start);
  if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), length, 0,
                           paragraph.rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR, levels.data(),
                           nullptr, map.data()) == 0) {
    // FriBiDi ran out of memory: fall back to logical order.
    std::iota(map.begin(), map.end(), start);
  }
  order.assign(map.begin(), map.end());
  return order;
}

std::u32string VisualOrder(std::u32string_view logical, BaseDirection base) {
  std::u32string out;
  out.reserve(logical.size());
  size_t begin = 0;
  while (begin <= logical.size()) {
    size_t end = logical.find(U'\n', begin);
    if (end == std::u32string_view::npos) end = logical.size();
    std::u32string_view paragraph = logical.substr(begin, end - begin);
    BidiParagraph bidi = AnalyzeParagraph(paragraph, base);
    for (int i : VisualLineOrder(bidi, 0, static_cast<int>(paragraph.size()))) {
      out.push_back(paragraph[i]);
    }
    if (end == logical.size()) break;
    out.push_back(U'\n');
    begin = end + 1;
  }
  return out;
}

std::string VisualOrderUtf8(std::string_view logical, BaseDirection base) {
  return EncodeUtf8(VisualOrder(DecodeUtf8(logical), base));
}

}  // namespace engine::text
