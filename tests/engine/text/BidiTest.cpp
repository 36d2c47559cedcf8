// The game's right-to-left number rule, checked against the number formats
// the game builds: the logical text a formatter returns and the order the
// player must see on screen.

#include <gtest/gtest.h>

#include <string>

#include "TextTestSupport.h"
#include "engine/text/Bidi.h"
#include "engine/text/Utf8.h"

namespace engine::text {
namespace {

struct Case {
  std::string logical;  // what the formatter returns
  std::string visual;   // left to right on screen
};

// Grouped digits: lowest group first in logical order; the player reads the
// usual grouping, so the screen shows exactly what the player reads.
TEST(NumberRuleTest, GroupedDigitsReadInTheUsualOrder) {
  const Case cases[] = {
      {"0", "0"},           {"999", "999"}, {"000,1", "1,000"}, {"567,234,1", "1,234,567"},
      {"500,20", "20,500"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VisualOrderUtf8(c.logical), c.visual) << c.logical;
  }
}

// Short amounts: fraction before the point in logical order, then the unit
// word. On screen the word stands on the left (read last) and the number on
// its right reads as the player expects.
TEST(NumberRuleTest, ShortAmountsWithUnitWords) {
  const std::string thousand = testing::OnScreen("هزار");
  const std::string million = testing::OnScreen("میلیون");
  const std::string billion = testing::OnScreen("میلیارد");
  const Case cases[] = {
      {"999", "999"},
      {"1 هزار", thousand + " 1"},
      {"2.1 هزار", thousand + " 1.2"},
      {"23.1 هزار", thousand + " 1.23"},
      {"5.1 هزار", thousand + " 1.5"},
      {"3.12 هزار", thousand + " 12.3"},
      {"12 هزار", thousand + " 12"},
      {"123 هزار", thousand + " 123"},
      {"23.1 میلیون", million + " 1.23"},
      {"2 میلیون", million + " 2"},
      {"123 میلیون", million + " 123"},
      {"1 میلیارد", billion + " 1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VisualOrderUtf8(c.logical), c.visual) << c.logical;
  }
}

// Rounded amounts are plain digit runs without separators: shown unchanged.
TEST(NumberRuleTest, RoundedAmountsStayAsTheyAre) {
  for (const char* amount : {"0", "990", "1200", "9900", "12000", "99000", "10000"}) {
    EXPECT_EQ(VisualOrderUtf8(amount), amount);
  }
}

TEST(NumberRuleTest, CountdownWrittenSecondsFirstReadsMinutesFirst) {
  EXPECT_EQ(VisualOrderUtf8("05:12"), "12:05");
  EXPECT_EQ(VisualOrderUtf8("09:59:01"), "01:59:09");
  EXPECT_EQ(VisualOrderUtf8("00:00"), "00:00");
}

TEST(NumberRuleTest, MixedPersianSentence) {
  // "You have 20,000 coins and 3 dice" with the amount written lowest group first.
  const std::string logical = "شما 000,20 سکه و 3 تاس دارید";
  const std::string visual = testing::OnScreen("دارید") + " " + testing::OnScreen("تاس") + " 3 " +
                             testing::OnScreen("و") + " " + testing::OnScreen("سکه") + " 20,000 " +
                             testing::OnScreen("شما");
  EXPECT_EQ(VisualOrderUtf8(logical), visual);
}

// A number after a Latin word in a right-to-left paragraph must not be
// absorbed into the Latin run: its digit runs still go right to left.
TEST(NumberRuleTest, NumberAfterLatinWordKeepsTheRule) {
  EXPECT_EQ(VisualOrderUtf8("Level 05:12"), "Level 12:05");
  EXPECT_EQ(VisualOrderUtf8("سطح Level 000,1"), "Level 1,000 " + testing::OnScreen("سطح"));
  EXPECT_EQ(VisualOrderUtf8("000,1 Coins"), "Coins 1,000");
}

TEST(NumberRuleTest, OnlySeparatorsBetweenDigitsAreTurned) {
  const std::u32string text = U"1,2, ,3.x";
  EXPECT_TRUE(IsSeparatorBetweenDigits(text, 1));
  EXPECT_FALSE(IsSeparatorBetweenDigits(text, 3));  // followed by a space
  EXPECT_FALSE(IsSeparatorBetweenDigits(text, 7));  // followed by a letter
  EXPECT_FALSE(IsSeparatorBetweenDigits(text, 0));
  // Persian digits obey the same rule.
  EXPECT_EQ(VisualOrderUtf8("۰۰۰,۱"), "۱,۰۰۰");
}

// Left-to-right paragraphs keep standard bidi: a number stays one number.
TEST(NumberRuleTest, LeftToRightParagraphsUseStandardBidi) {
  EXPECT_EQ(VisualOrderUtf8("1,000 coins", BaseDirection::LeftToRight), "1,000 coins");
  EXPECT_EQ(VisualOrderUtf8("Score 12:05", BaseDirection::Auto), "Score 12:05");
  // Auto with a Persian first letter resolves right to left, with the rule.
  EXPECT_EQ(VisualOrderUtf8("سکه 000,1", BaseDirection::Auto), "1,000 " + testing::OnScreen("سکه"));
  // Auto without any strong letter falls back to the game's direction.
  EXPECT_EQ(VisualOrderUtf8("000,1", BaseDirection::Auto), "1,000");
}

TEST(NumberRuleTest, LinesOfAParagraphAreReorderedOnTheirOwn) {
  const std::u32string paragraph = DecodeUtf8("سلام 000,1 دنیا");
  BidiParagraph bidi = AnalyzeParagraph(paragraph, BaseDirection::RightToLeft);
  EXPECT_TRUE(bidi.rightToLeft);
  // The line holding only the number: "1,000" on screen.
  EXPECT_EQ(VisualLineOrder(bidi, 5, 10), (std::vector<int>{9, 8, 5, 6, 7}));
  // A line of Persian alone is simply reversed.
  EXPECT_EQ(VisualLineOrder(bidi, 0, 4), (std::vector<int>{3, 2, 1, 0}));
  EXPECT_TRUE(VisualLineOrder(bidi, 7, 7).empty());
  EXPECT_EQ(VisualLineOrder(bidi, 12, 99).size(), 3u);  // clamped to the paragraph
}

TEST(NumberRuleTest, ParagraphsAreOrderedSeparately) {
  EXPECT_EQ(VisualOrderUtf8("000,1\n05:12"), "1,000\n12:05");
  EXPECT_EQ(VisualOrderUtf8(""), "");
  EXPECT_EQ(VisualOrderUtf8("\n"), "\n");
}

TEST(NumberRuleTest, LatinWordInsidePersianKeepsItsOrder) {
  const std::string logical = "بازی Monopoly جدید";
  EXPECT_EQ(VisualOrderUtf8(logical),
            testing::OnScreen("جدید") + " Monopoly " + testing::OnScreen("بازی"));
}

TEST(Utf8Test, MalformedBytesBecomeReplacementCharacters) {
  EXPECT_EQ(DecodeUtf8("a\xFF"
                       "b"),
            U"a\uFFFDb");
  EXPECT_EQ(DecodeUtf8("\xE2\x82"), U"\uFFFD\uFFFD");
  EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");  // overlong
  EXPECT_EQ(EncodeUtf8(DecodeUtf8("سلام 😀")), "سلام 😀");
}

}  // namespace
}  // namespace engine::text
