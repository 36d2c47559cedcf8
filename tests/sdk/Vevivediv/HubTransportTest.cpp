// The hub connection as the server sees it (handshake, invocations, pings,
// close), and the connection lost after the start: sends fail while it is
// down, it is made again with a fresh token, and events flow again.

#include <gtest/gtest.h>

#include "sdk/Vevivediv/DI.h"
#include "sdk/Vevivediv/HubProtocol.h"
#include "sdk/Vevivediv/NetworkDataHandlerSRWebSocketImpl.h"
#include "sdk/Vevivediv/VevivedivConsole.h"
#include "tests/sdk/Vevivediv/SdkBackendFixture.h"

namespace sdktest {
namespace {

using game::Vevivediv;

constexpr char kRs = '\x1e';

class HubTransportTest : public SdkBackendFixture {
 protected:
  std::shared_ptr<game::NetworkDataHandlerSRWebSocketImpl> Transport() {
    return std::dynamic_pointer_cast<game::NetworkDataHandlerSRWebSocketImpl>(
        game::DI::Get<game::INetworkDataHandler>());
  }
  bool Has(const std::vector<std::string>& frames, const std::string& frame) {
    return std::find(frames.begin(), frames.end(), frame) != frames.end();
  }
};

TEST_F(HubTransportTest, TheServerSeesTheHandshakeInvocationsPingsAndOurEnd) {
  options.hub.keepAliveSeconds = 0.2;
  options.hub.reconnectDelaysSeconds = {30};  // the drop at the end stays visible
  ASSERT_TRUE(Init());
  ASSERT_TRUE(Vevivediv::IsConnected);

  const auto upgrades = hub->Upgrades();
  ASSERT_EQ(upgrades.size(), 1u);
  EXPECT_TRUE(upgrades[0].target.starts_with("/hubs/DataHub?id=")) << upgrades[0].target;
  EXPECT_EQ(hub->Negotiations(), 1);

  ASSERT_TRUE(AwaitReal([&] { return hub->ReceivedFrames().size() >= 2; }));
  auto frames = hub->ReceivedFrames();
  EXPECT_EQ(frames[0], std::string(R"({"protocol":"json","version":1})") + kRs);
  EXPECT_EQ(hub->SentFrames().at(0), std::string("{}") + kRs);

  // Each event: one invocation without an invocation id, the record its only argument.
  Vevivediv::SendDesignEvent("Board", "Roll", game::VevivedivMap::object());
  ASSERT_TRUE(AwaitStored("Board/Roll"));
  std::string invocation;
  for (const auto& frame : hub->ReceivedFrames())
    if (frame.find("Board/Roll") != std::string::npos) invocation = frame;
  ASSERT_FALSE(invocation.empty());
  ASSERT_EQ(invocation.back(), kRs);
  const auto message = nlohmann::json::parse(invocation.substr(0, invocation.size() - 1));
  EXPECT_EQ(message["type"], 1);
  EXPECT_EQ(message["target"], "ReceiveAnyEvent");
  EXPECT_FALSE(message.contains("invocationId"));
  ASSERT_EQ(message["arguments"].size(), 1u);
  EXPECT_EQ(message["arguments"][0]["name"], "Board/Roll");
  EXPECT_EQ(message["arguments"][0]["userId"], info->userId);
  EXPECT_EQ(Stored("Board/Roll")[0].eventNumber, 1);  // after the session's Start (0)

  // Silence on our side is filled with pings.
  ASSERT_TRUE(
      AwaitReal([&] { return Has(hub->ReceivedFrames(), std::string(R"({"type":6})") + kRs); }));

  // The server's pings keep the connection; its close message ends it.
  hub->SetPingSeconds(0.1);
  AwaitReal([] { return false; }, 0.5);
  EXPECT_TRUE(Vevivediv::IsConnected);
  EXPECT_TRUE(Has(hub->SentFrames(), std::string(R"({"type":6})") + kRs));
  hub->CloseConnections("maintenance");
  ASSERT_TRUE(AwaitReal([] { return !Vevivediv::IsConnected; }));
  EXPECT_NE(Transport()->LastDropReason().find("maintenance"), std::string::npos);
}

TEST_F(HubTransportTest, FramesWithSeveralOrPartialMessagesAreCutAtTheSeparator) {
  game::hub::MessageReader reader;
  reader.Append(std::string("{\"type\":6}") + kRs + "{\"type\":1,");
  EXPECT_EQ(reader.Next(), std::optional<std::string>("{\"type\":6}"));
  EXPECT_EQ(reader.Next(), std::nullopt);  // incomplete until its separator
  reader.Append(std::string("\"target\":\"x\",\"arguments\":[]}") + kRs + kRs);
  EXPECT_EQ(reader.Next(),
            std::optional<std::string>("{\"type\":1,\"target\":\"x\",\"arguments\":[]}"));
  EXPECT_EQ(reader.Next(), std::optional<std::string>(""));
  EXPECT_EQ(reader.Next(), std::nullopt);

  EXPECT_EQ(game::hub::HandshakeRefusal("{}"), std::nullopt);
  EXPECT_EQ(game::hub::HandshakeRefusal(R"({"error":"nope"})"), std::optional<std::string>("nope"));
  EXPECT_TRUE(game::hub::HandshakeRefusal(R"({"type":6})").has_value());
  EXPECT_TRUE(game::hub::HandshakeRefusal("garbage").has_value());
  EXPECT_EQ(game::NetworkDataHandlerSRWebSocketImpl::SocketUrl("https://h/hubs/DataHub", "a+b/c"),
            "wss://h/hubs/DataHub?id=a%2Bb%2Fc");
  EXPECT_EQ(game::NetworkDataHandlerSRWebSocketImpl::SocketUrl("http://h:1/v/hubs/DataHub", "t"),
            "ws://h:1/v/hubs/DataHub?id=t");
}

struct Drop {
  const char* name;
  std::function<void(localbackend::AnalyticsHub&)> cause;
};

TEST_F(HubTransportTest, ALostConnectionIsMadeAgainWithAFreshToken) {
  // Tokens live 1 s, so only a renewed one opens the hub again.
  hub->SetTokenLifetimeSeconds(1);
  options.hub.serverTimeoutSeconds = 0.6;
  hub->SetPingSeconds(0.2);
  const Drop drops[] = {
      {"cut", [](auto& hub) { hub.DropConnections(); }},
      {"closed by the server", [](auto& hub) { hub.CloseConnections("restart"); }},
      {"a silent server", [](auto& hub) { hub.SetPingSeconds(60); }},
  };
  ASSERT_TRUE(Init());
  ASSERT_TRUE(Vevivediv::IsConnected);
  int sent = 0;
  for (const Drop& drop : drops) {
    SCOPED_TRACE(drop.name);
    hub->SetPingSeconds(0.2);
    AwaitReal([] { return false; }, 1.2);  // the token of the last connection expires
    ASSERT_TRUE(Vevivediv::IsConnected);
    const int auths = hub->AuthRequests();
    drop.cause(*hub);
    ASSERT_TRUE(AwaitReal([] { return !Vevivediv::IsConnected; }));
    hub->SetPingSeconds(0.2);
    ASSERT_TRUE(AwaitReal([] { return Vevivediv::IsConnected; }));
    EXPECT_GT(hub->AuthRequests(), auths);
    Vevivediv::SendCustomEvent("Again", game::VevivedivMap::object());
    ++sent;
    ASSERT_TRUE(AwaitStored("Again", sent));
  }
}

TEST_F(HubTransportTest, SendsFailWhileTheHubIsDownAndResumeWhenItReturns) {
  ASSERT_TRUE(Init());
  ASSERT_TRUE(Vevivediv::IsConnected);
  const int port = hub->Port();
  hub->Stop();
  ASSERT_TRUE(AwaitReal([] { return !Vevivediv::IsConnected; }));

  // The transport refuses the record; the facade drops the event with its line.
  auto refused = Transport()->Send("api/Any", game::AnyEventDto{});
  ASSERT_TRUE(refused.IsDone());
  EXPECT_TRUE(refused.IsFaulted());
  Vevivediv::SendCustomEvent("WhileDown", game::VevivedivMap::object());
  EXPECT_EQ(game::VevivedivConsole::Count(Vevivediv::kNotConnected), 1);
  AwaitReal([] { return false; }, 0.6);  // attempts fail meanwhile
  EXPECT_GE(Transport()->ReconnectAttempts(), 2);

  std::string error;
  ASSERT_TRUE(hub->Start("127.0.0.1", port, &error)) << error;
  ASSERT_TRUE(AwaitReal([] { return Vevivediv::IsConnected; }));
  Vevivediv::SendCustomEvent("Back", game::VevivedivMap::object());
  ASSERT_TRUE(AwaitStored("Back"));
  EXPECT_TRUE(Stored("WhileDown").empty());
  // Numbered after the Start event (0): the dropped one took no number.
  EXPECT_EQ(Stored("Back")[0].eventNumber, 1);
}

}  // namespace
}  // namespace sdktest

namespace sdktest {
namespace {

TEST_F(HubTransportTest, AFlushAtTheEndLetsWhatWasSentLeaveBeforeTheConnectionGoes) {
  ASSERT_TRUE(Init());
  ASSERT_TRUE(Vevivediv::IsConnected);
  for (int i = 0; i < 50; ++i) Vevivediv::SendCustomEvent("Last", game::VevivedivMap::object());
  EXPECT_TRUE(Transport()->Flush(2));
  engine_.reset();
  engine::Registry::Reset();  // the process ends: the connection is cut
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (Stored("Last").size() < 50 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(Stored("Last").size(), 50u);
}

}  // namespace
}  // namespace sdktest
