/*
 * Runs a WebSocket client over Boost.Beast on one I/O thread, while state and callbacks stay with
 * the thread that runs the owner's queue. Public calls check the state and post work to the I/O
 * context; there a Session resolves, connects, does TLS for wss, upgrades, then keeps a read
 * pending and writes queued texts one at a time. Its events return through PostEvent() with the
 * connection's number. Connect() is accepted only while the state is Closed, and the end event
 * brings it back to that.
 */
#include "platform/net/WebSocketClient.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <atomic>
#include <deque>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "platform/json/Json.h"

namespace platform::net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

struct ParsedUrl {
  bool secure = false;
  std::string host;
  std::string port;
  std::string target;
};

std::optional<ParsedUrl> ParseUrl(const std::string& url) {
  ParsedUrl out;
  std::string_view rest = url;
  if (rest.size() > 5 && json::EqualsIgnoreCase(rest.substr(0, 5), "ws://")) {
    rest.remove_prefix(5);
  } else if (rest.size() > 6 && json::EqualsIgnoreCase(rest.substr(0, 6), "wss://")) {
    out.secure = true;
    rest.remove_prefix(6);
  } else {
    return std::nullopt;
  }
  if (HasControlCharacters(url) || url.find(' ') != std::string::npos) return std::nullopt;
  const auto slash = rest.find_first_of("/?");
  std::string_view authority = rest.substr(0, slash);
  out.target = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
  if (out.target.front() == '?') out.target.insert(0, "/");
  if (authority.find('@') != std::string_view::npos) return std::nullopt;
  if (!authority.empty() && authority.front() == '[') {  // [v6]:port
    const auto close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    out.host = std::string(authority.substr(1, close - 1));
    authority.remove_prefix(close + 1);
    if (!authority.empty()) {
      if (authority.front() != ':') return std::nullopt;
      out.port = std::string(authority.substr(1));
    }
  } else {
    const auto colon = authority.rfind(':');
    out.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) out.port = std::string(authority.substr(colon + 1));
  }
  if (out.host.empty()) return std::nullopt;
  if (out.port.empty()) out.port = out.secure ? "443" : "80";
  for (char c : out.port)
    if (c < '0' || c > '9') return std::nullopt;
  return out;
}

}  // namespace

// The main-thread side of the client, reached by the events the I/O thread queues.
struct WebSocketClient::Impl {
  WebSocketClient& owner;
  engine::MainThreadQueue& queue;
  Options options;
  // Queued events hold a copy of this pointer, so they can still read the flag once Impl is gone.
  std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
  WebSocketState state = WebSocketState::Closed;
  // Messages handed to Send() and not yet written or dropped (both threads).
  std::atomic<std::size_t> unsent{0};
  unsigned generation = 0;  // connection number; events of older ones are ignored

  // Declared before the I/O context so that it outlives every stream.
  std::optional<asio::ssl::context> tls;
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
  struct Connection;
  std::shared_ptr<Connection> connection;  // touched only on the I/O thread
  std::thread thread;

  Impl(WebSocketClient& o, engine::MainThreadQueue& q, Options opts)
      : owner(o), queue(q), options(std::move(opts)) {
    thread = std::thread([this] { io.run(); });
  }

  ~Impl() {
    *alive = false;
    // Posted because the connection belongs to the I/O thread, and before the work guard goes, so
    // that run() is still there to execute it. Without the guard run() returns once the aborted
    // operations have completed, and after join() no handler can touch the members being
    // destroyed.
    asio::post(io, [this] { DropConnection(); });
    work.reset();
    thread.join();
  }

  // --- main-thread side ---------------------------------------------------
  template <typename F>
  void PostEvent(unsigned gen, F&& event) {
    queue.Post([this, guard = alive, gen, event = std::forward<F>(event)]() mutable {
      // The guard is tested first, since generation may not be read once Impl is gone. An event of
      // connection 3 that runs after Connect() has made the number 4 is dropped.
      if (!*guard || gen != generation) return;
      event();
    });
  }

  void OnOpen(unsigned gen) {
    PostEvent(gen, [this] {
      // Close() may have set Closing before this event ran; the opening is then not reported.
      if (state != WebSocketState::Connecting) return;
      state = WebSocketState::Open;
      if (owner.onOpen) owner.onOpen();
    });
  }
  void OnMessage(unsigned gen, std::string text) {
    PostEvent(gen, [this, text = std::move(text)] {
      if (owner.onMessage) owner.onMessage(text);
    });
  }
  void OnEnd(unsigned gen, std::string error, int code, std::string reason) {
    PostEvent(gen, [this, error = std::move(error), code, reason = std::move(reason)] {
      // Closed is set before the callbacks, so onClose can call Connect() again. An empty error
      // skips onError; onClose runs either way.
      state = WebSocketState::Closed;
      if (!error.empty()) {
        engine::Log::Warning("WebSocket error: ", error);
        if (owner.onError) owner.onError(error);
      }
      if (owner.onClose) owner.onClose(code, reason);
    });
  }

