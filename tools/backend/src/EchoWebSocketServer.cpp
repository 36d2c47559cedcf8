/*
 * Accepts connections on one I/O thread and runs each as a chain of asynchronous steps: optional
 * TLS handshake, HTTP upgrade request, WebSocket accept, then read and echo in turn. Whichever
 * step fails ends the chain in Unregister(). Callers on other threads share a State with the
 * sessions: they read its records under the mutex, and touch sockets only by posting work to the
 * I/O thread.
 */
#include "tools/backend/src/EchoWebSocketServer.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <functional>
#include <future>
#include <list>
#include <mutex>
#include <thread>

namespace localbackend {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// Kept alive by the server object, the I/O thread and every session. The mutex guards the records,
// closers and open count; the acceptor and sockets belong to the I/O thread once it runs. io is
// declared before acceptor so that it is destroyed after it.
struct EchoWebSocketServer::State {
  Options options;
  asio::io_context io;
  std::optional<asio::ssl::context> tls;
  std::optional<tcp::acceptor> acceptor;
  std::thread thread;
  int port = 0;

  mutable std::mutex mutex;
  std::vector<std::string> received;
  std::vector<Handshake> handshakes;
  // Closers of the open connections (run on the I/O thread).
  std::list<std::function<void()>> closers;
  // Counts only sockets whose WebSocket accept has finished, so it can be smaller than the closers
  // list.
  std::size_t open = 0;
};

namespace {

// One connection, over plain TCP or TLS. Each pending handler holds a shared pointer to the
// session, so it lives as long as an operation is outstanding and is freed when the chain stops.
// Only one step is pending at a time, so its buffers need no lock.
template <typename Stream>
class Session : public std::enable_shared_from_this<Session<Stream>> {
 public:
  Session(std::shared_ptr<EchoWebSocketServer::State> state, Stream stream)
      : state_(std::move(state)), ws_(std::move(stream)) {}

  // Separate from the constructor because shared_from_this() works only once a shared_ptr owns the
  // session.
  void Begin() {
    auto self = this->shared_from_this();
    {
      // Registered from the start, so Stop() can cut a connection at any stage.
      std::lock_guard lock(state_->mutex);
      // The weak pointer keeps the list from holding finished sessions alive. A list iterator
      // stays valid while other sessions come and go, so closer_ can be erased later.
      closer_ = state_->closers.insert(state_->closers.end(), [weak = std::weak_ptr(self)] {
        if (auto s = weak.lock()) {
          beast::error_code ignored;
          // Closing the socket makes the pending operation fail, and its handler then calls
          // Unregister().
          s->Lowest().socket().shutdown(tcp::socket::shutdown_both, ignored);
          s->Lowest().socket().close(ignored);
        }
      });
      registered_ = true;
    }
    // Decided at compile time, since a plain tcp_stream has no async_handshake to call.
    if constexpr (std::is_same_v<Stream, beast::ssl_stream<beast::tcp_stream>>) {
      ws_.next_layer().async_handshake(asio::ssl::stream_base::server,
                                       [self](beast::error_code ec) {
                                         if (ec) return self->Unregister();
                                         self->ReadRequest();
                                       });
    } else {
      ReadRequest();
    }
  }

 private:
  beast::tcp_stream& Lowest() { return beast::get_lowest_layer(ws_); }

  void ReadRequest() {
    auto self = this->shared_from_this();
    // The upgrade request is read by hand, below the WebSocket layer, so that its target and
    // headers can be recorded before the accept.
    http::async_read(ws_.next_layer(), buffer_, request_,
                     [self](beast::error_code ec, std::size_t) {
                       if (ec) return self->Unregister();
                       self->AcceptSocket();
                     });
  }

  void AcceptSocket() {
    // A plain HTTP request gets no reply: no further step is started, so the session is freed and
    // its socket closes.
    if (!websocket::is_upgrade(request_)) return Unregister();
    EchoWebSocketServer::Handshake handshake;
    handshake.target = std::string(request_.target());
    for (const auto& field : request_)
      handshake.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    {
      std::lock_guard lock(state_->mutex);
      state_->handshakes.push_back(std::move(handshake));
    }
    auto self = this->shared_from_this();
    // The request has already been taken off the stream, so it is passed in rather than read
    // again.
    ws_.async_accept(request_, [self](beast::error_code ec) {
      if (ec) {
        self->Unregister();
        return;
      }
      {
        std::lock_guard lock(self->state_->mutex);
        ++self->state_->open;
        self->counted_ = true;
      }
      self->Read();
    });
  }

  void Read() {
    auto self = this->shared_from_this();
    ws_.async_read(buffer_, [self](beast::error_code ec, std::size_t) {
      if (ec) {
        self->Unregister();
        return;
      }
      std::string text = beast::buffers_to_string(self->buffer_.data());
      // Without this the next message would be appended to the last: "a" then "b" would read as
      // "ab".
      self->buffer_.consume(self->buffer_.size());
      {
        std::lock_guard lock(self->state_->mutex);
        self->state_->received.push_back(text);
      }
      if (text == "close") {
        self->ws_.async_close(websocket::close_reason(websocket::close_code::normal, "bye"),
                              [self](beast::error_code) { self->Unregister(); });
        return;
      }
      // The write only refers to the text, so a member has to hold it until the handler runs. The
      // next read starts after that, which keeps echoes in order.
      self->outgoing_ = std::move(text);
      self->ws_.text(true);
      self->ws_.async_write(asio::buffer(self->outgoing_),
                            [self](beast::error_code ec, std::size_t) {
                              if (ec) {
                                self->Unregister();
                                return;
                              }
                              self->Read();
                            });
    });
  }

