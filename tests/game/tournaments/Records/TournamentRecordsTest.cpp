// The tournaments' wire records and the signature of their submissions.

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "game/tournaments/Records/TournamentRecords.h"
#include "game/tournaments/Records/TournamentSignature.h"

namespace game {
namespace {

// Pins the exact text the tournaments send and sign, and how replies are read back. The signature
// tests build up from the joined message to its HMAC and then to a whole submission stamped by a
// virtual clock; the record tests compare request bodies as text and parse sample replies, looking
// at defaults, order and wrong types. The tests share only this key, whose 32 characters are the
// length IsValidSigningKey accepts below.
constexpr const char* kKey = "TestSigningKey0123456789abcdefgh";

// The message is the id, the seconds and the value joined without separators: "abc", 12 and 25
// give "abc1225".
TEST(TournamentSignatureTest, SignsIdSecondsAndValueAsAnIndependentHmacDoes) {
  // Expected digests from Python's hmac module under the same key.
  struct Case {
    const char* id;
    int64_t seconds;
    int64_t value;
    const char* message;
    const char* hex;
  };
  const Case cases[] = {
      {"abc", 12, 25, "abc1225",
       "d6cc822fd52af25eb3e59acfa4586005d65eed60176651d46f5faf4e8493e64f"},
      // An empty id: the message starts with the seconds.
      {"", 12, 25, "1225", "dad08de2fa708de5ed337dfde339b7c7d2689bf701256290fe53b902f2dfa330"},
      // A score of 0 signs "0" as its last part.
      {"abc", 12, 0, "abc120", "5a362380233b6b3a04fb3fb11ce98fbf76908579248859105b927dc107517103"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(SubmissionMessage(c.id, c.seconds, c.value), c.message);
    // Hashes the expected text and not SubmissionMessage's result, so a wrong message and a wrong
    // digest fail separately.
    EXPECT_EQ(GenerateHmac(c.message, kKey), c.hex);
  }
  // A negative value keeps its minus sign, the only mark between the seconds and the value.
  EXPECT_EQ(SubmissionMessage("x", 5, -3), "x5-3");
}

TEST(TournamentSignatureTest, SignsTheWholeSecondsItSendsAndRepeatsWithinASecond) {
  // The clock stands at three quarters of a second, so the expected 1767225600 proves the fraction
  // is dropped; rounding would give 1767225601.
  engine::Clock clock = engine::Clock::Virtual(
      engine::DateTime::FromUnixSeconds(1767225600.75, engine::DateTimeKind::Utc));
  const SubmissionSignature first = SignSubmission(clock, "daily-1", 40, kKey);
  EXPECT_EQ(first.timestamp, 1767225600);
  // "daily-1", 1767225600 and 40 run together. The signed seconds must be the ones sent as the
  // timestamp, or a receiver could not rebuild the message.
  EXPECT_EQ(first.key, GenerateHmac("daily-1176722560040", kKey));
  // A digest of 32 bytes written as two hex digits each.
  EXPECT_EQ(first.key.size(), 64u);
  // The virtual clock has not moved, so the same input signs the same; below, a value one higher
  // or another key of valid length must change the result.
  EXPECT_EQ(SignSubmission(clock, "daily-1", 40, kKey).key, first.key);
  EXPECT_NE(SignSubmission(clock, "daily-1", 41, kKey).key, first.key);
  EXPECT_NE(SignSubmission(clock, "daily-1", 40, "OtherSigningKey0123456789abcdefg").key,
            first.key);

  EXPECT_TRUE(IsValidSigningKey(kKey));
  // Empty, too short, 32 characters with a '!' among them, and 33 characters: the third shows that
  // length alone is not enough.
  for (const char* bad :
       {"", "short", "TestSigningKey0123456789abcdefg!", "TestSigningKey0123456789abcdefghi"})
    EXPECT_FALSE(IsValidSigningKey(bad)) << bad;
}

// The records are filled by position, and their members stand in different orders: the signature
// comes first in the daily body but third in the other two. Comparing whole strings catches a
// swapped or sorted member that a comparison of parsed JSON would miss.
TEST(TournamentRecordsTest, BodiesKeepTheirMemberOrderAndTheEmptyBodyIsBraces) {
  LeaderboardTokenRequestBody daily{"sig", "t1", 25, 12};
  EXPECT_EQ(RequestBodyText(daily),
            R"({"key":"sig","tournamentId":"t1","tokenAmount":25,"timestamp":12})");
  ShopCrownTokenRequestBody shop{30000, "p1", "sig", 12};
  EXPECT_EQ(RequestBodyText(shop),
            R"({"price":30000,"tournamentId":"p1","key":"sig","timestamp":12})");
  CommunityChestCrownTokenRequestBody chest{3, "p1", "sig", 12};
  EXPECT_EQ(RequestBodyText(chest),
            R"({"threshold":3,"tournamentId":"p1","key":"sig","timestamp":12})");
  EXPECT_EQ(RequestBodyText(EmptyRequestBody{}), "{}");
}

TEST(TournamentRecordsTest, RepliesReadWithDefaultsForMissingMembers) {
  // The row keys as the backend writes them: six player keys, then score and rank.
  LeaderboardUserData row;
  row.userId = "u1";
  row.tokenAmount = 7;
  // Ordered JSON keeps the order of writing, so the loop sees the keys as they go out. Only two
  // members were set, yet all eight keys must appear.
  const platform::json::OrderedJson written = row;
  std::vector<std::string> keys;
  for (const auto& [key, value] : written.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"userId", "userName", "userIndexAvatar", "userAvatar",
                                            "netWorth", "userPawnIndex", "tokenAmount", "rank"}));

