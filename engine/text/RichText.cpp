/*
 * Turns marked-up text into plain characters with one CharStyle for each, so text and styles run
 * in parallel. ParseMarkup scans from left to right, tracking the tags that are open, while
 * helpers read the value after '=' and report through `length` how many characters they took, '>'
 * included. What does not parse as a tag stays in the text as written.
 */
#include "engine/text/RichText.h"

#include <optional>

namespace engine::text {

namespace {

// Tag names match in any letter case ("<Sprite=0>" as "<sprite=0>"); `prefix` is lower case.
bool StartsWith(std::u32string_view s, size_t at, std::u32string_view prefix) {
  // Near the end of the text substr returns a shorter part, so a tag cut off there fails the size
  // test. `at` must not lie past the end, or substr throws.
  const std::u32string_view part = s.substr(at, prefix.size());
  if (part.size() != prefix.size()) return false;
  for (size_t i = 0; i < part.size(); ++i) {
    const char32_t c = part[i] >= U'A' && part[i] <= U'Z' ? part[i] - U'A' + U'a' : part[i];
    if (c != prefix[i]) return false;
  }
  return true;
}

std::optional<int> HexDigit(char32_t c) {
  if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
  if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a' + 10);
  if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A' + 10);
  return std::nullopt;
}

// Decimal number of 1 to 4 digits from `at` up to '>'; sets `length` to the
// characters read including '>'.
std::optional<int> ReadNumber(std::u32string_view s, size_t at, size_t* length) {
  int value = 0;
  size_t i = at;
  while (i < s.size() && s[i] >= U'0' && s[i] <= U'9' && i - at < 4) {
    value = value * 10 + static_cast<int>(s[i] - U'0');
    ++i;
  }
  // A fifth digit is not '>' and fails here: 1234> gives 1234 with length 5, while 12345> gives
  // nothing.
  if (i == at || i >= s.size() || s[i] != U'>') return std::nullopt;
  *length = i + 1 - at;
  return value;
}

// The colour names the game's texts use, as rich text commonly defines them.
std::optional<Color> NamedColor(std::u32string_view name) {
  struct Named {
    std::u32string_view name;
    Color color;
  };
  static constexpr Named kNames[] = {
      {U"black", {0, 0, 0, 255}},       {U"blue", {0, 0, 255, 255}},
      {U"green", {0, 255, 0, 255}},     {U"orange", {255, 128, 0, 255}},
      {U"purple", {160, 32, 240, 255}}, {U"red", {255, 0, 0, 255}},
      {U"white", {255, 255, 255, 255}}, {U"yellow", {255, 255, 0, 255}},
  };
  for (const Named& n : kNames)
    if (n.name == name) return n.color;
  return std::nullopt;
}

// "name>", "\"name\">", "#RRGGBB>" or "#RRGGBBAA>" from `at`.
std::optional<Color> ReadColor(std::u32string_view s, size_t at, size_t* length) {
  if (at < s.size() && s[at] != U'#') {
    const bool quoted = s[at] == U'"';
    const size_t from = at + (quoted ? 1 : 0);
    size_t end = from;
    while (end < s.size() && end - from < 16 && s[end] >= U'a' && s[end] <= U'z') ++end;
    // Quotes are left out of the name but counted in the length: "red"> looks up red and takes 6
    // characters. Names match in lower case only.
    const size_t close = end + (quoted ? 1 : 0);
    if (quoted && (end >= s.size() || s[end] != U'"')) return std::nullopt;
    if (close >= s.size() || s[close] != U'>') return std::nullopt;
    auto color = NamedColor(s.substr(from, end - from));
    if (color) *length = close + 1 - at;
    return color;
  }
  if (at >= s.size() || s[at] != U'#') return std::nullopt;
  size_t i = at + 1;
  std::vector<int> nibbles;
  while (i < s.size() && nibbles.size() < 8) {
    auto d = HexDigit(s[i]);
    if (!d) break;
    nibbles.push_back(*d);
    ++i;
  }
  if ((nibbles.size() != 6 && nibbles.size() != 8) || i >= s.size() || s[i] != U'>') {
    return std::nullopt;
  }
  // Two nibbles make a byte: #FF8000 gives 255, 128, 0, and without a fourth pair alpha is 255.
  auto byte = [&](int k) { return static_cast<uint8_t>(nibbles[2 * k] * 16 + nibbles[2 * k + 1]); };
  *length = i + 1 - at;
  return Color{byte(0), byte(1), byte(2), nibbles.size() == 8 ? byte(3) : uint8_t{255}};
}

}  // namespace

StyledText ParseMarkup(std::u32string_view text, Markup markup, const CharStyle& base) {
  StyledText out;
  out.text.reserve(text.size());
  out.styles.reserve(text.size());
  auto emit = [&](char32_t c, const CharStyle& style) {
    out.text.push_back(c);
    out.styles.push_back(style);
  };
  if (markup == Markup::Plain) {
    for (char32_t c : text) emit(c, base);
    return out;
  }

  // Colours and sizes nest on separate stacks, so closing a colour leaves a size opened after it
  // in force, and each falls back to the value it covered, at last to `base`.
  std::vector<Color> colors;
  std::vector<int> sizes;
  // A count, so nested bold tags end only with the last closing one. Bold set in `base` cannot be
  // switched off by a tag.
  int bold = 0;
  auto current = [&] {
    CharStyle s = base;
    if (!colors.empty()) s.color = colors.back();
    if (!sizes.empty()) s.size = sizes.back();
    s.bold = base.bold || bold > 0;
    return s;
  };

  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != U'<') {
      emit(text[i++], current());
      continue;
    }
    size_t length = 0;
    // A closing tag with nothing open fails its branch's second test and reaches the final else,
    // which shows it as text.
    if (StartsWith(text, i, U"<b>")) {
      ++bold;
      i += 3;
    } else if (StartsWith(text, i, U"</b>") && bold > 0) {
      --bold;
      i += 4;
    } else if (StartsWith(text, i, U"</color>") && !colors.empty()) {
      colors.pop_back();
      i += 8;
    } else if (StartsWith(text, i, U"</size>") && !sizes.empty()) {
      sizes.pop_back();
      i += 7;
    } else if (StartsWith(text, i, U"<color=")) {
      if (auto c = ReadColor(text, i + 7, &length)) {
        colors.push_back(*c);
        // Skips the 7 characters of the prefix plus the value: with #FF8000> that is 7 + 8 = 15.
        i += 7 + length;
      } else {
        // Only the '<' is emitted here; the rest of the malformed tag follows as ordinary
        // characters on later turns.
        emit(text[i++], current());
      }
    } else if (StartsWith(text, i, U"<size=")) {
      auto n = ReadNumber(text, i + 6, &length);
      // Size 0 parses as a number but is refused, so its tag is shown as text.
      if (n && *n > 0) {
        sizes.push_back(*n);
        i += 6 + length;
      } else {
        emit(text[i++], current());
      }
    } else if (StartsWith(text, i, U"<sprite=")) {
      if (auto n = ReadNumber(text, i + 8, &length)) {
        // The icon is set on this copy alone, so later characters do not carry it. It takes one
        // character in the text, with the colour and size in force at that point.
        CharStyle s = current();
        s.icon = *n;
        emit(kIconCharacter, s);
        i += 8 + length;
      } else {
        emit(text[i++], current());
      }
    } else {
      emit(text[i++], current());
    }
  }
  // Tags still open here need no closing; their style has simply held to the end of the text.
  return out;
}

}  // namespace engine::text
