// The strict reader on small documents: value ranges, rewards of every kind,
// nested records and the warning for unknown members.

#include "game/core/config/StrictReader.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "game/core/config/EventCalendarDataSO.h"
#include "game/core/config/RewardConfig.h"

namespace {

using game::config::ObjectReader;
using game::config::ParseConfigAsset;
using game::config::Reward;

// Parses small JSON texts into a local record and checks the stored values, the exact error text
// or the logged warnings. Doc writes the text, and ReadFields hands the members of the record to
// ObjectReader under their JSON keys while ParseConfigAsset runs. Expected errors hold the file
// name and the path from the root "$", so they fix where a failure is reported as well as why. The
// last test stands apart and covers TimeOfDay and its comparison with a date-time.
struct Numbers {
  int32_t small = 0;
  uint64_t big = 0;
  float ratio = 0;
  std::vector<int32_t> list;
  std::vector<Reward> rewards;
  Reward single;
};

// Keep this in the namespace of Numbers, where a template can find it by its argument type. A key
// that is in the document but not read here is reported as unknown.
void ReadFields(ObjectReader& r, Numbers& v) {
  r.Field("small", v.small);
  r.Field("big", v.big);
  r.Field("ratio", v.ratio);
  r.Field("list", v.list);
  r.Field("rewards", v.rewards);
  r.Field("single", v.single);
}

// The arguments are pasted in as raw JSON without quoting. A case can therefore pass values no
// typed parameter could hold, such as 18446744073709551616, or a whole object for "single".
std::string Doc(const std::string& small, const std::string& big, const std::string& ratio,
                const std::string& rewards = "[]", const std::string& single = "null") {
  return "{\"small\": " + small + ", \"big\": " + big + ", \"ratio\": " + ratio +
         ", \"list\": [1, 2], \"rewards\": " + rewards + ", \"single\": " + single + "}";
}

TEST(StrictReader, IntegerAndNumberRanges) {
  // The first two rows sit on the limits and load; one step past a limit fails. "1.0" is refused
  // although it is whole, because it is not written as an integer. 1e39 fits a double but exceeds
  // the float maximum of about 3.4e38.
  struct Case {
    std::string small, big, ratio;
    std::string error;  // empty: loads
  } cases[] = {
      {"-2147483648", "18446744073709551615", "3", ""},
      {"2147483647", "0", "-0.25", ""},
      {"2147483648", "0", "0", "test.json: $.small: integer out of range of 32-bit integer"},
      {"-2147483649", "0", "0", "test.json: $.small: integer out of range of 32-bit integer"},
      {"1.0", "0", "0", "test.json: $.small: expected integer"},
      {"\"7\"", "0", "0", "test.json: $.small: expected integer"},
      {"0", "-1", "0", "test.json: $.big: expected non-negative integer"},
      {"0", "18446744073709551616", "0", "test.json: $.big: expected non-negative integer"},
      {"0", "0", "1e39", "test.json: $.ratio: number out of range"},
      {"0", "0", "true", "test.json: $.ratio: expected number"},
  };
  for (const auto& c : cases) {
    // The rows share the same checks, so the trace tells which one failed.
    SCOPED_TRACE(c.small + " " + c.big + " " + c.ratio);
    auto result = ParseConfigAsset<Numbers>(Doc(c.small, c.big, c.ratio), "test.json");
    if (c.error.empty()) {
      ASSERT_TRUE(result.ok()) << result.error().ToString();
      // Comparing as text shows that no digit was lost on the way, as would happen to
      // 18446744073709551615 if it passed through a double.
      EXPECT_EQ(std::to_string(result.value().small), c.small);
      EXPECT_EQ(std::to_string(result.value().big), c.big);
    } else {
      ASSERT_FALSE(result.ok());
      EXPECT_EQ(result.error().ToString(), c.error);
    }
  }
  auto result = ParseConfigAsset<Numbers>(Doc("0", "0", "3"), "test.json");
  ASSERT_TRUE(result.ok());
  EXPECT_FLOAT_EQ(result.value().ratio, 3.0f) << "an integer literal is a valid number";
}

TEST(StrictReader, RewardsOfEveryKind) {
  // "kind" selects the reward type, and the other members depend on it. The null entry becomes an
  // empty reward and keeps its place, which makes seven elements.
  const std::string rewards = R"([
    {"kind": "CashReward", "cashAmount": 1100, "cashRelatedStore": "Third", "cashPercentage": 0.5},
    {"kind": "DiceReward", "diceAmount": 25},
    {"kind": "PowerUpReward", "type": "BoardRush", "durationMin": 15},
    {"kind": "AlbumReward", "albumType": "Golden"},
    {"kind": "PawnReward", "pawnType": "Penguin"},
    {"kind": "LiveOpsReward", "amount": 3, "rewardType": "Premium"},
    null])";
  auto result = ParseConfigAsset<Numbers>(
      Doc("0", "0", "0", rewards, R"({"kind": "DiceReward", "diceAmount": 4})"), "test.json");
  ASSERT_TRUE(result.ok()) << result.error().ToString();
  const auto& list = result.value().rewards;
  ASSERT_EQ(list.size(), 7u);
  using game::config::RewardItems;
  EXPECT_EQ(list[0].Item(), RewardItems::Money);
  EXPECT_EQ(list[0].As<game::config::CashReward>()->cashAmount, 1100u);
  EXPECT_EQ(list[0].As<game::config::CashReward>()->cashRelatedStore,
            game::config::StoreCashPackage::Third);
  EXPECT_EQ(list[1].As<game::config::DiceReward>()->diceAmount, 25);
  EXPECT_EQ(list[2].As<game::config::PowerUpReward>()->type, game::config::PowerUpType::BoardRush);
  EXPECT_EQ(list[3].As<game::config::AlbumReward>()->albumType, game::config::AlbumType::Golden);
  EXPECT_EQ(list[4].As<game::config::PawnReward>()->pawnType, game::config::PawnType::Penguin);
  EXPECT_EQ(list[5].As<game::config::LiveOpsReward>()->amount, 3);
  EXPECT_EQ(list[5].Item(), RewardItems::LiveOps);
  EXPECT_TRUE(list[6].empty());
  EXPECT_FALSE(list[6].Item().has_value());
  EXPECT_STREQ(list[4].KindName(), "PawnReward");
  EXPECT_EQ(result.value().single.As<game::config::DiceReward>()->diceAmount, 4);
  // As gives null when the reward holds another kind, so a result may be dereferenced only where
  // the kind is known.
  EXPECT_EQ(list[1].As<game::config::CashReward>(), nullptr);
}

