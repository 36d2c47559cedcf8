/*
 * Drives a WebSocket client against an in-process echo server over real loopback sockets. Each
 * test attaches a Recorder, calls Connect, and then pumps a MainThreadQueue with DrainUntil,
 * because the recorded events and the awaited state changes show up while that queue is drained.
 * Assertions compare the recorded strings, so both the order and the number of callbacks matter.
 * Besides the normal echo, the tests cover drops, closes from the peer, timeouts, rejected input,
 * destruction with events still queued, and TLS.
 */
#include "platform/net/WebSocketClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "tests/support/BackendFixture.h"
#include "tests/support/TempDir.h"
#include "tools/backend/src/EchoWebSocketServer.h"

namespace platform::net {
namespace {

using namespace std::chrono_literals;

// Records every event the client hands to the main thread.
struct Recorder {
  std::vector<std::string> events;

  // The callbacks capture this recorder by address, so it must stay in place and alive for as long
  // as the client may still call them.
  void Attach(WebSocketClient& client) {
    client.onOpen = [this] { events.push_back("open"); };
    client.onMessage = [this](const std::string& text) { events.push_back("message:" + text); };
    client.onError = [this](const std::string&) { events.push_back("error"); };
    // The reason is appended only when there is one: code 1000 with "bye" becomes
    // "close:1000:bye", while code 1006 without a reason becomes "close:1006".
    client.onClose = [this](int code, const std::string& reason) {
      events.push_back("close:" + std::to_string(code) + (reason.empty() ? "" : ":" + reason));
    };
  }
  bool Has(const std::string& event) const {
    return std::find(events.begin(), events.end(), event) != events.end();
  }
};

// Drains the main-thread queue like a frame loop until `done` holds.
bool DrainUntil(engine::MainThreadQueue& queue, const std::function<bool()>& done,
                std::chrono::milliseconds limit = 5000ms) {
  const auto end = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the clock and before any draining, so one that already holds
  // returns true at once and leaves queued work untouched.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    queue.Drain();
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// Clients are locals of the test bodies, so they are destroyed before the server, the queue and
// the shared recorder held here.
class WebSocketClientTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server_.Start()); }

  localbackend::EchoWebSocketServer server_;
  engine::MainThreadQueue queue_;
  Recorder recorder_;
};

TEST_F(WebSocketClientTest, EchoesTextAndSendsTheHandshakeHeaders) {
  WebSocketClient client(queue_);
  recorder_.Attach(client);
  ASSERT_TRUE(client.Connect(server_.Url() + "/hubs/DataHub?id=1",
                             {{"Authorization", "Bearer hub-token"}}));
  EXPECT_EQ(client.State(), WebSocketState::Connecting);
  // Sending is refused until the connection is open; the text must not turn up later as an echo,
  // since events[1] has to be the first accepted message.
  EXPECT_FALSE(client.Send("too early"));
  ASSERT_TRUE(DrainUntil(queue_, [&] { return client.State() == WebSocketState::Open; }));
  ASSERT_TRUE(client.Send("سلام"));
  // 100000 bytes is more than the 65535 that a 16-bit frame length can express, so one frame of
  // this size needs the 64-bit length form.
  ASSERT_TRUE(client.Send(std::string(100000, 'a')));
  // Three events are expected: the open and the two echoes, in the order they were sent.
  ASSERT_TRUE(DrainUntil(queue_, [&] { return recorder_.events.size() >= 3; }));
  EXPECT_EQ(recorder_.events[0], "open");
  EXPECT_EQ(recorder_.events[1], "message:سلام");
  EXPECT_EQ(recorder_.events[2], "message:" + std::string(100000, 'a'));
  const auto handshakes = server_.Handshakes();
  ASSERT_EQ(handshakes.size(), 1u);
  EXPECT_EQ(handshakes[0].target, "/hubs/DataHub?id=1");
  bool sawToken = false;
  // The flag is accumulated over all headers because the handshake carries others too, and their
  // order does not matter here.
  for (const auto& [name, value] : handshakes[0].headers)
    sawToken = sawToken || (name == "Authorization" && value == "Bearer hub-token");
  EXPECT_TRUE(sawToken);

  // The reason given here is not expected back: the recorded close event has the code alone.
  client.Close(1000, "done");
  EXPECT_EQ(client.State(), WebSocketState::Closing);
  ASSERT_TRUE(DrainUntil(queue_, [&] { return client.State() == WebSocketState::Closed; }));
  // The peer's answer to our close frame gives the code.
  EXPECT_EQ(recorder_.events.back(), "close:1000");
  EXPECT_FALSE(recorder_.Has("error"));
}