  // --- I/O-thread side ----------------------------------------------------
  void DropConnection();
};

struct WebSocketClient::Impl::Connection : std::enable_shared_from_this<Connection> {
  virtual ~Connection() = default;
  virtual void Start() = 0;
  virtual void Send(std::string text) = 0;
  virtual void Close(int code, std::string reason) = 0;
  virtual void Abort() = 0;  // no more events
};

namespace {

// NextLayer is a plain or a TLS stream. Each asynchronous step's handler holds the pointer from
// Self(), so a session that Impl has let go lives until its last operation completes.
template <typename NextLayer>
class Session final : public WebSocketClient::Impl::Connection {
 public:
  using Impl = WebSocketClient::Impl;

  Session(Impl& impl, unsigned gen, ParsedUrl url, Headers headers, NextLayer layer)
      : impl_(impl),
        gen_(gen),
        url_(std::move(url)),
        headers_(std::move(headers)),
        resolver_(impl.io),
        ws_(std::move(layer)) {}

  void Start() override {
    auto self = Self();
    // One deadline spans the connect, the TLS handshake and the upgrade, and does not start afresh
    // at each step; 2.5 seconds become 2500 ms.
    beast::get_lowest_layer(ws_).expires_after(
        std::chrono::milliseconds(long(impl_.options.connectTimeoutSeconds * 1000)));
    resolver_.async_resolve(url_.host, url_.port,
                            [self](beast::error_code ec, tcp::resolver::results_type results) {
                              if (ec) return self->Fail("cannot resolve " + self->url_.host, ec);
                              self->ConnectTo(results);
                            });
  }

  void Send(std::string text) override {
    // The owner's state can still be Open while the end event waits in its queue. The text is
    // dropped but must be counted off, or WaitUntilSent() would run to its deadline.
    if (done_ || !open_) {
      --impl_.unsent;
      return;
    }
    outgoing_.push_back(std::move(text));
    // The stream takes one message write at a time. With A, B and C sent in a row, only A starts a
    // write; the write handler picks up B and C.
    if (outgoing_.size() == 1) WriteNext();
  }

  void Close(int code, std::string reason) override {
    if (done_) return;
    if (!open_) {
      // Still connecting: give up on it.
      Finish("", code, reason);
      Cut();
      return;
    }
    if (closing_) return;
    closing_ = true;
    auto self = Self();
    ws_.async_close(websocket::close_reason(static_cast<websocket::close_code>(code), reason),
                    [self, code, reason](beast::error_code ec) {
                      if (ec) return self->Fail("close", ec);
                      // The peer answered our close frame: report its code, else ours.
                      const auto& peer = self->ws_.reason();
                      if (peer.code != websocket::close_code::none)
                        return self->Finish("", int(peer.code),
                                            std::string(peer.reason.data(), peer.reason.size()));
                      self->Finish("", code, reason);
                    });
  }

  void Abort() override {
    // Set without Finish(), so no end event is queued; the handlers that fail because of Cut() see
    // it and stay silent.
    done_ = true;
    DropOutgoing();
    Cut();
  }

 private:
  std::shared_ptr<Session> Self() {
    return std::static_pointer_cast<Session>(this->shared_from_this());
  }

  // Closing the socket makes pending operations complete with an error, which lets their handlers
  // release the session.
  void Cut() {
    beast::error_code ignored;
    resolver_.cancel();
    beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(ws_).socket().close(ignored);
  }

  void ConnectTo(const tcp::resolver::results_type& results) {
    auto self = Self();
    beast::get_lowest_layer(ws_).async_connect(
        results, [self](beast::error_code ec, const tcp::endpoint&) {
          if (ec) return self->Fail("cannot connect to " + self->url_.host, ec);
          self->SecureThenUpgrade();
        });
  }

