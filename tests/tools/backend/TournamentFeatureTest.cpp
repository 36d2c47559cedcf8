// The local backend's daily tournament: one a day with bot players of its
// own, signed score submissions checked with the shared key (a forged or
// tampered one refused), standings ranked, and finished ones by id.

#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>

#include "platform/crypto/Crypto.h"
#include "tests/support/BackendFixture.h"

namespace localbackend {
namespace {

using nlohmann::json;

// 2026-01-01 20:00 UTC.
constexpr int64_t kStartMs = 1767297600000;
constexpr int64_t kDayMs = 86400000;

// Each test runs its own backend and talks to it over HTTP on the loopback address, as the game
// would. The backend reads the time from nowMs_, so a test moves to another day by adding to it.
class TournamentFeatureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::TestBackend::Options options;
    // The clock captures the fixture, so the backend must be stopped before the fixture goes;
    // TearDown does that.
    options.clockMs = [this] { return nowMs_.load(); };
    backend_ = std::make_unique<testsupport::TestBackend>(options);
    ASSERT_TRUE(backend_->Start());
  }
  void TearDown() override { backend_->Stop(); }

  // Sends one request and gives back the parsed reply. `body` is used only when the method isn't
  // GET, an empty token leaves the Authorization header out, and `status` may be null.
  json Send(const std::string& method, const std::string& path, const std::string& token,
            const std::string& body = "", int* status = nullptr) {
    httplib::Client client("127.0.0.1", backend_->Server().Port());
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    auto res = method == "GET" ? client.Get(path.c_str(), headers)
                               : client.Post(path.c_str(), headers, body, "application/json");
    // Status 0 means that no reply came at all, which no expected status matches.
    if (status != nullptr) *status = res ? res->status : 0;
    // Parsing without exceptions turns a malformed body into a discarded value, so the test fails
    // on its expectations instead of being thrown out of.
    return res ? json::parse(res->body, nullptr, false) : json();
  }
  // Logging in again with the same device would revoke the token handed out before, so the tests
  // log in once per device and keep the token.
  std::string Login(const std::string& device) {
    return Send("POST", "/v0/auth/guest", "",
                json{{"deviceUniqueId", device}, {"vevivedivId", ""}, {"clientAppVersion", "1"}}
                    .dump())["token"];
  }
  // A submission signed as the game signs it (`key` the signing key).
  json Body(const std::string& id, int64_t score, int64_t seconds,
            const std::string& key = testsupport::kTestSigningKey) {
    // The three parts are joined without separators, in this order: id, seconds, score. For 5000
    // points at the start time the message is "daily-20260101" + "1767297600" + "5000". Another
    // order gives another signature, and the backend would refuse it.
    const std::string message = id + std::to_string(seconds) + std::to_string(score);
    return {{"key", platform::crypto::ToHex(platform::crypto::HmacSha256(key, message))},
            {"tournamentId", id},
            {"tokenAmount", score},
            {"timestamp", seconds}};
  }
  json Submit(const std::string& token, const json& body, int* status) {
    return Send("POST", "/v0/leaderboards/daily", token, body.dump(), status);
  }
  int64_t Seconds() const { return nowMs_ / 1000; }

  // Atomic because the test thread changes it while the server's threads may be reading it. It is
  // declared before backend_, so it also outlives it on destruction.
  std::atomic<int64_t> nowMs_{kStartMs};
  std::unique_ptr<testsupport::TestBackend> backend_;
};

