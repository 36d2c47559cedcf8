#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace platform::json {
namespace records {

enum class TriggerKind { EnterDay, LevelUp };
NLOHMANN_JSON_SERIALIZE_ENUM(TriggerKind, {{TriggerKind::EnterDay, "EnterDay"},
                                           {TriggerKind::LevelUp, "LevelUp"}})

struct Item {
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

TEST(JsonRecord, FindMemberServesAdHocReads) {
  Json reply = Json::parse(R"({"Succeed":true,"contract":{"Message":"m"}})");
  const Json* contract = FindMember(reply, "Contract");
  ASSERT_NE(contract, nullptr);
  const Json* message = FindMember(*contract, "message");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->get<std::string>(), "m");
  EXPECT_EQ(FindMember(reply, "missing"), nullptr);
  EXPECT_EQ(FindMember(Json::parse("[1]"), "x"), nullptr);
}

}  // namespace platform::json
