// Every text the game ships (the literals in its code and the strings of its
// configuration and content files) is drawn by the shipped fonts: a character
// no font has would show as a missing-glyph box.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/text/TextEngine.h"
#include "engine/text/Utf8.h"
#include "platform/fs/AtomicFile.h"

namespace {

namespace fs = std::filesystem;

bool HasNonAscii(const std::string& text) {
  for (unsigned char c : text)
    if (c >= 0x80) return true;
  return false;
}

// Characters that draw nothing and need no glyph: joiners, direction marks,
// the byte-order mark and variation selectors.
bool IsInvisibleControl(char32_t c) {
  return c < 0x20 || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF || (c >= 0xFE00 && c <= 0xFE0F);
}

// The quoted strings of a file that hold more than ASCII (ASCII is covered by
// the Latin font), with the line each starts on.
std::vector<std::pair<int, std::string>> NonAsciiStrings(const std::string& text) {
  static const std::regex quoted(R"re("((?:[^"\\\n]|\\.)*)")re");
  std::vector<std::pair<int, std::string>> found;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    for (std::sregex_iterator it(line.begin(), line.end(), quoted), end; it != end; ++it)
      if (HasNonAscii((*it)[1].str())) found.emplace_back(number, (*it)[1].str());
  }
  return found;
}

std::vector<fs::path> ShippedTextFiles() {
  std::vector<fs::path> files;
  const fs::path root = GAME_SOURCE_DIR;
  for (const char* folder : {"game", "assets/config", "assets/content"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() &&
          (ext == ".cpp" || ext == ".h" || ext == ".inc" || ext == ".json"))
        files.push_back(entry.path());
    }
  }
  return files;
}

TEST(ShippedTextFontCoverage, EveryCharacterOfEveryShippedTextHasAGlyph) {
  std::string error;
  auto text = engine::text::TextEngine::CreateDefault(&error);
  ASSERT_NE(text, nullptr) << error;
  // Missing characters, each with the first place it was found.
  std::map<char32_t, std::string> missing;
  std::size_t checked = 0;
  for (const fs::path& file : ShippedTextFiles()) {
    for (const auto& [line, literal] :
         NonAsciiStrings(platform::ReadFileBytes(file).value_or(""))) {
      ++checked;
      for (char32_t c : engine::text::DecodeUtf8(literal)) {
        if (IsInvisibleControl(c) || (text->Covers(c) && text->Covers(c, true))) continue;
        missing.emplace(c, file.lexically_relative(GAME_SOURCE_DIR).string() + ":" +
                               std::to_string(line) + " \"" + literal + "\"");
      }
    }
  }
  EXPECT_GT(checked, 100u) << "the scan found too few texts to be reading the game's";
  for (const auto& [c, where] : missing)
    ADD_FAILURE() << "U+" << std::hex << std::uppercase << static_cast<uint32_t>(c)
                  << " has no glyph in the shipped fonts, first in " << where;
}

TEST(ShippedTextFontCoverage, ACharacterNoFontHasIsReportedAsNotCovered) {
  auto text = engine::text::TextEngine::CreateDefault();
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->Covers(U'ب'));
  EXPECT_TRUE(text->Covers(U'A', true));
  EXPECT_TRUE(text->Covers(U'۵'));
  EXPECT_FALSE(text->Covers(U'\u2713'));  // the check mark the fonts lack
}

}  // namespace

namespace {

bool HasPersianLetter(const std::u32string& text) {
  for (char32_t c : text)
    if (c >= 0x0600 && c <= 0x06FF) return true;
  return false;
}

}  // namespace

TEST(ShippedPersianTexts, JoinTheSuffixYehWithAZwnjAndAskWithThePersianQuestionMark) {
  // "مسابقه ی" (a space before the suffix) is written "مسابقه‌ی"; a Persian
  // sentence asks with "؟", never "?".
  static const std::wregex detachedYeh(L"[\u0600-\u06FF] \u06CC(?![\u0600-\u06FF])");
  for (const fs::path& file : ShippedTextFiles()) {
    for (const auto& [line, literal] :
         NonAsciiStrings(platform::ReadFileBytes(file).value_or(""))) {
      const std::u32string text = engine::text::DecodeUtf8(literal);
      if (!HasPersianLetter(text)) continue;
      const std::wstring wide(text.begin(), text.end());
      const std::string where =
          file.lexically_relative(GAME_SOURCE_DIR).string() + ":" + std::to_string(line);
      EXPECT_FALSE(std::regex_search(wide, detachedYeh)) << where << " \"" << literal << "\"";
      EXPECT_EQ(literal.find('?'), std::string::npos) << where << " \"" << literal << "\"";
    }
  }
}