TEST_F(WebSocketClientTest, ADroppedConnectionEndsWithAnErrorAndCanReconnect) {
  WebSocketClient client(queue_);
  recorder_.Attach(client);
  ASSERT_TRUE(client.Connect(server_.Url()));
  ASSERT_TRUE(DrainUntil(queue_, [&] { return client.State() == WebSocketState::Open; }));
  // The client can be open before the server has counted the connection. Without this wait
  // DropConnections could run while there is nothing to drop.
  ASSERT_TRUE(DrainUntil(queue_, [&] { return server_.OpenConnections() == 1; }));
  server_.DropConnections();
  ASSERT_TRUE(DrainUntil(queue_, [&] { return client.State() == WebSocketState::Closed; }));
  // 1006 is the code reserved for a connection that ended without a close frame, so it is reported
  // locally and does not come from the peer.
  EXPECT_EQ(recorder_.events, (std::vector<std::string>{"open", "error", "close:1006"}));
  EXPECT_FALSE(client.Send("lost"));

  recorder_.events.clear();
  // The same object connects again straight from Closed, with its callbacks still attached.
  ASSERT_TRUE(client.Connect(server_.Url()));
  ASSERT_TRUE(DrainUntil(queue_, [&] { return client.State() == WebSocketState::Open; }));
  ASSERT_TRUE(client.Send("again"));
  ASSERT_TRUE(DrainUntil(queue_, [&] { return recorder_.Has("message:again"); }));
}

TEST_F(WebSocketClientTest, ThePeerClosingNormallyIsNotAnError) {
  WebSocketClient client(queue_);
  recorder_.Attach(client);
  ASSERT_TRUE(client.Connect(server_.Url()));
  ASSERT_TRUE(DrainUntil(queue_, [&] { return client.State() == WebSocketState::Open; }));
  // This text makes the test server close with 1000 and "bye" instead of echoing it, so no message
  // event is expected between open and close.
  ASSERT_TRUE(client.Send("close"));
  ASSERT_TRUE(DrainUntil(queue_, [&] { return client.State() == WebSocketState::Closed; }));
  EXPECT_EQ(recorder_.events, (std::vector<std::string>{"open", "close:1000:bye"}));
}

