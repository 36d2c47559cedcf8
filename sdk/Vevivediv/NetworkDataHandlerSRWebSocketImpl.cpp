/*
 * Keeps one hub connection to the analytics server: it negotiates over HTTP, opens a WebSocket,
 * shakes hands and then sends each record as an invocation. Socket callbacks and the frame tick
 * drive the state. opening_ is set while an open attempt waits for its handshake, and decides
 * whether an event fails that attempt or counts as a drop. After a drop, OnFrame starts the timed
 * reconnects. The coroutines hold a copy of alive_ and check it after a wait, before touching the
 * object again.
 */
#include "sdk/Vevivediv/NetworkDataHandlerSRWebSocketImpl.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <utility>

#include "platform/json/Json.h"
#include "platform/net/WebSocketClient.h"

namespace game {
namespace {

// How long our own close of a silent connection may take before the socket
// is given up and made anew.
constexpr double kCloseGraceSeconds = 5;

// Keeps a token whole inside a query: '+' is 0x2B, so it becomes "%2B" (high half 2, low half 11,
// the digit B). The unsigned char keeps both digit indexes within 0 to 15 for bytes above 127.
std::string PercentEncoded(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// The connection token of a negotiation reply; throws with the reason when
// the reply does not allow a WebSocket connection.
std::string ConnectionTokenOf(const platform::net::HttpResponse& reply) {
  if (!reply.Success())
    throw std::runtime_error("the hub's negotiation was refused (" + reply.FailureText() + ")");
  const platform::json::Json body = platform::json::Json::parse(reply.body, nullptr, false);
  if (!body.is_object()) throw std::runtime_error("the hub's negotiation reply is not readable");
  if (const auto* error = platform::json::FindMember(body, "error"))
    throw std::runtime_error("the hub refused the negotiation: " +
                             (error->is_string() ? error->get<std::string>() : error->dump()));
  if (platform::json::FindMember(body, "url") != nullptr)
    throw std::runtime_error("the hub redirects elsewhere, which is not supported");
  // A reply without this list is accepted; a list that is present must name WebSockets.
  if (const auto* transports = platform::json::FindMember(body, "availableTransports")) {
    const bool webSockets =
        transports->is_array() &&
        std::any_of(transports->begin(), transports->end(), [](const platform::json::Json& t) {
          const auto* name = platform::json::FindMember(t, "transport");
          return name != nullptr && name->is_string() && name->get<std::string>() == "WebSockets";
        });
    if (!webSockets) throw std::runtime_error("the hub does not offer WebSockets");
  }
  // A missing or non-integer version counts as 0, and the id is then read from "connectionId"
  // instead of "connectionToken".
  int version = 0;
  if (const auto* v = platform::json::FindMember(body, "negotiateVersion");
      v != nullptr && v->is_number_integer())
    version = v->get<int>();
  const auto* token =
      platform::json::FindMember(body, version >= 1 ? "connectionToken" : "connectionId");
  if (token == nullptr || !token->is_string() || token->get<std::string>().empty())
    throw std::runtime_error("the hub's negotiation reply names no connection");
  return token->get<std::string>();
}

}  // namespace

// The settings must not be null: the initializers already read them.
NetworkDataHandlerSRWebSocketImpl::NetworkDataHandlerSRWebSocketImpl(
    std::shared_ptr<NetworkSetupSettings> settings)
    : settings_(std::move(settings)),
      hubUrl_(ResolveBelow(settings_->BaseUrl, kHubPath)),
      http_(settings_->BaseUrl, {settings_->Hub.requestTimeoutSeconds, settings_->Hub.caFile}),
      frames_([this] { OnFrame(); }) {
  MakeSocket();
}

NetworkDataHandlerSRWebSocketImpl::~NetworkDataHandlerSRWebSocketImpl() {
  *alive_ = false;
  // An open attempt still waiting ends now (it touches nothing of this object).
  opening_.reset();
}

// Also used to replace a socket that cannot be reused. The handlers must be set anew each time, as
// they belong to the socket object.
void NetworkDataHandlerSRWebSocketImpl::MakeSocket() {
  platform::net::WebSocketClient::Options options;
  options.caFile = settings_->Hub.caFile;
  options.connectTimeoutSeconds = settings_->Hub.handshakeTimeoutSeconds;
  socket_ = std::make_unique<platform::net::WebSocketClient>(queue_, options);
  socket_->onOpen = [this] { SendText(hub::HandshakeRequest()); };
  socket_->onMessage = [this](const std::string& text) { OnText(text); };
  socket_->onClose = [this](int code, const std::string& reason) { OnSocketClosed(code, reason); };
}

// The steady clock keeps the timeouts unaffected by changes of the system time.
double NetworkDataHandlerSRWebSocketImpl::Now() const {
  if (settings_->Hub.now) return settings_->Hub.now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

platform::net::Headers NetworkDataHandlerSRWebSocketImpl::AuthHeaders() const {
  if (settings_->AuthToken.empty()) return {};
  return {{"Authorization", "Bearer " + settings_->AuthToken}};
}

std::string NetworkDataHandlerSRWebSocketImpl::SocketUrl(const std::string& hubUrl,
                                                         const std::string& connectionToken) {
  std::string url = hubUrl;
  if (url.starts_with("https://")) {
    url.replace(0, 5, "wss");
  } else if (url.starts_with("http://")) {
    url.replace(0, 4, "ws");
  }
  url += url.find('?') == std::string::npos ? "?id=" : "&id=";
  return url + PercentEncoded(connectionToken);
}

Task<> NetworkDataHandlerSRWebSocketImpl::Open() {
  std::shared_ptr<bool> alive = alive_;
  platform::net::HttpResponse reply = co_await http_.PostJson(
      std::string(kHubPath) + "/negotiate?negotiateVersion=1", "", AuthHeaders());
  if (!*alive) throw std::runtime_error("the hub transport is gone");
  const std::string token = ConnectionTokenOf(reply);
  // A socket that is still open or closing is replaced, not connected again.
  if (socket_->State() != platform::net::WebSocketState::Closed) MakeSocket();
  // Half a message left from the previous connection would otherwise be glued to the handshake
  // reply.
  reader_.Clear();
  // Set up before the socket connects, because the socket's callbacks settle this source. The
  // deadline covers the socket's opening and the handshake, not the negotiation above.
  opening_.emplace();
  Task<> opened = opening_->GetTask();
  openDeadline_ = Now() + settings_->Hub.handshakeTimeoutSeconds;
  if (!socket_->Connect(SocketUrl(hubUrl_, token), AuthHeaders())) {
    opening_.reset();
    throw std::runtime_error("the hub's address is not a WebSocket address");
  }
  co_await opened;
  if (!*alive) throw std::runtime_error("the hub transport is gone");
}

void NetworkDataHandlerSRWebSocketImpl::FailOpen(const std::string& why) {
  if (!opening_) return;
  // Moved out first: settling the source can resume the waiting coroutine, which must find
  // opening_ already empty.
  TaskCompletionSource<> source = std::move(*opening_);
  opening_.reset();
  source.SetException(std::make_exception_ptr(std::runtime_error(why)));
}

Task<bool> NetworkDataHandlerSRWebSocketImpl::Connect() {
  if (state_ == HubState::Connected) co_return true;
  // Refuses a second call while the first is under way, and also during automatic reconnecting.
  if (state_ != HubState::Disconnected)
    throw std::logic_error("the hub connection is already being made");
  std::shared_ptr<bool> alive = alive_;
  state_ = HubState::Connecting;
  std::exception_ptr failure;
  try {
    co_await Open();
  } catch (...) {
    // Held back so that alive is checked before any member is touched; the error is rethrown once
    // the state is reset.
    failure = std::current_exception();
  }
  if (!*alive) co_return false;
  if (failure) {
    state_ = HubState::Disconnected;
    if (socket_->State() != platform::net::WebSocketState::Closed) socket_->Close();
    std::rethrow_exception(failure);
  }
  state_ = HubState::Connected;
  // Both times restart here, or OnFrame would measure silence from before this connection and
  // could drop it at once.
  lastSent_ = lastReceived_ = Now();
  co_return true;
}

// Errors end here and lead to the next scheduled try, since OnFrame does not wait for this task.
// The state stays Reconnecting until a try succeeds.
Task<> NetworkDataHandlerSRWebSocketImpl::Reconnect() {
  std::shared_ptr<bool> alive = alive_;
  reconnecting_ = true;
  ++attempt_;
  bool opened = false;
  try {
    // A fresh token first: the one of the start may have expired.
    if (settings_->RenewAuthToken) co_await settings_->RenewAuthToken();
    if (!*alive) co_return;
    co_await Open();
    opened = true;
  } catch (...) {
  }
  if (!*alive) co_return;
  reconnecting_ = false;
  if (!opened) {
    if (socket_->State() != platform::net::WebSocketState::Closed) socket_->Close();
    ScheduleReconnect();
    co_return;
  }
  state_ = HubState::Connected;
  attempt_ = 0;
  lastSent_ = lastReceived_ = Now();
  // Told last, with the state already Connected, so the listener may call Send.
  if (listener_) listener_(true);
}

void NetworkDataHandlerSRWebSocketImpl::ScheduleReconnect() {
  const auto& delays = settings_->Hub.reconnectDelaysSeconds;
  // With delays {0, 2, 10} the first try comes at once, the second 2 s after a failure, the third
  // after 10 s, and later ones stay at 10 s. An empty list means 30 s each time.
  const double delay =
      delays.empty() ? 30.0 : delays[std::min<std::size_t>(attempt_, delays.size() - 1)];
  reconnectAt_ = Now() + delay;
}

void NetworkDataHandlerSRWebSocketImpl::Lost(const std::string& why) {
  // One drop can be reported more than once, for instance by the close requested below; only the
  // first report counts, as the state has changed by then.
  if (state_ != HubState::Connected) return;
  state_ = HubState::Reconnecting;
  lastDropReason_ = why;
  attempt_ = 0;
  reader_.Clear();
  if (socket_->State() == platform::net::WebSocketState::Open) {
    socket_->Close(1000, "");
    // Starts the grace period after which OnFrame gives up on a close the server does not answer.
    closingSince_ = Now();
  }
  ScheduleReconnect();
  if (listener_) listener_(false);
}

void NetworkDataHandlerSRWebSocketImpl::OnSocketClosed(int code, const std::string& reason) {
  closingSince_ = -1;
  const std::string why =
      "the connection closed (" + std::to_string(code) + (reason.empty() ? "" : " " + reason) + ")";
  // During an open attempt the close is that attempt's failure, and its coroutine decides what
  // follows; otherwise it is a drop.
  if (opening_) {
    FailOpen(why);
  } else {
    Lost(why);
  }
}

void NetworkDataHandlerSRWebSocketImpl::OnText(const std::string& text) {
  // Any text counts as a sign of life, even an unfinished message.
  lastReceived_ = Now();
  reader_.Append(text);
  if (reader_.Overflowed()) {
    reader_.Clear();
    // During an open attempt the state is not Connected, so Lost does nothing and the attempt's
    // failure is what counts.
    if (opening_) FailOpen("the hub sent a message without an end");
    Lost("the hub sent a message without an end");
    return;
  }
  while (auto message = reader_.Next()) {
    if (opening_) {
      if (auto refusal = hub::HandshakeRefusal(*message)) {
        FailOpen("the hub refused the handshake: " + *refusal);
        socket_->Close();
        return;
      }
      TaskCompletionSource<> source = std::move(*opening_);
      opening_.reset();
      source.SetResult();  // the open attempt goes on from here
      // The same frame may carry further messages after the handshake reply; the loop goes on to
      // them.
      continue;
    }
    if (state_ != HubState::Connected) return;
    const platform::json::Json parsed = platform::json::Json::parse(*message, nullptr, false);
    const auto* type = platform::json::FindMember(parsed, "type");
    if (type == nullptr || !type->is_number_integer()) {
      Lost("the hub sent a message that is not readable");
      return;
    }
    if (type->get<int>() == static_cast<int>(hub::MessageType::Close)) {
      const auto* error = platform::json::FindMember(parsed, "error");
      // A close sent by the hub is treated like any other drop, so a reconnect follows.
      Lost("the hub closed the connection" + (error != nullptr && error->is_string()
                                                  ? ": " + error->get<std::string>()
                                                  : std::string()));
      return;
    }
    // Pings only show the server is there; invocations and completions meet
    // no handler.
  }
}

void NetworkDataHandlerSRWebSocketImpl::OnFrame() {
  // Drained first, so text that has already arrived renews lastReceived_ before the silence is
  // judged.
  queue_.Drain();
  const double now = Now();
  if (opening_ && now > openDeadline_) {
    FailOpen("the hub did not answer in time");
    socket_->Close();
  }
  if (state_ == HubState::Connected) {
    if (now - lastReceived_ >= settings_->Hub.serverTimeoutSeconds) {
      // Whatever was sent puts off the next ping, so pings go out only when the client has been
      // idle for the keep-alive time.
      Lost("the hub was silent for too long");
    } else if (now - lastSent_ >= settings_->Hub.keepAliveSeconds) {
      SendText(hub::PingMessage());
    }
  }
  // A silent server may not answer the close. With a close begun at 100 s, the first frame after
  // 105 s makes a new socket, so the reconnect below is not held up for good.
  if (closingSince_ >= 0 && now - closingSince_ > kCloseGraceSeconds) {
    closingSince_ = -1;
    if (socket_->State() != platform::net::WebSocketState::Closed) MakeSocket();
  }
  if (state_ == HubState::Reconnecting && reconnectAt_ && now >= *reconnectAt_ && !reconnecting_) {
    // reconnectAt_ stays set, so the next frame looks again.
    if (socket_->State() == platform::net::WebSocketState::Closing) return;  // wait for its end
    // Cleared before starting; a failed try sets the next time itself.
    reconnectAt_.reset();
    Reconnect();
  }
}

bool NetworkDataHandlerSRWebSocketImpl::SendText(std::string text) {
  if (!socket_->Send(std::move(text))) return false;
  // Only text the socket took counts as sent; a refused one does not put off the ping.
  lastSent_ = Now();
  return true;
}

// Success means that the socket took the message, not that the server received it, as the
// invocation asks for no completion. Nothing is kept for later when the connection is down: the
// caller gets the error and must decide.
Task<> NetworkDataHandlerSRWebSocketImpl::Send(std::string /*channel*/, AnyEventDto dto) {
  if (state_ != HubState::Connected) throw std::runtime_error("the hub connection is not active");
  platform::json::OrderedJson arguments = platform::json::OrderedJson::array();
  arguments.push_back(dto);
  if (!SendText(hub::InvocationMessage(kMethod, arguments)))
    throw std::runtime_error("the hub connection did not take the message");
  co_return;
}

bool NetworkDataHandlerSRWebSocketImpl::Flush(double seconds) {
  // This class holds no queue of unsent records, so the socket's own answer is enough.
  return socket_->WaitUntilSent(seconds);
}

}  // namespace game
