/*
 * Checks the mapping between records and JSON text: PLATFORM_JSON_RECORD lists a type's fields,
 * ToText writes them and Parse reads them back into an optional. The sample records cover
 * defaults, nulls, maps with number and enum keys, nested records and dates. The later tests go
 * through input that must be refused, with a reason in the error string, and end with FindMember,
 * which looks up members without a record.
 */
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace platform::json {
namespace records {

enum class TriggerKind { EnterDay, LevelUp };
NLOHMANN_JSON_SERIALIZE_ENUM(TriggerKind, {{TriggerKind::EnterDay, "EnterDay"},
                                           {TriggerKind::LevelUp, "LevelUp"}})

struct Item {
  // The defaults here and in Document are mostly not zero or empty, so a missing member can be
  // told from one that was reset.
  int Index = -1;
  std::string Name = "none";
};
PLATFORM_JSON_RECORD(Item, Index, Name)

struct Document {
  int Count = 7;
  bool Succeed = false;
  std::optional<std::string> Data;
  std::vector<Item> Items;
  std::map<int, int> Scores;
  std::map<TriggerKind, std::vector<int>> Triggers;
  engine::DateTime When;
  std::optional<Item> Best;
};
PLATFORM_JSON_RECORD(Document, Count, Succeed, Data, Items, Scores, Triggers, When, Best)

}  // namespace records

using records::Document;
using records::Item;
using records::TriggerKind;

TEST(JsonRecord, WritesDeclaredNamesInOrderWithNullsAndTextKeys) {
  Document d;
  d.Items = {{1, "a"}};
  // The map sorts its keys as numbers, so 2 is written before 10; sorted as text, "10" would come
  // first.
  d.Scores = {{10, 1}, {2, 3}};
  d.Triggers = {{TriggerKind::LevelUp, {4}}};
  d.When = engine::DateTime(2024, 3, 9, 14, 5, 6, 250, engine::DateTimeKind::Utc);
  EXPECT_EQ(ToText(d), R"({"Count":7,"Succeed":false,"Data":null,"Items":[{"Index":1,"Name":"a"}],)"
                       R"("Scores":{"2":3,"10":1},"Triggers":{"LevelUp":[4]},)"
                       R"("When":")" +
                           d.When.ToRoundTripString() + R"(","Best":null})");
  auto back = Parse<Document>(ToText(d, 2));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Scores, d.Scores);
  EXPECT_EQ(back->Triggers, d.Triggers);
  EXPECT_EQ(back->When, d.When);
  EXPECT_EQ(back->When.Kind(), engine::DateTimeKind::Utc);
  EXPECT_FALSE(back->Data);
  EXPECT_FALSE(back->Best);
}

