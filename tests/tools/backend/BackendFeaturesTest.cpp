// The game's endpoints on the local backend: a guest account per device,
// tokens it issues and checks (kept only as digests), the user record, the
// profile push and pull, the avatar pictures, the clock and the gift codes.

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/image/Image.h"
#include "tests/support/BackendFixture.h"
#include "tools/backend/src/Accounts.h"

namespace localbackend {
namespace {

using nlohmann::json;

class BackendFeaturesTest : public testsupport::BackendFixture {
 protected:
  httplib::Client Client() { return httplib::Client("127.0.0.1", backend_.Server().Port()); }
  json Post(const std::string& path, const std::string& body, const std::string& token = "",
            int* status = nullptr) {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    auto res = Client().Post(path.c_str(), headers, body, "application/json");
    if (status != nullptr) *status = res ? res->status : 0;
    return res ? json::parse(res->body, nullptr, false) : json();
  }
  json Get(const std::string& path, const std::string& token = "", int* status = nullptr) {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    auto res = Client().Get(path.c_str(), headers);
    if (status != nullptr) *status = res ? res->status : 0;
    return res ? json::parse(res->body, nullptr, false) : json();
  }
  std::string Login(const std::string& device) {
    return Post("/v0/auth/guest",
                json{{"deviceUniqueId", device}, {"vevivedivId", ""}, {"clientAppVersion", "1"}}
                    .dump())["token"];
  }
};

TEST_F(BackendFeaturesTest, OneGuestAccountPerDeviceWithTokensKeptAsDigests) {
  const std::string first = Login("device-a");
  const json userA = Get("/v0/user", first)["user"];
  const std::string again = Login("device-a");
  const std::string other = Login("device-b");
  EXPECT_EQ(first.size(), 64u);
  EXPECT_NE(first, again);
  EXPECT_EQ(Get("/v0/user", again)["user"]["_id"], userA["_id"]);
  EXPECT_NE(Get("/v0/user", other)["user"]["_id"], userA["_id"]);

  // Revalidation by the device id gives a token of the same account. Each
  // new token revokes the one before it, so the account keeps one.
  const json renewed = Post("/v0/auth/revalidateToken", R"({"deviceUniqueId":"device-a"})");
  ASSERT_TRUE(renewed["data"].is_string());
  EXPECT_EQ(Get("/v0/user", renewed["data"])["user"]["_id"], userA["_id"]);
  int status = 0;
  for (const std::string& revoked : {first, again}) {
    Get("/v0/user", revoked, &status);
    EXPECT_EQ(status, 401);
  }
  Post("/v0/auth/revalidateToken", R"({"deviceUniqueId":"unknown"})", "", &status);
  EXPECT_EQ(status, 404);
  const int64_t tokensOfA = backend_.Server().Store().With([&](platform::db::Database& db) {
    auto count = db.Prepare("SELECT COUNT(*) FROM tokens WHERE account_id = ?1");
    count.Bind(1, userA["_id"].get<std::string>());
    return count.Step() ? count.ColumnInt(0) : int64_t(-1);
  });
  EXPECT_EQ(tokensOfA, 1);

  // The data file holds no token in the clear.
  const bool stored = backend_.Server().Store().With([&](platform::db::Database& db) {
    auto find = db.Prepare("SELECT COUNT(*) FROM tokens WHERE token_digest = ?1");
    find.Bind(1, first);
    return find.Step() && find.ColumnInt(0) > 0;
  });
  EXPECT_FALSE(stored);
}

TEST_F(BackendFeaturesTest, RefusesMissingOrUnknownTokensAndBadBodies) {
  for (const char* path : {"/v0/user", "/v0/time", "/v0/game-data/pull"}) {
    SCOPED_TRACE(path);
    for (const char* token : {"", "forged"}) {
      int status = 0;
      const json reply = Get(path, token, &status);
      EXPECT_EQ(status, 401);
      EXPECT_EQ(reply["succeed"], false);
      EXPECT_EQ(reply["data"], "Unauthorized Request");
    }
  }
  int status = 0;
  Post("/v0/auth/guest", R"({"deviceUniqueId":5})", "", &status);
  EXPECT_EQ(status, 400);
  Post("/v0/auth/guest", R"({"deviceUniqueId":""})", "", &status);
  EXPECT_EQ(status, 400);
  const std::string token = Login("d");
  Post("/v0/game-data/push", R"({"userGameInfo":[1]})", token, &status);
  EXPECT_EQ(status, 400);
  Post("/v0/game-data/push", "not json", token, &status);
  EXPECT_EQ(status, 400);
}

TEST_F(BackendFeaturesTest, PushPullAvatarAndTime) {
  const std::string token = Login("d");
  EXPECT_EQ(Post("/v0/game-data/push", R"({"userGameInfo":{"Name":"x","totalDice":3}})",
                 token)["succeed"],
            true);
  EXPECT_EQ(Get("/v0/game-data/pull", token)["data"], json::array());

  const json time = Get("/v0/time", token);
  EXPECT_NEAR(double(time["data"]["timestamp"].get<int64_t>()), double(UnixMillisNow()), 60000);

  httplib::MultipartFormDataItems notPng = {{"file", "plain text", "Avatar.png", "image/png"}};
  httplib::Headers auth = {{"Authorization", "Bearer " + token}};
  auto refused = Client().Post("/v0/user/avatar", auth, notPng);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 400);
  auto upload = [&](const std::string& bytes) {
    return Client().Post(
        "/v0/user/avatar", auth,
        httplib::MultipartFormDataItems{{"file", bytes, "Avatar.png", "image/png"}});
  };
  // Only a picture that decodes, at most 1024 pixels a side, is kept: the
  // PNG signature alone or a picture too large is refused.
  const std::string signatureOnly = std::string("\x89PNG\r\n\x1a\n", 8) + "rest-of-picture";
  const std::string tooLarge = *engine::EncodePng(engine::RgbaImage(1025, 4));
  for (const std::string& bytes : {signatureOnly, tooLarge}) {
    auto refusedPicture = upload(bytes);
    ASSERT_TRUE(refusedPicture);
    EXPECT_EQ(refusedPicture->status, 400);
  }
  EXPECT_EQ(Get("/v0/user", token)["user"]["avatar"], "");
  // A picture with bytes after its end is kept as its pixels alone.
  engine::RgbaImage round(500, 500, engine::Color{10, 200, 30, 255});
  const std::string png = *engine::EncodePng(round) + "trailing-bytes";
  auto stored = upload(png);
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->status, 200);
  const std::string name = json::parse(stored->body)["data"]["avatar"];
  auto picture = Client().Get(("/v0/user/avatar/" + name).c_str(), auth);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->body.find("trailing-bytes"), std::string::npos);
  auto served = engine::DecodeImage(picture->body);
  ASSERT_TRUE(served);
  EXPECT_EQ(*served, round);
  EXPECT_EQ(Get("/v0/user", token)["user"]["avatar"], name);
  // A new picture replaces the account's old one.
  auto replaced = upload(*engine::EncodePng(engine::RgbaImage(8, 8, engine::Color{1, 2, 3, 255})));
  ASSERT_TRUE(replaced);
  const std::string second = json::parse(replaced->body)["data"]["avatar"];
  EXPECT_NE(second, name);
  auto gone = Client().Get(("/v0/user/avatar/" + name).c_str(), auth);
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->status, 404);
  // The base address answers, for the game's server probe.
  auto base = Client().Get("/");
  ASSERT_TRUE(base);
  EXPECT_EQ(base->status, 200);
}

