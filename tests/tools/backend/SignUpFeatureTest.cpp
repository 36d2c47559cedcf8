// Phone sign-up on the local backend: the code goes to the log, wrong codes
// are limited, and a verified number gets the device's account a new token.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/BackendFixture.h"
#include "tests/support/SignUpCode.h"

namespace localbackend {
namespace {

using nlohmann::json;

class SignUpFeatureTest : public testsupport::BackendFixture {
 protected:
  json Post(const std::string& path, const json& body, int* status = nullptr,
            const std::string& token = "") {
    httplib::Client client("127.0.0.1", backend_.Server().Port());
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    auto res = client.Post(path.c_str(), headers, body.dump(), "application/json");
    if (status != nullptr) *status = res ? res->status : 0;
    return res ? json::parse(res->body, nullptr, false) : json();
  }
  json Start(const std::string& phone, const std::string& device = "device-a",
             int* status = nullptr) {
    return Post("/v0/auth/auth-start",
                {{"deviceUniqueId", device},
                 {"vevivedivId", "v"},
                 {"clientAppVersion", "1"},
                 {"phoneNumber", phone}},
                status);
  }
  json Verify(const std::string& phone, const std::string& code, int* status = nullptr) {
    return Post("/v0/auth/auth-verify", {{"phoneNumber", phone}, {"confirmCode", code}}, status);
  }
  std::string UserId(const std::string& token) {
    httplib::Client client("127.0.0.1", backend_.Server().Port());
    auto res = client.Get("/v0/user", {{"Authorization", "Bearer " + token}});
    if (!res || res->status != 200) return "";
    const json body = json::parse(res->body, nullptr, false);
    return body.contains("user") ? body["user"].value("_id", "") : "";
  }
  testsupport::SignUpCodeLog codes_;
};

TEST_F(SignUpFeatureTest, TheLoggedCodeVerifiesTheNumberWithAFreshTokenOfTheDevicesAccount) {
  const std::string guest = Post(
      "/v0/auth/guest",
      {{"deviceUniqueId", "device-a"}, {"vevivedivId", ""}, {"clientAppVersion", "1"}})["token"];
  const std::string account = UserId(guest);
  ASSERT_FALSE(account.empty());
  int status = 0;
  EXPECT_EQ(Start("09121234567", "device-a", &status)["succeed"], true);
  EXPECT_EQ(status, 200);
  const std::string code = codes_.CodeFor("09121234567");
  ASSERT_EQ(code.size(), 4u);

  const json verified = Verify("09121234567", code, &status);
  EXPECT_EQ(status, 200);
  ASSERT_TRUE(verified["token"].is_string());
  const std::string token = verified["token"];
  EXPECT_NE(token, guest);
  // The device's own account, and the guest token gave way to the new one.
  EXPECT_EQ(UserId(token), account);
  EXPECT_EQ(UserId(guest), "");
  // The code is used up.
  Verify("09121234567", code, &status);
  EXPECT_EQ(status, 400);
}

TEST_F(SignUpFeatureTest, BadNumbersAndBodiesAreRefusedBeforeAnyCodeIsSent) {
  for (const std::string phone :
       {"0912123456", "091212345678", "08121234567", "0912123456a", "19121234567", "09121 34567"}) {
    int status = 0;
    const json reply = Start(phone, "device-a", &status);
    EXPECT_EQ(status, 400) << phone;
    EXPECT_EQ(reply["succeed"], false) << phone;
    EXPECT_EQ(codes_.CodesSent(phone), 0) << phone;
  }
  int status = 0;
  Post("/v0/auth/auth-start", {{"phoneNumber", "09121234567"}}, &status);
  EXPECT_EQ(status, 400);
  Post("/v0/auth/auth-verify", {{"phoneNumber", 9121234567}, {"confirmCode", "1234"}}, &status);
  EXPECT_EQ(status, 400);
}

TEST_F(SignUpFeatureTest, WrongCodesAreLimitedAndAQuickResendSendsNothing) {
  Start("09120000001");
  const std::string code = codes_.CodeFor("09120000001");
  ASSERT_EQ(code.size(), 4u);
  // A second start inside the resend gap sends nothing; the code stays.
  int status = 0;
  Start("09120000001", "device-a", &status);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(codes_.CodesSent("09120000001"), 1);

  const std::string wrong = code == "0000" ? "1111" : "0000";
  for (int i = 0; i < 5; ++i) {
    const json reply = Verify("09120000001", wrong, &status);
    EXPECT_EQ(status, 400);
    EXPECT_FALSE(reply.contains("token"));
  }
  // Five wrong tries void the code: the right one no longer works.
  Verify("09120000001", code, &status);
  EXPECT_EQ(status, 400);
  // A number never started has no code.
  Verify("09129999999", "1234", &status);
  EXPECT_EQ(status, 400);
}

}  // namespace
}  // namespace localbackend