TEST(StrictReader, RewardErrorsNameTheirPath) {
  // The path names the innermost member at fault. With "[]" there is no member to name, so it
  // stops at $.single. The enum message lists the accepted names, so a change to PowerUpType
  // changes the expected text.
  struct Case {
    std::string single, error;
  } cases[] = {
      {R"({"diceAmount": 4})", "test.json: $.single.kind: missing field"},
      {R"({"kind": 2})", "test.json: $.single.kind: expected string"},
      {R"({"kind": "DiceReward"})", "test.json: $.single.diceAmount: missing field"},
      {R"({"kind": "PowerUpReward", "type": "Jetpack", "durationMin": 5})",
       "test.json: $.single.type: unknown PowerUpType \"Jetpack\" (expected one of MegaHeist, "
       "CashGrab, RollMatch, RentFrenzy, BoardRush, HighRoller, LandmarkRush, BuilderBash, None)"},
      {"[]", "test.json: $.single: expected reward object or null"},
  };
  for (const auto& c : cases) {
    auto result = ParseConfigAsset<Numbers>(Doc("0", "0", "0", "[]", c.single), "test.json");
    ASSERT_FALSE(result.ok()) << c.single;
    EXPECT_EQ(result.error().ToString(), c.error);
  }
}

TEST(StrictReader, UnknownMembersWarnAtEveryDepth) {
  auto ring = std::make_shared<engine::RingSink>();
  engine::Log::AddSink(ring);
  const std::string rewards = R"([{"kind": "DiceReward", "diceAmount": 2, "note": "x"}])";
  std::string doc = Doc("0", "0", "0", rewards);
  // Position 1 is just behind the opening brace, so "extra" becomes a member of the root object.
  doc.insert(1, "\"extra\": 1, ");
  auto result = ParseConfigAsset<Numbers>(doc, "test.json");
  // Removed before the first ASSERT, which leaves the test on failure and would keep the sink
  // attached for later tests.
  engine::Log::RemoveSink(ring);
  ASSERT_TRUE(result.ok()) << result.error().ToString();
  EXPECT_TRUE(ring->Contains("test.json: $.extra: unknown field, ignored"));
  EXPECT_TRUE(ring->Contains("test.json: $.rewards[0].note: unknown field, ignored"));
  EXPECT_FALSE(ring->Contains("$.small"));
}

TEST(StrictReader, BrokenTextIsAnErrorNotAnException) {
  for (const char* text : {"", "{", "{\"small\": }", "[1, 2", "\xff\xfe"}) {
    auto result = ParseConfigAsset<Numbers>(text, "test.json");
    ASSERT_FALSE(result.ok()) << text;
    EXPECT_EQ(result.error().file, "test.json");
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(result.error().message.rfind("invalid JSON: ", 0), 0u) << result.error().message;
  }
}

TEST(TimeOfDay, ClampsComparesAndFormats) {
  using game::config::TimeOfDay;
  // Hour and minute are clamped separately, to 0-23 and 0-59, with no carry: 7:75 becomes 07:59,
  // not 08:15.
  EXPECT_EQ(TimeOfDay(25, -3), TimeOfDay(23, 0));
  EXPECT_EQ(TimeOfDay(7, 75).ToString(), "07:59");
  EXPECT_EQ(TimeOfDay(22, 0).TotalMinutes(), 1320);
  EXPECT_LT(TimeOfDay(9, 59), TimeOfDay(10, 0));
  EXPECT_EQ(TimeOfDay(10, 0).CompareTo(TimeOfDay(10, 0)), 0);

  // The 30 seconds tell the two directions apart. In minutes both sides are 600, so ten is both <=
  // and >= at, while at on the left counts as later than ten.
  const engine::DateTime at(2026, 3, 5, 10, 0, 30);
  const TimeOfDay ten(10, 0);
  // This time on the left ignores the seconds; the date-time on the left does not.
  EXPECT_TRUE(ten <= at);
  EXPECT_TRUE(ten >= at);
  EXPECT_FALSE(at <= ten);
  EXPECT_TRUE(at > ten);
  EXPECT_TRUE(engine::DateTime(2026, 3, 5, 11, 59, 59) < TimeOfDay(12, 0));
  EXPECT_FALSE(engine::DateTime(2026, 3, 5, 12, 0, 0) < TimeOfDay(12, 0));
  // The date comes from the argument and the time from the object; the argument's 30 seconds are
  // dropped.
  EXPECT_EQ(TimeOfDay(4, 30).ToTodayDateTime(at), engine::DateTime(2026, 3, 5, 4, 30));
  EXPECT_EQ(game::config::TimeOfDayHash()(TimeOfDay(1, 2)),
            game::config::TimeOfDayHash()(TimeOfDay(1, 2)));
}

}  // namespace
