// The SDK's start against the local analytics server: the flags each outcome
// leaves, the stored user id, the start-up configuration, a second start, and
// the authentication replies that must not count as success.

#include <gtest/gtest.h>

#include "platform/json/Json.h"
#include "sdk/Vevivediv/DI.h"
#include "sdk/Vevivediv/NetworkAuthenticationService.h"
#include "sdk/Vevivediv/VevivedivConsole.h"
#include "tests/sdk/Vevivediv/SdkBackendFixture.h"

namespace sdktest {
namespace {

using game::Vevivediv;
using game::VevivedivConsole;

struct Flags {
  bool authenticated, allowed, running, connected, exception;
};

// A start that fails must still end with IsInitComplete set, so that flag is checked for each
// outcome and is not part of Flags.
void ExpectFlags(const Flags& want) {
  EXPECT_EQ(Vevivediv::IsAuthenticated, want.authenticated);
  EXPECT_EQ(Vevivediv::IsAllowedToRunByConfiguration, want.allowed);
  EXPECT_EQ(Vevivediv::IsRunning, want.running);
  EXPECT_EQ(Vevivediv::IsConnected, want.connected);
  EXPECT_EQ(Vevivediv::IsExceptionOccuredInInit, want.exception);
  EXPECT_TRUE(Vevivediv::IsInitComplete);
}

// One row of the outcome table. The arrange function runs after the hub and the device are put
// back to their working replies, so a row states just what differs from a good start: the first
// row changes nothing, the second sets the home status to 503.
struct Outcome {
  const char* name;
  std::function<void(localbackend::AnalyticsHub&, FakeDevice&)> arrange;
  Flags flags;
  const char* consoleLine;  // a line the start writes ("" for none in particular)
  bool sessionStarted;
};

class InitTest : public SdkBackendFixture {};

TEST_F(InitTest, EachOutcomeLeavesItsFlags) {
  // The failures follow the order of the start: probe, authentication, configuration, hub
  // connection, session event. Each later failure leaves more flags true. A refusal by the probe
  // or the configuration leaves the exception flag false, while a failed request or an unreadable
  // reply sets it.
  const Outcome outcomes[] = {
      {"everything succeeds", [](auto&, auto&) {}, {true, true, true, true, false}, "", true},
      {"the home probe fails",
       [](auto& hub, auto&) { hub.SetHomeStatus(503); },
       {false, false, false, false, false},
       Vevivediv::kFailedToAuthenticate,
       false},
      {"gathering is not allowed",
       [](auto& hub, auto&) { hub.SetConfigReply(R"({"IsEnabled":false})"); },
       {true, false, false, false, false},
       Vevivediv::kNotAllowed,
       false},
      {"the configuration lacks IsEnabled",
       [](auto& hub, auto&) { hub.SetConfigReply("{}"); },
       {true, false, false, false, false},
       Vevivediv::kNotAllowed,
       false},
      {"the authentication fails",
       [](auto& hub, auto&) {
         hub.SetAuthReply(std::pair{500, std::string("oops")});
       },
       {false, false, false, false, true},
       "",
       false},
      {"the configuration is unreadable",
       [](auto& hub, auto&) { hub.SetConfigReply("not json"); },
       {true, false, false, false, true},
       "",
       false},
      {"the hub refuses the negotiation",
       [](auto& hub, auto&) { hub.SetNegotiateReply(R"({"error":"no hub for you"})"); },
       {true, true, true, false, true},
       "",
       false},
      {"the hub refuses the handshake",
       [](auto& hub, auto&) { hub.SetHandshakeReply(R"({"error":"bad protocol"})"); },
       {true, true, true, false, true},
       "",
       false},
      {"the session start event fails",
       [](auto&, auto& device) { device.failing = true; },
       {true, true, true, true, true},
       "",
       false},
  };
  for (const Outcome& outcome : outcomes) {
    SCOPED_TRACE(outcome.name);
    RestartEngine();  // a fresh process
    // The hub outlives the engine restart, so each reply is put back here. Without this the 503 of
    // the second row would also fail the rows after it. The optional replies are cleared with
    // nullopt, which the first row relies on to succeed.
    hub->SetHomeStatus(200);
    hub->SetConfigReply(R"({"isEnabled":true})");
    hub->SetAuthReply(std::nullopt);
    hub->SetNegotiateReply(std::nullopt);
    hub->SetHandshakeReply(std::nullopt);
    device->failing = false;
    // An id left by an earlier row would make the session check below pass for a start that never
    // made one.
    info->sessionId.clear();
    outcome.arrange(*hub, *device);

    // Init returns true in the failing rows too, so its result does not tell how the start went;
    // the flags do.
    ASSERT_TRUE(Init());
    ExpectFlags(outcome.flags);
    EXPECT_EQ(VevivedivConsole::Count(Vevivediv::kInitializing), 1);
    if (*outcome.consoleLine) {
      EXPECT_EQ(VevivedivConsole::Count(outcome.consoleLine), 1);
    }
    // A session id is made only when the session start event goes out.
    EXPECT_EQ(!info->sessionId.empty(),
              outcome.sessionStarted || (outcome.flags.exception && outcome.flags.connected));
    if (outcome.sessionStarted) {
      // The event reaches the hub after Init has returned, so the test waits for it before reading
      // the stored copy.
      ASSERT_TRUE(AwaitStored("Start"));
      const auto start = Stored("Start").back();
      EXPECT_EQ(start.eventType, 10);
      EXPECT_EQ(start.sessionId, info->sessionId);
      const auto body = nlohmann::ordered_json::parse(start.body);
      EXPECT_EQ(body["SDKVersion"], "0.0.2");
      EXPECT_EQ(body["DeviceInfo"]["Model"], "Test PC");
      EXPECT_EQ(info->storedSdkVersion, "0.0.2");
    }
  }
}

TEST_F(InitTest, TheStoredUserIdGoesIntoTheNextStart) {
  ASSERT_TRUE(Init());
  ASSERT_TRUE(Vevivediv::IsConnected);
  const std::string first = info->userId;
  EXPECT_FALSE(first.empty());
  EXPECT_TRUE(VevivedivConsole::Contains("[Authenticated]: uuid:" + first));

  RestartEngine();  // the next run; the provider keeps what the device stored
  // This start must send the id that the first one received. The hub's list of ids then holds an
  // empty one for the first run and the stored one for the second, which also shows that each run
  // authenticated once.
  ASSERT_TRUE(Init());
  EXPECT_TRUE(Vevivediv::IsConnected);
  EXPECT_EQ(info->userId, first);
  EXPECT_EQ(hub->AuthUserIds(), (std::vector<std::string>{"", first}));
  // Each run numbers its events from 0.
  ASSERT_TRUE(AwaitStored("Start", 2));
  // Both runs' events are in the same hub store, so the loop sees two starts, each numbered 0. Had
  // the numbering continued over the restart, the second would carry a later number.
  for (const auto& start : Stored("Start")) EXPECT_EQ(start.eventNumber, 0);
}

TEST_F(InitTest, ASecondStartChangesOnlyItsTwoFlags) {
  ASSERT_TRUE(Init());
  ASSERT_TRUE(Vevivediv::IsConnected);
  // No engine restart comes before this call, so it meets a start that is already running. The
  // expected flags differ from a good start's in the exception flag alone, and the authentication
  // count of 1 shows that the server was not asked again.
  ASSERT_TRUE(Init());
  ExpectFlags({true, true, true, true, true});
  EXPECT_EQ(hub->AuthRequests(), 1);
  // The first start's event path still works.
  game::Vevivediv::SendCustomEvent("After", game::VevivedivMap::object());
  ASSERT_TRUE(AwaitStored("After"));
  // The start event took number 0, so 1 here means that the second Init neither reset the
  // numbering nor used up a number.
  EXPECT_EQ(Stored("After")[0].eventNumber, 1);
}

TEST_F(InitTest, AnAuthenticationReplyWithoutSuccessStoresNothing) {
  // The status and both fields count together. The 500 reply has a complete body and is still
  // refused, and a 200 reply is refused when the id or the token is absent or empty, or when the
  // body is not JSON.
  const std::pair<int, std::string> replies[] = {
      {500, R"({"userVevivedivId":"from-an-error","jwtToken":"t"})"},
      {401, R"({"error":"The secret key is not valid"})"},
      {200, "{}"},
      {200, R"({"userVevivedivId":"","jwtToken":"t"})"},
      {200, R"({"userVevivedivId":"u","jwtToken":""})"},
      {200, "not json"},
  };
  for (const auto& reply : replies) {
    SCOPED_TRACE(reply.second);
    RestartEngine();
    // A known id is put in place before each reply, so that an overwrite by a refused reply, even
    // with an empty id, would show.
    info->userId = "kept-id";
    hub->SetAuthReply(reply);
    ASSERT_TRUE(Init());
    ExpectFlags({false, false, false, false, true});
    EXPECT_EQ(info->userId, "kept-id");
    // The token is registered in DI on success only; a refused reply must leave no entry there for
    // later code to pick up.
    EXPECT_FALSE(game::DI::Has<game::VevivedivJwtToken>());
  }
}

TEST_F(InitTest, AWrongKeyIsRefusedByTheServer) {
  // The key has to be changed before Init, which sends it. Here the server itself does the
  // refusing, with no reply arranged on the hub.
  info->secretKey = "not-the-key";
  ASSERT_TRUE(Init());
  ExpectFlags({false, false, false, false, true});
  EXPECT_EQ(info->userId, "");
}

TEST_F(InitTest, TheKeyAndTheTokenAreNeverWrittenToALog) {
  ASSERT_TRUE(Init());
  ASSERT_TRUE(Vevivediv::IsConnected);
  // The token is taken from the connection upgrade that the hub received, since the test has no
  // other copy. The header value starts with the scheme word and a space, "Bearer ", which is 7
  // characters, hence substr(7).
  std::string token;
  for (const auto& upgrade : hub->Upgrades())
    for (const auto& [name, value] : upgrade.headers)
      if (platform::json::EqualsIgnoreCase(name, "Authorization")) token = value.substr(7);
  // Without a captured token the log checks below would prove nothing about it.
  ASSERT_FALSE(token.empty());
  EXPECT_FALSE(VevivedivConsole::Contains(info->secretKey));
  EXPECT_FALSE(VevivedivConsole::Contains(token));
  EXPECT_FALSE(LogContains(info->secretKey));
  EXPECT_FALSE(LogContains(token));
}

TEST(AnalyticsAddressTest, TheKeyTravelsOnlyOverHttpsOrToThisMachine) {
  // The host must be compared as a whole: 127.0.0.1.example.com begins like the loopback address
  // but is a remote name. A user part before the host is refused even for loopback, and so is a
  // scheme other than http and https.
  const std::pair<const char*, bool> addresses[] = {
      {"https://analytics.example.com/", true},
      {"http://127.0.0.1:8080/", true},
      {"http://localhost/v/", true},
      {"http://[::1]:9/", true},
      {"http://analytics.example.com/", false},
      {"http://127.0.0.1.example.com/", false},
      {"http://user@127.0.0.1/", false},
      {"ftp://127.0.0.1/", false},
  };
  for (const auto& [address, allowed] : addresses)
    EXPECT_EQ(game::IsSecureOrLoopback(address), allowed) << address;
}

TEST_F(InitTest, AuthenticationToAPlainRemoteAddressSendsNothing) {
  game::NetworkAuthenticationService service("http://analytics.example.com/", {});
  auto reply = service.Authenticate("the-key", "");
  ASSERT_TRUE(reply.IsDone());  // refused before any request
  EXPECT_TRUE(reply.IsFaulted());
}

}  // namespace
}  // namespace sdktest