  // May be called more than once; registered_ stops a second erase of the same iterator. counted_
  // keeps a connection that failed before its accept from lowering the open count. It takes the
  // mutex itself, so callers must not hold it.
  void Unregister() {
    std::lock_guard lock(state_->mutex);
    if (!registered_) return;
    registered_ = false;
    if (counted_) --state_->open;
    counted_ = false;
    state_->closers.erase(closer_);
  }

  std::shared_ptr<EchoWebSocketServer::State> state_;
  websocket::stream<Stream> ws_;
  beast::flat_buffer buffer_;
  http::request<http::string_body> request_;
  std::string outgoing_;
  std::list<std::function<void()>>::iterator closer_;
  bool registered_ = false;
  bool counted_ = false;
};

// Each accepted connection queues the next accept, so one is always waiting until the acceptor
// closes.
void Accept(const std::shared_ptr<EchoWebSocketServer::State>& state) {
  state->acceptor->async_accept([state](beast::error_code ec, tcp::socket socket) {
    if (ec) return;  // the acceptor was closed
    if (state->tls) {
      std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(
          state,
          beast::ssl_stream<beast::tcp_stream>(beast::tcp_stream(std::move(socket)), *state->tls))
          ->Begin();
    } else {
      std::make_shared<Session<beast::tcp_stream>>(state, beast::tcp_stream(std::move(socket)))
          ->Begin();
    }
    Accept(state);
  });
}

}  // namespace

EchoWebSocketServer::EchoWebSocketServer() : EchoWebSocketServer(Options{}) {}

EchoWebSocketServer::EchoWebSocketServer(Options options) : state_(std::make_shared<State>()) {
  state_->options = std::move(options);
}

EchoWebSocketServer::~EchoWebSocketServer() {
  Stop();
}

bool EchoWebSocketServer::Start(std::string* error) {
  auto fail = [&](std::string why) {
    if (error != nullptr) *error = std::move(why);
    return false;
  };
  // A call while the server is running succeeds and changes nothing.
  if (state_->thread.joinable()) return true;
  const Options& options = state_->options;
  beast::error_code ec;
  if (options.tls) {
    state_->tls.emplace(asio::ssl::context::tls_server);
    state_->tls->use_certificate_chain(
        asio::buffer(options.tls->certificatePem.data(), options.tls->certificatePem.size()), ec);
    if (!ec)
      state_->tls->use_private_key(
          asio::buffer(options.tls->privateKeyPem.data(), options.tls->privateKeyPem.size()),
          asio::ssl::context::pem, ec);
    if (ec) return fail("TLS identity: " + ec.message());
  }
  const auto address = asio::ip::make_address(options.host, ec);
  if (ec) return fail("bad host " + options.host);
  state_->acceptor.emplace(state_->io);
  const tcp::endpoint endpoint(address, static_cast<unsigned short>(options.port));
  state_->acceptor->open(endpoint.protocol(), ec);
  // Each step runs only if the one before succeeded, so ec still holds the first failure for the
  // message below.
  if (!ec) state_->acceptor->set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) state_->acceptor->bind(endpoint, ec);
  if (!ec) state_->acceptor->listen(asio::socket_base::max_listen_connections, ec);
  if (ec) return fail("cannot listen: " + ec.message());
  // Read back after the bind, because a requested port 0 is replaced by the one the system picked.
  state_->port = state_->acceptor->local_endpoint().port();
  // The first accept must be queued before the thread starts; with no work, run() would return at
  // once.
  Accept(state_);
  state_->thread = std::thread([state = state_] { state->io.run(); });
  return true;
}

// Must not be called from the I/O thread, which it joins. Without a running thread it does
// nothing.
void EchoWebSocketServer::Stop() {
  if (!state_->thread.joinable()) return;
  asio::post(state_->io, [state = state_] {
    beast::error_code ignored;
    if (state->acceptor) state->acceptor->close(ignored);
    std::list<std::function<void()>> closers;
    {
      std::lock_guard lock(state->mutex);
      closers = state->closers;
    }
    // With the acceptor and every connection closed the I/O loop runs dry and ends.
    for (auto& close : closers) close();
  });
  state_->thread.join();
}

int EchoWebSocketServer::Port() const {
  return state_->port;
}

std::string EchoWebSocketServer::Url() const {
  return std::string(state_->options.tls ? "wss://" : "ws://") + state_->options.host + ":" +
         std::to_string(state_->port);
}

// Waits until the sockets are closed when the I/O thread is running. The open count may lag
// behind, as it falls only when each session's failed operation reaches Unregister().
void EchoWebSocketServer::DropConnections() {
  std::promise<void> done;
  asio::post(state_->io, [state = state_, &done] {
    std::list<std::function<void()>> closers;
    {
      std::lock_guard lock(state->mutex);
      closers = state->closers;
    }
    for (auto& close : closers) close();
    done.set_value();
  });
  if (state_->thread.joinable()) done.get_future().wait();
}

std::size_t EchoWebSocketServer::OpenConnections() const {
  std::lock_guard lock(state_->mutex);
  return state_->open;
}

std::vector<std::string> EchoWebSocketServer::Received() const {
  std::lock_guard lock(state_->mutex);
  return state_->received;
}

std::vector<EchoWebSocketServer::Handshake> EchoWebSocketServer::Handshakes() const {
  std::lock_guard lock(state_->mutex);
  return state_->handshakes;
}

}  // namespace localbackend
