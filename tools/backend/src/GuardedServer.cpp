/*
 * Builds an HTTP or HTTPS server whose connections are held to time, size and request-count
 * limits. Each accepted socket is made non-blocking and wrapped in a plain or TLS transport, and a
 * stream on top of it feeds the HTTP library one request at a time. The waits on the socket run
 * against a deadline, so a slow peer cannot hold a worker without end. The serving loop waits for
 * a request, resets the per-request state, lets the library answer, then decides whether the
 * connection goes on. A handler can end its connection through a flag kept per thread.
 */
#include "tools/backend/src/GuardedServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <type_traits>

namespace localbackend {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Handlers run on the worker thread that serves the connection, so a thread-local flag reaches the
// right serving loop without naming the connection.
thread_local bool tCloseAfterReply = false;

// Negative seconds are treated as zero, which gives a deadline of now.
Clock::time_point After(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(
                            std::chrono::duration<double>(std::max(0.0, seconds)));
}

// Waits until `fd` is ready for `events` (POLLIN or POLLOUT) or `deadline`
// passes. A hang-up or an error counts as ready: the next call tells which.
bool WaitReady(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    pollfd p{fd, events, 0};
    // Each poll lasts at most a second: with 2500 ms left the waits are about 1000, 1000 and 500
    // ms. A deadline already past still gets one poll of zero length, so a socket that is ready
    // then is accepted.
    const int rc = ::poll(&p, 1, int(std::clamp<long long>(left, 0, 1000)));
    if (rc > 0) return true;
    if (rc < 0 && errno != EINTR) return false;
    if (left <= 0) return false;
  }
}

// Bytes in and out of one accepted socket (non-blocking), every wait bounded
// by a deadline.
class Transport {
 public:
  explicit Transport(int fd) : fd_(fd) {}
  virtual ~Transport() = default;
  Transport(const Transport&) = delete;
  Transport& operator=(const Transport&) = delete;

  int Fd() const { return fd_; }
  // Bytes read (> 0), 0 when the peer has ended, -1 on failure or past the deadline.
  virtual ssize_t Read(char* data, std::size_t size, Clock::time_point deadline) {
    for (;;) {
      // Reading is tried before waiting, so the deadline matters only once the socket has nothing
      // to give.
      const ssize_t n = ::recv(fd_, data, size, 0);
      if (n >= 0) return n;
      if (errno == EINTR) continue;
      if ((errno != EAGAIN && errno != EWOULDBLOCK) || !WaitReady(fd_, POLLIN, deadline)) return -1;
    }
  }
  // Writes all of it; false on failure or past the deadline.
  virtual bool Write(const char* data, std::size_t size, Clock::time_point deadline) {
    while (size > 0) {
      // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE that
      // could end the process. A send may take only part of the data, hence the loop.
      const ssize_t n = ::send(fd_, data, size, MSG_NOSIGNAL);
      if (n > 0) {
        data += n;
        size -= std::size_t(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitReady(fd_, POLLOUT, deadline))
        continue;
      return false;
    }
    return true;
  }
  // Decrypted bytes waiting inside the transport itself.
  virtual bool HasPending() const { return false; }
  virtual void End() {}

 protected:
  int fd_;
};

// Owns the SSL object and frees it, but not the descriptor, which the server closes after the
// transport is gone.
class TlsTransport final : public Transport {
 public:
  TlsTransport(int fd, SSL* ssl) : Transport(fd), ssl_(ssl) { SSL_set_fd(ssl_, fd); }
  ~TlsTransport() override { SSL_free(ssl_); }

