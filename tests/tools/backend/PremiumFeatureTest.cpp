// The local backend's premium contest: a weekly contest, crown submissions of
// purchases and the community chest checked with the shared key (a forged
// signature or a stale timestamp refused), each signed submission counted
// once, and the rank and history of a contest by id.

#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "platform/crypto/Crypto.h"
#include "tests/support/BackendFixture.h"

namespace localbackend {
namespace {

using nlohmann::json;

// 2026-01-01 20:00 UTC.
constexpr int64_t kStartMs = 1767297600000;
// The suffix makes the product 64-bit: 604800000 ms.
constexpr int64_t kWeekMs = 7 * 86400000LL;

// Runs each test against a fresh backend whose clock is nowMs_, so tests move time by assigning to
// it instead of waiting. SetUp leaves a logged-in guest in token_ and the running contest's id in
// contest_, which the signing and rank helpers depend on.
class PremiumFeatureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::TestBackend::Options options;
    // The clock is handed over before Start, so the contest is already chosen by test time.
    options.clockMs = [this] { return nowMs_.load(); };
    backend_ = std::make_unique<testsupport::TestBackend>(options);
    ASSERT_TRUE(backend_->Start());
    token_ = Login("premium-device");
    // Comes after the login because Send attaches token_ to the request.
    contest_ = Send("GET", "/v0/tournaments/premium")["data"]["tournament"]["_id"];
  }
  void TearDown() override { backend_->Stop(); }

  // An empty token stands for the fixture's own account, and the header is left out only while
  // token_ is still empty, as in the first login. Without a response the status is 0 and the
  // result is null; an unparsable body gives a discarded value instead of throwing.
  json Send(const std::string& method, const std::string& path, const std::string& body = "",
            int* status = nullptr, const std::string& token = "") {
    httplib::Client client("127.0.0.1", backend_->Server().Port());
    httplib::Headers headers;
    const std::string bearer = token.empty() ? token_ : token;
    if (!bearer.empty()) headers.emplace("Authorization", "Bearer " + bearer);
    auto res = method == "GET" ? client.Get(path.c_str(), headers)
                               : client.Post(path.c_str(), headers, body, "application/json");
    if (status != nullptr) *status = res ? res->status : 0;
    return res ? json::parse(res->body, nullptr, false) : json();
  }
  std::string Login(const std::string& device) {
    return Send("POST", "/v0/auth/guest",
                json{{"deviceUniqueId", device}, {"vevivedivId", ""}, {"clientAppVersion", "1"}}
                    .dump())["token"];
  }
  // Signs the contest id, the seconds and the value, joined in that order without separators, and
  // sends the HMAC as hex. The field name is not part of the signed message. Passing a different
  // key produces a well-formed but wrong signature.
  json Body(const char* field, int64_t value, int64_t seconds,
            const std::string& key = testsupport::kTestSigningKey) {
    const std::string message = contest_ + std::to_string(seconds) + std::to_string(value);
    return {{field, value},
            {"tournamentId", contest_},
            {"key", platform::crypto::ToHex(platform::crypto::HmacSha256(key, message))},
            {"timestamp", seconds}};
  }
  int Crowns() {
    return Send("GET", "/v0/leaderboards/premium/rank/" + contest_)["data"]["tokenAmount"];
  }
  int64_t Seconds() const { return nowMs_ / 1000; }

  // Atomic because the backend calls the clock while the test changes it. Declared before
  // backend_, so it is destroyed after the backend that reads it.
  std::atomic<int64_t> nowMs_{kStartMs};
  std::unique_ptr<testsupport::TestBackend> backend_;
  std::string token_;
  std::string contest_;
};

