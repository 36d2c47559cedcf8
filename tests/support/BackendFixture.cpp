/*
 * Runs a local backend over a temporary data folder and provides bare loopback sockets for failure
 * cases. The constructor settles all options, including the TLS identity, before it creates the
 * server; extra features and routes are added next, and Start comes last. The silent server and
 * the free-port helper share one function that binds a socket to a port chosen by the kernel.
 */
#include "tests/support/BackendFixture.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <fstream>

namespace testsupport {
namespace {

// Wraps a plain function as a backend feature, so a test can add routes without writing a class.
// The function is kept and runs when AddRoutes is called, so whatever it captures by reference
// must still exist then.
class RoutesFeature : public localbackend::Feature {
 public:
  RoutesFeature(std::string name, std::function<void(localbackend::RouteTable&)> add)
      : name_(std::move(name)), add_(std::move(add)) {}
  std::string Name() const override { return name_; }
  void AddRoutes(localbackend::RouteTable& routes, localbackend::BackendStore&) override {
    add_(routes);
  }

 private:
  std::string name_;
  std::function<void(localbackend::RouteTable&)> add_;
};

// Returns the bound port, or 0 on failure. The socket may be open even when 0 is returned, so the
// caller must close fd whenever it is not negative.
int BindLoopback(int& fd) {
  fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port; getsockname then reads back which one it chose.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return 0;
  return ntohs(address.sin_port);
}

}  // namespace

TestBackend::TestBackend() : TestBackend(Options{}) {}

TestBackend::TestBackend(Options options) {
  dataDir_ = root_ / "data";
  localbackend::BackendOptions backendOptions;
  backendOptions.dataDir = dataDir_;
  backendOptions.signingKey = options.signingKey;
  backendOptions.clockMs = std::move(options.clockMs);
  backendOptions.contentDir = options.contentDir;
  if (options.tls) {
    identity_ = localbackend::MakeTestTlsIdentity(options.certificateHosts);
    caFile_ = root_ / "test-ca.pem";
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // client reads it.
    std::ofstream(caFile_) << identity_.caPem;
    backendOptions.tls = identity_;
  }
  server_ = std::make_unique<localbackend::LocalBackend>(std::move(backendOptions));
}

void TestBackend::AddFeature(std::unique_ptr<localbackend::Feature> feature) {
  server_->AddFeature(std::move(feature));
}

void TestBackend::AddRoutes(std::string name, std::function<void(localbackend::RouteTable&)> add) {
  server_->AddFeature(std::make_unique<RoutesFeature>(std::move(name), std::move(add)));
}

// A failure is recorded here with the server's own error text, and also returned so that the
// caller can stop the test.
bool TestBackend::Start() {
  std::string error;
  const bool ok = server_->Start(&error);
  if (!ok) ADD_FAILURE() << "the local backend did not start: " << error;
  return ok;
}

void TestBackend::Stop() {
  server_->Stop();
}

SilentServer::SilentServer() {
  port_ = BindLoopback(fd_);
  // Connections complete in the kernel's backlog; nobody ever reads them.
  if (port_ == 0 || ::listen(fd_, 16) != 0) port_ = 0;
}

SilentServer::~SilentServer() {
  if (fd_ >= 0) ::close(fd_);
}

std::string SilentServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// The socket is bound but never listens, and closing it releases the port. Another process may
// take the port before the caller uses it. Returns 0 if no port could be bound.
int FreeLoopbackPort() {
  int fd = -1;
  const int port = BindLoopback(fd);
  if (fd >= 0) ::close(fd);
  return port;
}

}  // namespace testsupport