  bool Handshake(Clock::time_point deadline) {
    for (;;) {
      // SSL_get_error also looks at the thread's error queue, so an entry left by an earlier
      // connection on this worker could be mistaken for a failure of this call.
      ERR_clear_error();
      const int rc = SSL_accept(ssl_);
      if (rc == 1) return true;
      if (!WaitFor(SSL_get_error(ssl_, rc), deadline)) return false;
    }
  }
  ssize_t Read(char* data, std::size_t size, Clock::time_point deadline) override {
    for (;;) {
      ERR_clear_error();
      const int rc = SSL_read(ssl_, data, int(std::min<std::size_t>(size, INT_MAX)));
      if (rc > 0) return rc;
      const int error = SSL_get_error(ssl_, rc);
      if (error == SSL_ERROR_ZERO_RETURN) return 0;
      if (!WaitFor(error, deadline)) return -1;
    }
  }
  bool Write(const char* data, std::size_t size, Clock::time_point deadline) override {
    while (size > 0) {
      ERR_clear_error();
      // After a wait the call is repeated with the same pointer and length, as OpenSSL expects of
      // a retried write; both move on only after bytes were accepted.
      const int rc = SSL_write(ssl_, data, int(std::min<std::size_t>(size, 1u << 30)));
      if (rc > 0) {
        data += rc;
        size -= std::size_t(rc);
        continue;
      }
      if (!WaitFor(SSL_get_error(ssl_, rc), deadline)) return false;
    }
    return true;
  }
  // These bytes have already left the socket, so poll would not report them.
  bool HasPending() const override { return SSL_pending(ssl_) > 0; }
  void End() override {
    ERR_clear_error();
    SSL_shutdown(ssl_);  // sends close_notify if it can leave at once
  }

 private:
  // The direction to wait for comes from the error, not from the operation, since a TLS read may
  // need to send and a write may need to receive. Other errors end the operation.
  bool WaitFor(int error, Clock::time_point deadline) {
    if (error == SSL_ERROR_WANT_READ) return WaitReady(fd_, POLLIN, deadline);
    if (error == SSL_ERROR_WANT_WRITE) return WaitReady(fd_, POLLOUT, deadline);
    return false;
  }
  SSL* ssl_;
};

// When the lookup fails, ip and port keep the caller's values.
void AddressOf(int fd, bool peer, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  const int rc = peer ? ::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length)
                      : ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  if (rc != 0) return;
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
    ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    port = ntohs(v4->sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
    ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    port = ntohs(v6->sin6_port);
  }
  ip = text;
}

// The stream the HTTP library reads one connection's requests from. It keeps
// each request to its deadlines and counts the bytes of its line and headers
// (up to the blank line), failing the read past the cap.
class GuardedStream final : public httplib::Stream {
 public:
  GuardedStream(Transport& transport, const ServerLimits& limits)
      : transport_(transport), limits_(limits) {}

  // Waits until `idleUntil` for the first byte of the next request; false
  // when none came, the peer left or `running` turned false.
  template <typename Running>
  bool AwaitRequest(Clock::time_point idleUntil, const Running& running) {
    // Bytes left over from the previous request, as with pipelining, skip the wait. Otherwise it
    // runs in slices of at most 50 ms so that a stopping server is noticed soon. A hang-up also
    // ends the wait as ready, and the first read then finds the end.
    while (begin_ == end_ && !transport_.HasPending()) {
      if (!running()) return false;
      const auto now = Clock::now();
      if (now >= idleUntil) return false;
      if (WaitReady(transport_.Fd(), POLLIN, std::min(idleUntil, now + milliseconds(50)))) break;
    }
    // Both deadlines start when the request begins to arrive, not when the connection went idle,
    // and the request deadline therefore includes the time spent on headers.
    headerDeadline_ = After(limits_.headerSeconds);
    requestDeadline_ = After(limits_.requestSeconds);
    headerBytes_ = 0;
    inHeaders_ = true;
    lastChar_ = 0;
    return !broken_;
  }
  bool Broken() const { return broken_; }