TEST_F(PremiumFeatureTest, SignedCrownsCountOnceAndForgedOrStaleOnesAreRefused) {
  // Rounds down to a whole week since the epoch: the start is 72000000 ms, or 20 hours, into its
  // week, so this is 2026-01-01 00:00 UTC and the contest ends on 2026-01-08. Only the ten date
  // characters are compared below.
  const int64_t week = kStartMs - kStartMs % kWeekMs;
  const json contest = Send("GET", "/v0/tournaments/premium")["data"];
  EXPECT_EQ(contest["tournament"]["endAt"].get<std::string>().substr(0, 10),
            engine::DateTime::FromUnixSeconds(double(week + kWeekMs) / 1000)
                .ToRoundTripString()
                .substr(0, 10));

  struct Refusal {
    const char* what;
    json body;
    int status;
  };
  // The first three carry all fields but fail a check, hence 403. The last lacks the key
  // altogether and gets 400, although its timestamp is stale too.
  const Refusal refused[] = {
      {"another key", Body("price", 15000, Seconds(), "WrongSigningKey0123456789abcdefg"), 403},
      {"a tampered price",
       [&] {
         json b = Body("price", 15000, Seconds());
         // Changed after signing, so the key still belongs to 15000.
         b["price"] = 150000;
         return b;
       }(),
       403},
      {"a stale timestamp", Body("price", 15000, Seconds() - 3600), 403},
      {"no signature", json{{"price", 15000}, {"tournamentId", contest_}, {"timestamp", 1}}, 400},
  };
  for (const Refusal& r : refused) {
    int status = 0;
    const json reply = Send("POST", "/v0/shop/tournament-reward", r.body.dump(), &status);
    EXPECT_EQ(status, r.status) << r.what;
    EXPECT_FALSE(reply["succeed"].get<bool>()) << r.what;
  }
  // None of the refused submissions may leave a crown behind.
  EXPECT_EQ(Crowns(), 0);

  int status = 0;
  // One above 30000 shows the rounding: 30001 gives three crowns, and so does 45000 in the next
  // test, which fits one crown for each started 15000.
  const json purchase = Body("price", 30001, Seconds());
  Send("POST", "/v0/shop/tournament-reward", purchase.dump(), &status);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(Crowns(), 3) << "30001 toman: three crowns";
  // The timestamp is now 7200 seconds old, twice the age refused above, yet the repeat gets 200: a
  // submission already counted for this account is not turned away as stale.
  nowMs_ += 2 * 3600 * 1000;  // the same submission again, long after
  Send("POST", "/v0/shop/tournament-reward", purchase.dump(), &status);
  EXPECT_EQ(status, 200) << "answered as accepted";
  EXPECT_EQ(Crowns(), 3) << "and counted once";
  Send("POST", "/v0/events/community-chest/tournament-reward",
       Body("threshold", 2, Seconds()).dump(), &status);
  EXPECT_EQ(status, 200);
  // The chest's threshold of 2 is added as two crowns to the three from the purchase.
  EXPECT_EQ(Crowns(), 5);

  // Ended: refused; its history and rank stay known by id.
  nowMs_ = week + kWeekMs + 1000;
  // Seconds follows the moved clock, so signature and timestamp are both good and only the
  // contest's end, one second ago, explains the 409.
  Send("POST", "/v0/shop/tournament-reward", Body("price", 15000, Seconds()).dump(), &status);
  EXPECT_EQ(status, 409);
  const json history = Send("GET", "/v0/leaderboards/premium/history/" + contest_);
  EXPECT_EQ(history["data"]["current"]["tokenAmount"], 5);
  EXPECT_GE(history["data"]["top100"].size(), 12u) << "bot players";
  Send("GET", "/v0/leaderboards/premium/history/premium-19700101", "", &status);
  EXPECT_EQ(status, 404);
}

TEST_F(PremiumFeatureTest, ASignedCrownCountsForOneAccountOnly) {
  const std::string thief = Login("premium-thief");
  const json purchase = Body("price", 45000, Seconds());
  int status = 0;
  Send("POST", "/v0/shop/tournament-reward", purchase.dump(), &status);
  EXPECT_EQ(status, 200);
  // The body is identical, so only the bearer token differs. The owner's repeat is answered with
  // 200, but another account's gets 403.
  Send("POST", "/v0/shop/tournament-reward", purchase.dump(), &status, thief);
  EXPECT_EQ(status, 403);
  EXPECT_EQ(Crowns(), 3);
  const json thiefRank =
      Send("GET", "/v0/leaderboards/premium/rank/" + contest_, "", nullptr, thief)["data"];
  // The refusal must neither credit the second account nor, as checked above, take crowns from the
  // first.
  EXPECT_EQ(thiefRank["tokenAmount"], 0);
}

}  // namespace
}  // namespace localbackend