TEST_F(WebSocketClientTest, FailedConnectionsReportAndClose) {
  auto ring = std::make_shared<engine::RingSink>();
  engine::Log::AddSink(ring);
  const std::string token = "hub-secret-token";
  // The token travels in the query here and in a header below, so the log check covers both ways
  // in.
  const std::string refused = "ws://127.0.0.1:" + std::to_string(testsupport::FreeLoopbackPort()) +
                              "/hubs/DataHub?access_token=" + token;
  testsupport::SilentServer silent;
  struct Case {
    std::string name;
    std::string url;
    double timeout;
  };
  const Case cases[] = {
      {"nobody listening", refused, 5},
      {"handshake never answered", "ws://127.0.0.1:" + std::to_string(silent.Port()), 0.3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WebSocketClient::Options options;
    // The silent case must give up by its own 0.3 s timeout, well inside the 5000 ms that
    // DrainUntil allows.
    options.connectTimeoutSeconds = c.timeout;
    WebSocketClient client(queue_, options);
    Recorder recorder;
    recorder.Attach(client);
    // Connect returns true even though both attempts will fail: the result only tells that the
    // attempt was started, and the failure arrives through the queue.
    ASSERT_TRUE(client.Connect(c.url, {{"Authorization", "Bearer " + token}}));
    ASSERT_TRUE(DrainUntil(queue_, [&] { return client.State() == WebSocketState::Closed; }));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"error", "close:1006"}));
  }
  engine::Log::RemoveSink(ring);
  // Finding the error text first proves that the sink did capture something; otherwise the absence
  // of the token would mean nothing.
  EXPECT_TRUE(ring->Contains("WebSocket error"));
  EXPECT_FALSE(ring->Contains(token)) << "tokens never reach the log";
  WebSocketClient client(queue_);
  // These are turned down before any attempt: a scheme other than ws or wss, no host, a port that
  // is not a number, a space in the host, and user information.
  for (const char* bad :
       {"http://127.0.0.1:1/", "ws://", "ws://host:port/", "wss://a b/", "ws://user@host/"})
    EXPECT_FALSE(client.Connect(bad)) << bad;
  // A line break in a value would start another header line, and an empty name or a colon inside a
  // name cannot form a valid header.
  for (const Headers& bad : {Headers{{"X", "a\r\nb"}}, Headers{{"", "b"}}, Headers{{"X:Y", "b"}}})
    EXPECT_FALSE(client.Connect(server_.Url(), bad)) << bad.front().first;
  EXPECT_EQ(client.State(), WebSocketState::Closed);
}

TEST_F(WebSocketClientTest, NothingRunsAfterTheClientIsGone) {
  Recorder recorder;
  {
    WebSocketClient client(queue_);
    recorder.Attach(client);
    ASSERT_TRUE(client.Connect(server_.Url()));
    ASSERT_TRUE(DrainUntil(queue_, [&] { return client.State() == WebSocketState::Open; }));
    client.Send("one");
    client.Send("two");
    std::this_thread::sleep_for(50ms);  // echoes are queued, not yet drained
  }
  // The client is gone but the recorder is not, so a callback that still ran would show up as an
  // extra event.
  queue_.Drain();
  EXPECT_EQ(recorder.events, std::vector<std::string>{"open"});
}

TEST(WebSocketClientTls, TalksOverVerifiedTls) {
  testsupport::TempDir folder;
  const auto identity = localbackend::MakeTestTlsIdentity();
  const auto caFile = folder.path() / "ca.pem";
  // The temporary stream is destroyed at the end of this statement, which writes out and closes
  // the file before the client needs it.
  std::ofstream(caFile) << identity.caPem;
  localbackend::EchoWebSocketServer server({"127.0.0.1", 0, identity});
  ASSERT_TRUE(server.Start());
  engine::MainThreadQueue queue;

  WebSocketClient::Options trusted;
  trusted.caFile = caFile.string();
  WebSocketClient client(queue, trusted);
  Recorder recorder;
  recorder.Attach(client);
  ASSERT_TRUE(client.Connect(server.Url()));
  ASSERT_TRUE(DrainUntil(queue, [&] { return client.State() == WebSocketState::Open; }));
  client.Send("secure");
  ASSERT_TRUE(DrainUntil(queue, [&] { return recorder.Has("message:secure"); }));

  // Same server, but without the CA file: the certificate cannot be verified, so the attempt must
  // end like any failed connection and no open event may appear.
  WebSocketClient untrusting(queue);
  Recorder refused;
  refused.Attach(untrusting);
  ASSERT_TRUE(untrusting.Connect(server.Url()));
  ASSERT_TRUE(DrainUntil(queue, [&] { return untrusting.State() == WebSocketState::Closed; }));
  EXPECT_EQ(refused.events, (std::vector<std::string>{"error", "close:1006"}));
}

}  // namespace
}  // namespace platform::net