  bool is_readable() const override {
    // Buffered bytes must be checked first, because poll sees only what is still in the socket.
    return begin_ < end_ || transport_.HasPending() ||
           WaitReady(transport_.Fd(), POLLIN, Deadline());
  }
  bool is_writable() const override {
    return WaitReady(transport_.Fd(), POLLOUT, After(limits_.writeSeconds));
  }
  ssize_t read(char* ptr, size_t size) override {
    if (broken_) return -1;
    // The socket is read only when the buffer is empty, so a call may return fewer bytes than
    // asked for.
    if (begin_ == end_) {
      const ssize_t n = transport_.Read(buffer_, sizeof buffer_, Deadline());
      if (n <= 0) {
        // Once set, this stays set: later reads and writes on the stream fail at once and the
        // serving loop drops the connection.
        broken_ = true;
        return n;
      }
      begin_ = 0;
      end_ = std::size_t(n);
    }
    std::size_t n = std::min(size, end_ - begin_);
    if (inHeaders_) n = CountHeaderBytes(n);
    if (broken_) return -1;
    std::memcpy(ptr, buffer_ + begin_, n);
    begin_ += n;
    return ssize_t(n);
  }
  ssize_t write(const char* ptr, size_t size) override {
    if (broken_) return -1;
    // Each write call gets a fresh allowance, separate from the request deadline.
    if (!transport_.Write(ptr, size, After(limits_.writeSeconds))) {
      broken_ = true;
      return -1;
    }
    return ssize_t(size);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    AddressOf(transport_.Fd(), true, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    AddressOf(transport_.Fd(), false, ip, port);
  }
  socket_t socket() const override { return transport_.Fd(); }

 private:
  Clock::time_point Deadline() const { return inHeaders_ ? headerDeadline_ : requestDeadline_; }

  // Counts up to `n` buffered bytes as header bytes, stopping after the
  // blank line that ends the headers; returns how many bytes to hand out.
  std::size_t CountHeaderBytes(std::size_t n) {
    // For "GET / HTTP/1.1\r\nHost: x\r\n\r\nbody" the second newline in a row is byte 27, so 27 is
    // returned and "body" stays buffered for a read under the request deadline. lastChar_ lives
    // across calls, so a blank line split between two reads is still found.
    for (std::size_t i = 0; i < n; ++i) {
      const char c = buffer_[begin_ + i];
      // Exactly maxHeaderBytes may pass; the next header byte breaks the stream.
      if (++headerBytes_ > limits_.maxHeaderBytes) {
        broken_ = true;
        return 0;
      }
      // The headers end at an empty line: "\n\n" once carriage returns are skipped.
      if (c == '\r') continue;
      if (c == '\n' && lastChar_ == '\n') {
        inHeaders_ = false;
        return i + 1;
      }
      lastChar_ = c;
    }
    return n;
  }

  // Both references must outlive the stream; in Serve the transport is declared first and so is
  // destroyed last.
  Transport& transport_;
  const ServerLimits& limits_;
  char buffer_[16384];
  // Bytes from begin_ up to end_ have been received but not yet handed out; the two are equal when
  // the buffer is empty.
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  Clock::time_point headerDeadline_;
  Clock::time_point requestDeadline_;
  std::size_t headerBytes_ = 0;
  bool inHeaders_ = true;
  char lastChar_ = 0;
  bool broken_ = false;
};

// A base without template parameters, so the free function below can reach either server variant
// with one cast.
class BacklogControl {
 public:
  virtual ~BacklogControl() = default;
  virtual void RaiseBacklog() = 0;
};

// The HTTP library's server (or its TLS server) serving each connection
// through a GuardedStream instead of its own loop.
template <class Base>
class Guarded final : public Base, public BacklogControl {
 public:
  template <class... Args>
  explicit Guarded(const ServerLimits& limits, Args&&... args)
      : Base(std::forward<Args>(args)...), limits_(limits) {}

  void RaiseBacklog() override {
    // Calling listen again on a listening socket updates its backlog. Before the server is bound
    // there is no socket and nothing happens.
    const socket_t listening = this->svr_sock_;
    if (listening != INVALID_SOCKET) ::listen(listening, limits_.backlog);
  }

 private:
  bool process_and_close_socket(socket_t sock) override {
    // Counts the connections now holding a worker, idle ones included. The socket is closed only
    // after Serve has returned and destroyed the transport that uses it.
    active_.fetch_add(1);
    Serve(sock);
    active_.fetch_sub(1);
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return true;
  }

