// The local backend's online offers: only for a caller with a valid bearer
// token, one pack a segment by default, else the configuration file's list;
// a file that is too large or not such a list answers 503.

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/BackendFixture.h"

namespace backendtest {
namespace {

using nlohmann::json;

class SpecialOffersFeatureTest : public testsupport::BackendFixture {
 protected:
  // An empty token sends no Authorization header at all, which lets the test tell a missing login
  // from an invalid one.
  httplib::Result Get(const std::string& token) {
    httplib::Client client("127.0.0.1", backend_.Server().Port());
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    return client.Get("/v0/special-offers", headers);
  }
  // Logs in as a guest and returns the token, or an empty string when there is no response or the
  // reply has no token.
  std::string GuestToken() {
    httplib::Client client("127.0.0.1", backend_.Server().Port());
    auto res = client.Post(
        "/v0/auth/guest",
        json{{"deviceUniqueId", "device-1"}, {"vevivedivId", ""}, {"clientAppVersion", "1"}}.dump(),
        "application/json");
    if (!res) return "";
    return json::parse(res->body, nullptr, false).value("token", "");
  }
};

TEST_F(SpecialOffersFeatureTest, OnlyALoggedInCallerGetsTheDaysPacks) {
  // The empty string exercises the missing header, the other a well-formed header with an unknown
  // token; both must get the same refusal.
  for (const std::string& token : {std::string(), std::string("not-a-token")}) {
    auto res = Get(token);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 401);
    EXPECT_EQ(json::parse(res->body)["data"], "Unauthorized Request");
  }
  const std::string token = GuestToken();
  ASSERT_FALSE(token.empty());
  auto res = Get(token);
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200);
  const json offers = json::parse(res->body)["data"]["specialOffers"];
  ASSERT_TRUE(offers.is_array());
  std::set<std::string> segments;
  for (const json& pack : offers) segments.insert(pack["userType"].get<std::string>());
  // A set ignores order and repeats, so this checks which segments are covered, not how many packs
  // each one has.
  EXPECT_EQ(segments, (std::set<std::string>{"F0M0", "F1M1", "F1M2", "F2M1", "F2M2"}));

  // The configuration's list, read for every request.
  std::ofstream(backend_.DataDir() / "special-offers.json")
      << R"({"specialOffers": [{"userType": "F0M0", "sku": "only", "price": 1000}]})";
  // The same token and the running backend are used again, so the new list must be picked up
  // without a restart.
  res = Get(token);
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200);
  const json only = json::parse(res->body)["data"]["specialOffers"];
  ASSERT_EQ(only.size(), 1u);
  EXPECT_EQ(only[0]["sku"], "only");

  // In turn: a list at the top level, a number in place of the list, an entry that is not an
  // object, and cut-off JSON. The last is valid JSON with an empty list, padded with 71680 spaces,
  // so only its size can be the reason for the refusal.
  for (const std::string& broken :
       {std::string("[1, 2]"), std::string(R"({"specialOffers": 3})"),
        std::string(R"({"specialOffers": [1]})"), std::string("{"),
        R"({"specialOffers": [)" + std::string(70 * 1024, ' ') + "]}"}) {
    // Cut to 30 characters so that a failure does not print the whole padded file.
    SCOPED_TRACE(broken.substr(0, 30));
    // The temporary stream replaces the old contents and closes at the end of the statement, so
    // the file is complete before the request reads it.
    std::ofstream(backend_.DataDir() / "special-offers.json") << broken;
    res = Get(token);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 503);
  }
}

}  // namespace
}  // namespace backendtest