  // The first row leaves out most members to show their defaults; the second sets them all, with
  // -1 as an avatar index that must survive reading.
  auto board = platform::json::Parse<TournamentLeaderBoardResponse>(
      R"({"succeed":true,"data":{"current":{"tokenAmount":40,"rank":3},
          "top100":[{"userId":"a","tokenAmount":90,"rank":1},
                    {"userId":"b","userName":"نگار","userIndexAvatar":-1,"userAvatar":"p.png",
                     "netWorth":1200,"userPawnIndex":4,"tokenAmount":60,"rank":2}]},
          "contract":{"message":""}})");
  ASSERT_TRUE(board);
  EXPECT_EQ(board->data.current.rank, 3);
  ASSERT_TRUE(board->data.top100);
  ASSERT_EQ(board->data.top100->size(), 2u);
  const LeaderboardUserData& first = (*board->data.top100)[0];
  EXPECT_EQ(first.userName, "");
  EXPECT_EQ(first.userIndexAvatar, 0);
  EXPECT_EQ(first.netWorth, 0);
  EXPECT_EQ(first.tokenAmount, 90);
  const LeaderboardUserData& second = (*board->data.top100)[1];
  EXPECT_EQ(second.userIndexAvatar, -1);
  EXPECT_EQ(second.userPawnIndex, 4);
  EXPECT_EQ(second.rank, 2);

  // top100 absent or null: a valid standing with nobody listed.
  for (const char* text : {R"({"data":{"current":{"tokenAmount":1,"rank":150}}})",
                           R"({"data":{"current":{"tokenAmount":1,"rank":150},"top100":null}})"}) {
    SCOPED_TRACE(text);
    auto alone = platform::json::Parse<TournamentLeaderBoardResponse>(text);
    ASSERT_TRUE(alone);
    // Absent and null both leave the optional empty, which stays distinct from a list with no
    // rows.
    EXPECT_FALSE(alone->data.top100.has_value());
    EXPECT_EQ(alone->data.current.rank, 150);
  }

  // The daily tournament: only endAt - serverTime of one reply is used.
  auto daily = platform::json::Parse<TournamentResponse>(
      R"({"succeed":true,"data":{"tournament":{"_id":"daily-20260101",
          "startAt":"2026-01-01T00:00:00.000Z","endAt":"2026-01-02T00:00:00.000Z"},
          "serverTime":"2026-01-01T20:30:00.000Z"}})");
  ASSERT_TRUE(daily);
  EXPECT_EQ(daily->data.tournament._id, "daily-20260101");
  // From 20:30 to midnight is 3.5 hours. Both times come from the server, so the device's clock
  // plays no part.
  EXPECT_EQ(daily->data.tournament.endAt - daily->data.serverTime,
            engine::TimeSpan::FromHours(3.5));

  // An empty data object still reads as a reply, with rank 0.
  auto rank = platform::json::Parse<SendTokenResponse>(R"({"succeed":true,"data":{}})");
  ASSERT_TRUE(rank);
  EXPECT_EQ(rank->data.rank, 0);
  auto prizes =
      platform::json::Parse<TournamentRewards>(R"({"succeed":true,"data":{"rewards":["a","b"]}})");
  ASSERT_TRUE(prizes);
  EXPECT_EQ(prizes->data.rewards, (std::vector<std::string>{"a", "b"}));
  // A member of the wrong type does not read.
  EXPECT_FALSE(platform::json::Parse<TournamentResponse>(R"({"data":{"tournament":{"_id":5}}})"));
}

}  // namespace
}  // namespace game