TEST_F(TournamentFeatureTest, ServesTodaysTournamentWithBotsSoNoBoardIsEmpty) {
  int status = 0;
  // Without a token the route must answer 401 before it gives anything away about the tournament.
  Send("GET", "/v0/tournaments/daily", "", "", &status);
  EXPECT_EQ(status, 401);
  const std::string token = Login("device-a");
  const json daily = Send("GET", "/v0/tournaments/daily", token, "", &status);
  EXPECT_EQ(status, 200);
  // The id carries the UTC date, and the tournament runs from midnight to midnight around the
  // 20:00 start time.
  EXPECT_EQ(daily["data"]["tournament"]["_id"], "daily-20260101");
  EXPECT_EQ(daily["data"]["tournament"]["startAt"], "2026-01-01T00:00:00.0000000Z");
  EXPECT_EQ(daily["data"]["tournament"]["endAt"], "2026-01-02T00:00:00.0000000Z");
  EXPECT_EQ(daily["data"]["serverTime"], "2026-01-01T20:00:00.0000000Z");

  const json board = Send("GET", "/v0/leaderboards/daily", token);
  const json& top = board["data"]["top100"];
  // Nobody has submitted a score, so the 20 rows are all bots.
  ASSERT_EQ(top.size(), 20u);
  for (std::size_t i = 0; i < top.size(); ++i) {
    EXPECT_EQ(top[i]["rank"], i + 1);
    if (i > 0) {
      // Neighbours may tie, so the points must only never rise from one row to the next.
      EXPECT_LE(top[i]["tokenAmount"], top[i - 1]["tokenAmount"]);
    }
    for (const char* key :
         {"userId", "userName", "userIndexAvatar", "userAvatar", "netWorth", "userPawnIndex"})
      EXPECT_TRUE(top[i].contains(key)) << key;
  }
  // Not scored yet: behind every bot that has.
  EXPECT_EQ(board["data"]["current"]["tokenAmount"], 0);
  // A lower bound only: rank 2 or worse proves that at least one bot has points by 20:00, without
  // fixing how many do.
  EXPECT_GE(board["data"]["current"]["rank"].get<int>(), 2);
}