// A gift code is used once per account; the claim that used it, sent again
// by the same account, gets the same answer (a game that died before saving
// it), and that answer uses nothing more. Another claim is refused, also
// after the code expired; another account's claim id is no claim of its own.
TEST_F(BackendFeaturesTest, AVoucherClaimSentAgainGetsTheSameAnswerAndNothingMore) {
  const std::filesystem::path file = backend_.DataDir() / "vouchers.json";
  std::ofstream(file) << R"({"vouchers": [{"code": "GIFT", "dice": 9}]})";
  const std::string alice = Login("device-alice");
  const std::string bob = Login("device-bob");
  auto claim = [&](const std::string& token, const std::string& claimId, int* status) {
    json body = {{"code", "GIFT"}};
    if (!claimId.empty()) body["claimId"] = claimId;
    return Post("/v0/voucher", body.dump(), token, status);
  };
  auto uses = [&] {
    return backend_.Server().Store().With([](platform::db::Database& db) {
      auto count = db.Prepare("SELECT COUNT(*) FROM voucher_uses");
      return count.Step() ? count.ColumnInt(0) : -1;
    });
  };
  int status = 0;
  json first = claim(alice, "a-1", &status);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(first["data"]["dice"], 9);
  EXPECT_EQ(claim(alice, "a-1", &status)["data"], first["data"]);
  EXPECT_EQ(status, 200) << "the same claim again";
  EXPECT_EQ(uses(), 1);
  EXPECT_EQ(claim(alice, "a-2", &status)["contract"]["message"],
            "شما این کد هدیه را از قبل استفاده کرده اید");
  EXPECT_EQ(status, 409) << "a second claim of the code";
  claim(alice, "", &status);
  EXPECT_EQ(status, 409) << "a use without a claim id";

  // Bob's first use of the code, whatever claim id it names; then his own rule.
  claim(bob, "a-1", &status);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(uses(), 2);
  claim(bob, "b-9", &status);
  EXPECT_EQ(status, 409);

  // Expired: a new claim is refused, the claim that used it still answered.
  std::ofstream(file) << R"({"vouchers": [{"code": "GIFT", "dice": 9, "expired": true}]})";
  claim(alice, "a-3", &status);
  EXPECT_EQ(status, 410);
  EXPECT_EQ(claim(alice, "a-1", &status)["data"]["dice"], 9);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(uses(), 2);
  // A claim id beyond its size is refused as a bad request.
  claim(alice, std::string(200, 'x'), &status);
  EXPECT_EQ(status, 400);
}

}  // namespace
}  // namespace localbackend
