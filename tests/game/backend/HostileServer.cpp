/*
 * Runs a one-thread loopback server that plays back scripted replies. The constructor binds and
 * listens before it starts the thread, so a client can connect as soon as the object exists. Serve
 * then takes one connection at a time through ReadRequest, the handler and WriteAll, so a delayed
 * reply holds up those queued behind it. The handler runs on that thread, not the test's, and the
 * atomic stop flag and request count are what both threads share.
 */
#include "tests/game/backend/HostileServer.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <chrono>
#include <cstdlib>

namespace backendtest {
namespace {

// Reads the request head and as much of its body as Content-Length names.
std::string ReadRequest(int client) {
  std::string data;
  char buffer[8192];
  std::size_t headEnd = std::string::npos;
  std::size_t wanted = 0;
  while (true) {
    pollfd p{client, POLLIN, 0};
    // Two seconds of silence end the read, so a stalled client can't hold the serving thread
    // forever.
    if (::poll(&p, 1, 2000) <= 0) break;
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    data.append(buffer, std::size_t(n));
    if (headEnd == std::string::npos) {
      headEnd = data.find("\r\n\r\n");
      if (headEnd == std::string::npos) continue;
      const std::size_t at = data.find("Content-Length: ");
      // The match must lie before the blank line, or body text could pass for the header; 16 is
      // the length of "Content-Length: ".
      if (at != std::string::npos && at < headEnd)
        wanted = std::strtoul(data.c_str() + at + 16, nullptr, 10);
    }
    if (data.size() >= headEnd + 4 + wanted) break;
  }
  return data.substr(0, data.find("\r\n"));
}

void WriteAll(int client, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL turns a client that hung up into an error return instead of a SIGPIPE that
    // would kill the test process.
    const ssize_t n = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += std::size_t(n);
  }
}

}  // namespace

std::string HttpReply(int status, const std::string& body, const std::string& contentType) {
  return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: " + contentType +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
         body;
}

HostileServer::HostileServer(std::function<RawReply(const std::string&)> handler)
    : handler_(std::move(handler)) {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // Port 0 lets the kernel pick a free one, which getsockname writes back into address.
  if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
      ::listen(fd_, 16) == 0) {
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
}

HostileServer::~HostileServer() {
  stop_ = true;
  // Joined before the close, so Serve never polls a closed descriptor.
  if (thread_.joinable()) thread_.join();
  if (fd_ >= 0) ::close(fd_);
}

void HostileServer::Serve() {
  while (!stop_) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    ++requests_;
    const RawReply reply = handler_(ReadRequest(client));
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::milliseconds(long(reply.delaySeconds * 1000));
    // Short sleeps let the destructor interrupt a long delay.
    while (!stop_ && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!stop_) WriteAll(client, reply.bytes);
    ::shutdown(client, SHUT_RDWR);
    ::close(client);
  }
}

}  // namespace backendtest