TEST_F(TournamentFeatureTest, AcceptsSignedScoresAndRefusesForgedOnes) {
  const std::string token = Login("device-a");
  const std::string other = Login("device-b");
  const std::string id = "daily-20260101";
  Send("GET", "/v0/tournaments/daily", token);
  int status = 0;
  const json accepted = Submit(token, Body(id, 5000, Seconds()), &status);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(accepted["data"]["tokenAmount"], 5000);
  // Rank 1 with 5000 points also needs every bot to be at 5000 or less at this hour.
  EXPECT_EQ(accepted["data"]["rank"], 1);
  EXPECT_EQ(Submit(other, Body(id, 6000, Seconds()), &status)["data"]["rank"], 1);
  // The 6000 points from the second device push the first one down to rank 2.
  EXPECT_EQ(Send("GET", "/v0/leaderboards/daily", token)["data"]["current"]["rank"], 2);

  struct Case {
    const char* name;
    json body;
    int status;
  };
  json tampered = Body(id, 100, Seconds());
  // The signature was made for 100 points, and changing the amount afterwards leaves it covering
  // another message.
  tampered["tokenAmount"] = 900000;
  json forged = Body(id, 900000, Seconds());
  // 64 characters is the length of a real SHA-256 value in hex, so the refusal must come from
  // comparing it and not from its shape.
  forged["key"] = std::string(64, 'a');
  // Each body differs from a good one in one respect, so the status tells which check refused it:
  // 403 for the signature or its age, 404 for a well signed but unknown id, 400 for a field that
  // is missing or out of range. The stale one is properly signed, an hour old.
  const Case refused[] = {
      {"a tampered score", tampered, 403},
      {"a forged signature", forged, 403},
      {"another key", Body(id, 900000, Seconds(), "OtherSigningKey0123456789abcdefg"), 403},
      {"a stale timestamp", Body(id, 900000, Seconds() - 3600), 403},
      {"an unknown tournament", Body("daily-19990101", 900000, Seconds()), 404},
      {"a negative score", Body(id, -1, Seconds()), 400},
      {"no signature", json{{"tournamentId", id}, {"tokenAmount", 1}, {"timestamp", Seconds()}},
       400},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    // Every refused body goes out with the first device's token, so a score let through by mistake
    // would show in the 5000 checked after the loop.
    const json reply = Submit(token, c.body, &status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(reply["succeed"], false);
  }
  // The kept score did not move; a lower score later does not lower it.
  EXPECT_EQ(Submit(token, Body(id, 10, Seconds()), &status)["data"]["tokenAmount"], 5000);

  // Once the day is over its tournament takes no more scores.
  nowMs_ += kDayMs;
  // Signed at the new time, so the timestamp is fresh and only the ended tournament can cause the
  // 409. The login still holds, since tokens age by the system clock and not by nowMs_.
  Submit(token, Body(id, 7000, Seconds()), &status);
  EXPECT_EQ(status, 409);
}

TEST_F(TournamentFeatureTest, ASignedScoreCountsForOneAccountOnly) {
  const std::string owner = Login("device-owner");
  const std::string thief = Login("device-thief");
  Send("GET", "/v0/tournaments/daily", owner);
  // Built once and sent unchanged three times. The account is no part of the signed message, so
  // the signature fits whoever sends it, and the backend has to tie it to the first account
  // itself.
  const json signed_ = Body("daily-20260101", 4000, Seconds());
  int status = 0;
  Submit(owner, signed_, &status);
  EXPECT_EQ(status, 200);
  Submit(owner, signed_, &status);
  EXPECT_EQ(status, 200) << "the owner's resend is harmless";
  Submit(thief, signed_, &status);
  EXPECT_EQ(status, 403);
  const json standings = Send("GET", "/v0/leaderboards/daily", thief)["data"];
  // The 403 alone wouldn't show that nothing was stored; a score of 0 does.
  EXPECT_EQ(standings["current"]["tokenAmount"], 0);
}

TEST_F(TournamentFeatureTest, GivesTheFinalStandingOfAFinishedTournamentById) {
  const std::string token = Login("device-a");
  Send("GET", "/v0/tournaments/daily", token);
  int status = 0;
  Submit(token, Body("daily-20260101", 42, Seconds()), &status);
  ASSERT_EQ(status, 200);

  nowMs_ += kDayMs;
  // A day later the same route serves a tournament with the next date in its id, while the earlier
  // one stays reachable through the history route.
  EXPECT_EQ(Send("GET", "/v0/tournaments/daily", token)["data"]["tournament"]["_id"],
            "daily-20260102");
  const json history =
      Send("GET", "/v0/leaderboards/daily/history/daily-20260101", token, "", &status);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(history["data"]["current"]["tokenAmount"], 42);
  const json& top = history["data"]["top100"];
  // The 20 bots and the one player who scored.
  ASSERT_EQ(top.size(), 21u);
  const int rank = history["data"]["current"]["rank"];
  // Ranks start at 1 and the array at 0, so the player's own row is at rank - 1.
  EXPECT_EQ(top[std::size_t(rank - 1)]["tokenAmount"], 42);
  // The same standing however late it is asked for.
  nowMs_ += kDayMs;
  // Compares the whole "data", so the bots' points must stay fixed too once the day is over.
  EXPECT_EQ(Send("GET", "/v0/leaderboards/daily/history/daily-20260101", token)["data"],
            history["data"]);

  // The second path holds an encoded slash and reads "../x" when decoded. It must get the same
  // JSON failure as an unknown id.
  for (const char* path :
       {"/v0/leaderboards/daily/history/daily-19990101", "/v0/leaderboards/daily/history/..%2Fx"}) {
    SCOPED_TRACE(path);
    const json missing = Send("GET", path, token, "", &status);
    EXPECT_EQ(status, 404);
    EXPECT_EQ(missing["succeed"], false);
  }
  EXPECT_EQ(
      Send("GET", "/v0/leaderboards/daily/history/daily-19990101", token)["contract"]["message"],
      "تورنمنت یافت نشد.");
}

}  // namespace
}  // namespace localbackend