TEST(JsonRecord, ReadsExactNamesFirstThenAnyCase) {
  struct Case {
    const char* text;
    int count;
    bool succeed;
    std::optional<std::string> data;
  };
  // A count of 7 means the default was left alone, while the null case must give 0. The two
  // exact-name cases swap the order of the members, so neither a first-wins nor a last-wins reader
  // would pass both.
  const Case cases[] = {
      // The reply envelope's lower-case members fill the record's fields.
      {R"({"succeed":true,"data":"x"})", 7, true, "x"},
      // An exact match wins over a case-insensitive one, in either order.
      {R"({"count":1,"Count":2})", 2, false, std::nullopt},
      {R"({"Count":2,"COUNT":1})", 2, false, std::nullopt},
      // Missing members keep the defaults; unknown ones are ignored.
      {R"({"token":"t","extra":{"a":1}})", 7, false, std::nullopt},
      // A null resets a member to its empty value.
      {R"({"Count":null,"Data":null})", 0, false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    auto d = Parse<Document>(c.text, &error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->Count, c.count);
    EXPECT_EQ(d->Succeed, c.succeed);
    EXPECT_EQ(d->Data, c.data);
  }
}

TEST(JsonRecord, NestedRecordsKeepTheirOwnDefaults) {
  // The loose name match also holds inside nested records: "index" and "NAME" fill Index and Name.
  // The empty object still makes an Item, with Index -1.
  auto d = Parse<Document>(R"({"items":[{"index":3},{}],"best":{"NAME":"b"}})");
  ASSERT_TRUE(d);
  ASSERT_EQ(d->Items.size(), 2u);
  EXPECT_EQ(d->Items[0].Index, 3);
  EXPECT_EQ(d->Items[0].Name, "none");
  EXPECT_EQ(d->Items[1].Index, -1);
  ASSERT_TRUE(d->Best);
  EXPECT_EQ(d->Best->Name, "b");
  EXPECT_EQ(d->Best->Index, -1);
}

TEST(JsonRecord, HostileOrMistypedTextGivesNothingWithAReason) {
  // The list mixes wrong value types, an array at the top, a map key that is not a number, a date
  // that cannot be read, an object left open and empty text. None of them may yield a partly
  // filled record.
  const char* bad[] = {
      R"({"Count":"seven"})",
      R"({"Items":{"Index":1}})",
      R"([1,2])",
      R"({"Scores":{"ten":1}})",
      R"({"When":"yesterday"})",
      R"({"When":5})",
      R"({"Count":1)",
      "",
  };
  for (const char* text : bad) {
    std::string error;
    EXPECT_FALSE(Parse<Document>(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

namespace records {
// Slot has no text mapping, unlike TriggerKind, so it travels as its number: 1 is Second.
enum class Slot { First, Second };
struct Numbers {
  int Int = 0;
  int64_t Long = 0;
  uint64_t Amount = 0;
  float Ratio = 0;
  Slot Kind = Slot::First;
  std::vector<int64_t> Longs;
  std::map<int, int> ByDay;
  std::map<std::string, uint64_t> Totals;
  std::optional<std::vector<int>> Maybe;
  std::vector<Item> Items;
};
PLATFORM_JSON_RECORD(Numbers, Int, Long, Amount, Ratio, Kind, Longs, ByDay, Totals, Maybe, Items)
}  // namespace records

TEST(JsonRecord, NumbersAreReadAsTheyAreOrRefused) {
  using records::Numbers;
  // Kept: every value the field can hold, whole floats in integer fields and
  // flags, as before.
  auto fine = Parse<Numbers>(
      R"({"Int":-2147483648,"Long":-9223372036854775808,"Amount":18446744073709551615,)"
      R"("Ratio":3.0e38,"Kind":1,"Longs":[9223372036854775807],"ByDay":{"3":2147483647},)"
      R"("Totals":{"a":0},"Maybe":[4.0,true],"Items":[{"Index":2147483647}]})");
  ASSERT_TRUE(fine);
  EXPECT_EQ(fine->Int, std::numeric_limits<int>::min());
  EXPECT_EQ(fine->Long, std::numeric_limits<int64_t>::min());
  EXPECT_EQ(fine->Amount, std::numeric_limits<uint64_t>::max());
  EXPECT_FLOAT_EQ(fine->Ratio, 3.0e38f);
  EXPECT_EQ(fine->Kind, records::Slot::Second);
  EXPECT_EQ(fine->Longs, std::vector<int64_t>{std::numeric_limits<int64_t>::max()});
  EXPECT_EQ(fine->ByDay.at(3), std::numeric_limits<int>::max());
  // 4.0 is read as 4 and true as 1, since neither loses anything in an int.
  EXPECT_EQ(fine->Maybe, (std::vector<int>{4, 1}));
  EXPECT_EQ(fine->Items.at(0).Index, std::numeric_limits<int>::max());

  // Refused: a value the field would hold as another number.
  const char* refused[] = {
      R"({"Int":1e300})",
      R"({"Int":2147483648})",
      R"({"Int":-2147483649})",
      R"({"Int":2.5})",
      R"({"Long":9223372036854775808})",
      R"({"Long":1e19})",
      R"({"Amount":-1})",
      R"({"Amount":1.8446744073709552e19})",
      R"({"Ratio":1e39})",
      R"({"Kind":4294967296})",
      R"({"Longs":[1,18446744073709551615]})",
      R"({"ByDay":{"1":1e300}})",
      R"({"Totals":{"a":-5}})",
      R"({"Maybe":[1,4294967296]})",
      R"({"Items":[{"Index":1e10}]})",
  };
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(Parse<Numbers>(text, &error));
    // The text is checked too, so a refusal for another cause, such as a typing slip in the
    // sample, does not pass.
    EXPECT_NE(error.find("out of range"), std::string::npos) << error;
  }
}

TEST(JsonRecord, FindMemberServesAdHocReads) {
  Json reply = Json::parse(R"({"Succeed":true,"contract":{"Message":"m"}})");
  // The lookup ignores case in both directions: "Contract" finds "contract" here, and "message"
  // finds "Message" below.
  const Json* contract = FindMember(reply, "Contract");
  ASSERT_NE(contract, nullptr);
  const Json* message = FindMember(*contract, "message");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->get<std::string>(), "m");
  EXPECT_EQ(FindMember(reply, "missing"), nullptr);
  // A value that is not an object has no members, so the answer is null and not an exception.
  EXPECT_EQ(FindMember(Json::parse("[1]"), "x"), nullptr);
}

}  // namespace platform::json
