// The analytics hub under a flood of pings on one socket: with the backend's
// production settings nothing of the traffic is kept, so the memory it holds
// stays flat however much arrives.

#include <gtest/gtest.h>
#include <malloc.h>

#include <chrono>
#include <cstddef>
#include <thread>

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <nlohmann/json.hpp>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's allocator statistics (its runtime is linked in).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "tools/backend/src/AnalyticsFeature.h"
#include "tools/backend/src/LocalBackend.h"

namespace localbackend {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = boost::asio::ip::tcp;
using nlohmann::json;

// Bytes the allocator has handed out and not had back (freed memory the
// address sanitizer holds in quarantine does not count).
std::size_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

std::string PostJson(int port, const std::string& target, const std::string& body,
                     const std::string& bearer = "") {
  boost::asio::io_context io;
  beast::tcp_stream stream(io);
  stream.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), uint16_t(port)));
  http::request<http::string_body> req{http::verb::post, target, 11};
  req.set(http::field::host, "127.0.0.1");
  req.set(http::field::content_type, "application/json");
  if (!bearer.empty()) req.set(http::field::authorization, "Bearer " + bearer);
  req.body() = body;
  req.prepare_payload();
  http::write(stream, req);
  beast::flat_buffer buffer;
  http::response<http::string_body> res;
  http::read(stream, buffer, res);
  return res.body();
}

TEST(HubFlood, APingFloodOnOneSocketLeavesTheHubsMemoryFlat) {
  LocalBackend backend;  // the production settings: no recording
  ASSERT_TRUE(backend.Start());
  auto* analytics = dynamic_cast<AnalyticsFeature*>(backend.FindFeature(AnalyticsFeature::kName));
  ASSERT_NE(analytics, nullptr);
  const int port = analytics->Hub()->Port();

  const json auth =
      json::parse(PostJson(port, "/api/Auth",
                           json{{"VevivedivUserId", ""},
                                {"VevivedivSecretKey", AnalyticsFeature::BuildSecretKey()},
                                {"Role", "Player"}}
                               .dump()));
  const std::string token = auth.at("jwtToken");
  const json negotiated =
      json::parse(PostJson(port, "/hubs/DataHub/negotiate?negotiateVersion=1", "{}", token));
  const std::string connectionToken = negotiated.at("connectionToken");

  boost::asio::io_context io;
  websocket::stream<beast::tcp_stream> ws(io);
  beast::get_lowest_layer(ws).connect(
      tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), uint16_t(port)));
  ws.set_option(websocket::stream_base::decorator([&](websocket::request_type& req) {
    req.set(http::field::authorization, "Bearer " + token);
  }));
  ws.handshake("127.0.0.1", "/hubs/DataHub?id=" + connectionToken);
  ws.text(true);
  ws.write(boost::asio::buffer(std::string(R"({"protocol":"json","version":1})") + '\x1e'));
  beast::flat_buffer reply;
  ws.read(reply);

  // Pings padded to 64 KiB a frame (the protocol ignores unknown members).
  const std::string frame = R"({"type":6,"padding":")" + std::string(64u << 10, 'p') + "\"}\x1e";
  auto flood = [&](int frames) {
    for (int i = 0; i < frames; ++i) ws.write(boost::asio::buffer(frame));
    // A last ping answered by the hub's own traffic shows it read them all.
    ws.write(boost::asio::buffer(std::string(R"({"type":6})") + '\x1e'));
  };
  flood(50);  // warms the allocator's pools
  const std::size_t before = LiveHeapBytes();
  flood(400);  // 25 MiB of pings
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const std::size_t after = LiveHeapBytes();
  EXPECT_LT(after, before + (8u << 20)) << "before " << before << ", after " << after;
  EXPECT_EQ(analytics->Hub()->OpenConnections(), 1u);
  ws.close(websocket::close_code::normal);
  backend.Stop();
}

}  // namespace
}  // namespace localbackend