  void SecureThenUpgrade() {
    // Decided at compile time: the plain stream has no TLS handshake, so an ordinary if would not
    // compile for it.
    if constexpr (std::is_same_v<NextLayer, beast::ssl_stream<beast::tcp_stream>>) {
      auto& tls = ws_.next_layer();
      // Name the server (SNI, not for addresses) and check that its certificate
      // is for that name or address.
      beast::error_code notAnAddress;
      asio::ip::make_address(url_.host, notAnAddress);
      if (notAnAddress && !SSL_set_tlsext_host_name(tls.native_handle(), url_.host.c_str()))
        return Fail("TLS set-up", beast::error_code(static_cast<int>(::ERR_get_error()),
                                                    asio::error::get_ssl_category()));
      tls.set_verify_mode(asio::ssl::verify_peer);
      tls.set_verify_callback(asio::ssl::host_name_verification(url_.host));
      auto self = Self();
      tls.async_handshake(asio::ssl::stream_base::client, [self](beast::error_code ec) {
        if (ec) return self->Fail("TLS handshake", ec);
        self->Upgrade();
      });
    } else {
      Upgrade();
    }
  }

  void Upgrade() {
    auto self = Self();
    ws_.set_option(websocket::stream_base::decorator(
        [headers = headers_, agent = impl_.options.userAgent](websocket::request_type& req) {
          req.set(beast::http::field::user_agent, agent);
          // set() replaces, so a User-Agent among the caller's headers wins over the option.
          for (const auto& [name, value] : headers) req.set(name, value);
        }));
    ws_.read_message_max(impl_.options.maxMessageBytes);
    // The port is named only when it is not the scheme's own, and an IPv6 host gets its brackets
    // back: ::1 with 9001 gives [::1]:9001, while example.org with 443 over wss stays example.org.
    const bool defaultPort = url_.port == (url_.secure ? "443" : "80");
    const std::string hostHeader =
        (url_.host.find(':') != std::string::npos ? "[" + url_.host + "]" : url_.host) +
        (defaultPort ? "" : ":" + url_.port);
    ws_.async_handshake(hostHeader, url_.target, [self](beast::error_code ec) {
      if (ec) return self->Fail("WebSocket handshake", ec);
      // The connect deadline is over; from now on the WebSocket's own timeouts apply.
      beast::get_lowest_layer(self->ws_).expires_never();
      self->ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
      // Set before the event is queued, so a text sent from onOpen finds the session open.
      self->open_ = true;
      self->impl_.OnOpen(self->gen_);
      self->Read();
    });
  }

  // Each successful read starts the next, so one is pending at a time; an error ends the loop. The
  // pending read is also what lets Beast answer pings and close frames.
  void Read() {
    auto self = Self();
    ws_.async_read(buffer_, [self](beast::error_code ec, std::size_t) {
      // While our own close runs, its completion reports the end.
      if (ec && self->closing_ &&
          (ec == asio::error::operation_aborted || ec == websocket::error::closed))
        return;
      if (ec == websocket::error::closed) {
        const auto& why = self->ws_.reason();
        return self->Finish("", int(why.code), std::string(why.reason.data(), why.reason.size()));
      }
      if (ec) return self->Fail("connection lost", ec);
      std::string text = beast::buffers_to_string(self->buffer_.data());
      self->buffer_.consume(self->buffer_.size());
      if (!self->done_) self->impl_.OnMessage(self->gen_, std::move(text));
      self->Read();
    });
  }

  // async_write() does not copy the text, which must stay in place until the handler runs. A deque
  // leaves its other elements where they are when one is added or removed at an end, so Send() and
  // DropOutgoing() may work meanwhile.
  void WriteNext() {
    auto self = Self();
    writing_ = true;
    ws_.text(true);
    ws_.async_write(asio::buffer(outgoing_.front()), [self](beast::error_code ec, std::size_t) {
      // The message written (or lost with the connection) is the front one.
      self->writing_ = false;
      self->outgoing_.pop_front();
      --self->impl_.unsent;
      if (ec) return self->Fail("send", ec);
      if (!self->done_ && !self->outgoing_.empty()) self->WriteNext();
    });
  }

  // 1006 is the WebSocket standard's code for a connection lost without a close frame. Operations
  // broken off by Cut() come back here and find done_ set, so only the first error is reported.
  void Fail(const std::string& what, beast::error_code ec) {
    if (done_) return;
    Finish(what + ": " + ec.message(), 1006, "");
    Cut();
  }

  // Messages still queued will never be written; one being written stays
  // until its write ends (the write reads it).
  void DropOutgoing() {
    // With A being written and B and C waiting, B and C go and unsent falls from 3 to 1; the write
    // handler takes off the last.
    const std::size_t keep = writing_ ? 1 : 0;
    while (outgoing_.size() > keep) {
      outgoing_.pop_back();
      --impl_.unsent;
    }
  }

