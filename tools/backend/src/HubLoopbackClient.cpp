/*
 * Plays a client of the analytics hub over blocking sockets. The constructor does the whole
 * opening sequence: fetch a token, negotiate with it, upgrade a new connection to a WebSocket
 * using the negotiated connection token, then exchange the protocol handshake. After that Write
 * and Read carry one WebSocket message each, and EventInvocation builds text ready for Write.
 */
#include "tools/backend/src/HubLoopbackClient.h"

#include <utility>  // before Asio, which needs std::exchange

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <nlohmann/json.hpp>

#include "tools/backend/src/AnalyticsFeature.h"

namespace localbackend {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = boost::asio::ip::tcp;
using nlohmann::json;

// The ASCII record separator, which ends each message of the hub's JSON protocol.
constexpr char kSeparator = '\x1e';

tcp::endpoint Loopback(int port) {
  return {boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)};
}

// Opens a connection of its own for each call and returns the body whatever the HTTP status, so a
// refusal shows up when the caller parses the body or looks for a field in it.
std::string PostJson(int port, const std::string& target, const std::string& body,
                     const std::string& bearer = "") {
  boost::asio::io_context io;
  beast::tcp_stream stream(io);
  stream.connect(Loopback(port));
  http::request<http::string_body> req{http::verb::post, target, 11};
  req.set(http::field::host, "127.0.0.1");
  req.set(http::field::content_type, "application/json");
  if (!bearer.empty()) req.set(http::field::authorization, "Bearer " + bearer);
  req.body() = body;
  // Sets Content-Length from the body, so it has to come after the body is assigned.
  req.prepare_payload();
  http::write(stream, req);
  beast::flat_buffer buffer;
  http::response<http::string_body> res;
  http::read(stream, buffer, res);
  return res.body();
}

}  // namespace

// Kept out of the header so that its users need no Boost. `io` is declared before `ws`, which is
// built on it.
struct HubLoopbackClient::Socket {
  boost::asio::io_context io;
  websocket::stream<beast::tcp_stream> ws{io};
};

std::string HubLoopbackClient::Authenticate(int port) {
  const json auth =
      json::parse(PostJson(port, "/api/Auth",
                           json{{"VevivedivUserId", ""},
                                {"VevivedivSecretKey", AnalyticsFeature::BuildSecretKey()},
                                {"Role", "Player"}}
                               .dump()));
  return auth.at("jwtToken");
}

// `extras` is JSON held in a string: number 7 travels as the text {"TVRNX_EventNumberInClient":7}.
// Without an invocationId the hub owes no completion.
std::string HubLoopbackClient::EventInvocation(long long number, const std::string& invocationId) {
  json invocation = {{"type", 1},
                     {"target", "ReceiveAnyEvent"},
                     {"arguments",
                      {{{"userId", "u"},
                        {"sessionId", "s"},
                        {"eventType", 1},
                        {"name", "Gameplay/Roll"},
                        {"body", "{}"},
                        {"extras", json{{"TVRNX_EventNumberInClient", number}}.dump()},
                        {"utcRegistrationDateTime", "2026-01-01T00:00:00Z"}}}}};
  if (!invocationId.empty()) invocation["invocationId"] = invocationId;
  return invocation.dump() + kSeparator;
}

HubLoopbackClient::HubLoopbackClient(int port) : socket_(std::make_unique<Socket>()) {
  const std::string token = Authenticate(port);
  const json negotiated =
      json::parse(PostJson(port, "/hubs/DataHub/negotiate?negotiateVersion=1", "{}", token));
  auto& ws = socket_->ws;
  beast::get_lowest_layer(ws).connect(Loopback(port));
  ws.set_option(websocket::stream_base::decorator([token](websocket::request_type& req) {
    req.set(http::field::authorization, "Bearer " + token);
  }));
  ws.handshake("127.0.0.1",
               "/hubs/DataHub?id=" + negotiated.at("connectionToken").get<std::string>());
  ws.text(true);
  Write(std::string(R"({"protocol":"json","version":1})") + kSeparator);
  // Takes the handshake's reply off the socket, so a caller's first Read does not receive it.
  Read();
}

HubLoopbackClient::~HubLoopbackClient() {
  // The overload with an error code keeps a failed close from throwing out of the destructor.
  beast::error_code ignored;
  socket_->ws.close(websocket::close_code::normal, ignored);
}

void HubLoopbackClient::Write(const std::string& text) {
  socket_->ws.write(boost::asio::buffer(text));
}

// Strips one trailing separator; if a message holds several records, the separators between them
// stay.
std::string HubLoopbackClient::Read() {
  beast::flat_buffer buffer;
  socket_->ws.read(buffer);
  std::string text = beast::buffers_to_string(buffer.data());
  if (!text.empty() && text.back() == kSeparator) text.pop_back();
  return text;
}

}  // namespace localbackend