  void Serve(int sock) {
    // Non-blocking mode is what makes the deadlines work: a blocking recv or send would never
    // return EAGAIN and so never reach the timed wait.
    const int on = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ::fcntl(sock, F_SETFL, ::fcntl(sock, F_GETFL, 0) | O_NONBLOCK);
    std::unique_ptr<Transport> transport;
    if constexpr (std::is_base_of_v<httplib::SSLServer, Base>) {
      SSL* ssl = SSL_new(this->ssl_context());
      if (ssl == nullptr) return;
      auto tls = std::make_unique<TlsTransport>(sock, ssl);
      // The handshake has its own allowance of headerSeconds, apart from that of the first
      // request.
      if (!tls->Handshake(After(limits_.headerSeconds))) return;
      transport = std::move(tls);
    } else {
      transport = std::make_unique<Transport>(sock);
    }
    GuardedStream stream(*transport, limits_);
    const auto running = [this] { return this->svr_sock_ != INVALID_SOCKET; };
    for (std::size_t served = 0; served < limits_.requestsPerConnection; ++served) {
      // While most workers are taken, an idle connection gives its worker up.
      const bool busy = active_.load() * 4 > limits_.workers * 3;
      // With 8 workers, 7 active connections count as busy (28 > 24) but 6 do not (24 > 24 is
      // false). Busy cuts the wait for a follow-up request to 50 ms; the first request gets
      // headerSeconds either way.
      const double idle = served == 0 ? limits_.headerSeconds : (busy ? 0.05 : limits_.idleSeconds);
      if (!stream.AwaitRequest(After(idle), running)) break;
      // Cleared for each request because the worker thread is reused and may carry the flag from
      // an earlier one.
      tCloseAfterReply = false;
      bool closed = false;
      // On the last allowed request the library is told to close, so the client learns of it from
      // the reply.
      const bool last = served + 1 == limits_.requestsPerConnection;
      const bool ok = this->process_request(stream, last, closed, [](httplib::Request&) {});
      if (!ok || closed || stream.Broken() || tCloseAfterReply) break;
    }
    transport->End();
  }

  ServerLimits limits_;
  std::atomic<std::size_t> active_{0};
};

// At least one worker is created even if the limit is zero, since a pool without threads would
// never serve a connection.
void Configure(httplib::Server& server, const ServerLimits& limits) {
  const std::size_t workers = std::max<std::size_t>(1, limits.workers);
  server.new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
  server.set_payload_max_length(limits.maxBodyBytes);
  server.set_tcp_nodelay(true);
}

}  // namespace

// Without an identity the server speaks plain HTTP. If the certificate or key does not parse, the
// result is null and error is set.
std::unique_ptr<httplib::Server> MakeGuardedServer(const std::optional<TlsIdentity>& tls,
                                                   const ServerLimits& limits, std::string& error) {
  std::unique_ptr<httplib::Server> server;
  if (!tls) {
    server = std::make_unique<Guarded<httplib::Server>>(limits);
  } else {
    // The memory BIOs read the PEM text in place, so it has to stay alive until both parses are
    // done.
    BIO* certBio = BIO_new_mem_buf(tls->certificatePem.data(), int(tls->certificatePem.size()));
    BIO* keyBio = BIO_new_mem_buf(tls->privateKeyPem.data(), int(tls->privateKeyPem.size()));
    X509* cert = certBio ? PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr) : nullptr;
    EVP_PKEY* key = keyBio ? PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(certBio);
    BIO_free(keyBio);
    if (cert != nullptr && key != nullptr) {
      server = std::make_unique<Guarded<httplib::SSLServer>>(limits, cert, key);
    } else {
      error = "the TLS certificate or key does not parse";
    }
    // The TLS context takes its own references to the certificate and key, so these calls release
    // only the local ones; both accept null.
    X509_free(cert);
    EVP_PKEY_free(key);
  }
  if (server) Configure(*server, limits);
  return server;
}

void RaiseBacklog(httplib::Server& server) {
  // A server not made by MakeGuardedServer fails the cast and is left alone.
  if (auto* control = dynamic_cast<BacklogControl*>(&server)) control->RaiseBacklog();
}

// Must be called on the thread running the handler; from another thread it would set that thread's
// flag and leave this connection open. The reply still goes out, as the flag is read after the
// request has been processed.
void CloseConnectionAfterReply() {
  tCloseAfterReply = true;
}

}  // namespace localbackend