  // A read, a write and a close can all see the same connection end. The first one here reports
  // it, so OnEnd() runs at most once for a session.
  void Finish(std::string error, int code, std::string reason) {
    if (done_) return;
    done_ = true;
    DropOutgoing();
    impl_.OnEnd(gen_, std::move(error), code, std::move(reason));
  }

  Impl& impl_;
  unsigned gen_;
  ParsedUrl url_;
  Headers headers_;
  tcp::resolver resolver_;
  websocket::stream<NextLayer> ws_;
  beast::flat_buffer buffer_;
  std::deque<std::string> outgoing_;
  bool open_ = false;
  bool writing_ = false;
  bool closing_ = false;
  bool done_ = false;
};

}  // namespace

// Letting go of the pointer does not free a session that still has operations under way; their
// handlers do that.
void WebSocketClient::Impl::DropConnection() {
  if (connection) connection->Abort();
  connection.reset();
}

WebSocketClient::WebSocketClient(engine::MainThreadQueue& queue)
    : WebSocketClient(queue, Options{}) {}

WebSocketClient::WebSocketClient(engine::MainThreadQueue& queue, Options options)
    : impl_(std::make_unique<Impl>(*this, queue, std::move(options))) {}

WebSocketClient::~WebSocketClient() = default;

// Each false return comes before the generation or state changes, so a refused call leaves the
// client as it was and no callback follows.
bool WebSocketClient::Connect(const std::string& url, const Headers& headers) {
  Impl& s = *impl_;
  if (s.state != WebSocketState::Closed) return false;
  auto parsed = ParseUrl(url);
  if (!parsed) {
    engine::Log::Warning("WebSocket: not a ws/wss URL: ", UrlForLog(url));
    return false;
  }
  for (const auto& [name, value] : headers)
    if (!IsSafeHeader(name, value)) return false;
  // Built for the first wss connection and kept for later ones, so it is not replaced while a
  // session's stream still depends on it.
  if (parsed->secure && !s.tls) {
    s.tls.emplace(asio::ssl::context::tls_client);
    s.tls->set_options(asio::ssl::context::no_sslv2 | asio::ssl::context::no_sslv3 |
                       asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1);
    beast::error_code ec;
    if (!s.options.caFile.empty()) {
      s.tls->load_verify_file(s.options.caFile, ec);
    } else {
      s.tls->set_default_verify_paths(ec);
    }
    if (ec) engine::Log::Warning("WebSocket: trusted certificates not loaded: ", ec.message());
  }
  const unsigned gen = ++s.generation;
  s.state = WebSocketState::Connecting;
  asio::post(s.io, [impl = &s, gen, parsed = *parsed, headers] {
    // A session that has ended is held until here, then let go before the new one takes its place.
    impl->DropConnection();
    if (parsed.secure) {
      impl->connection = std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(
          *impl, gen, parsed, headers,
          beast::ssl_stream<beast::tcp_stream>(beast::tcp_stream(impl->io), *impl->tls));
    } else {
      impl->connection = std::make_shared<Session<beast::tcp_stream>>(*impl, gen, parsed, headers,
                                                                      beast::tcp_stream(impl->io));
    }
    impl->connection->Start();
  });
  return true;
}

bool WebSocketClient::Send(std::string text) {
  if (impl_->state != WebSocketState::Open) return false;
  // Counted before posting, so WaitUntilSent() called right afterwards cannot see zero too early.
  // Returning true means the text was accepted, not that it was written.
  ++impl_->unsent;
  asio::post(impl_->io, [impl = impl_.get(), text = std::move(text)]() mutable {
    if (impl->connection) {
      impl->connection->Send(std::move(text));
    } else {
      --impl->unsent;
    }
  });
  return true;
}

// Blocks the caller, looking every millisecond; the queue need not run, since the I/O thread
// lowers the count itself. 0.25 seconds gives a 250 ms deadline. Dropped texts are counted off
// too, so true means nothing is pending, not that everything was delivered.
bool WebSocketClient::WaitUntilSent(double seconds) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  while (impl_->unsent.load() > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return impl_->unsent.load() == 0;
}

void WebSocketClient::Close(int code, const std::string& reason) {
  Impl& s = *impl_;
  if (s.state == WebSocketState::Closed || s.state == WebSocketState::Closing) return;
  // Stays Closing until the session's end event runs, so Connect() is refused until then.
  s.state = WebSocketState::Closing;
  asio::post(s.io, [impl = &s, code, reason] {
    if (impl->connection) impl->connection->Close(code, reason);
  });
}

WebSocketState WebSocketClient::State() const {
  return impl_->state;
}

}  // namespace platform::net
