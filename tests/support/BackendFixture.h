#pragma once
// Test plumbing for the local backend: start it on a free loopback port with a
// temporary data folder (optionally over TLS with a certificate made at test
// time), stop it, and small servers for failure cases.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "tests/support/TempDir.h"
#include "tools/backend/src/LocalBackend.h"

namespace testsupport {

// The tournament signing key the test backends check with; a game under test
// gets the same one in its settings.
inline constexpr const char* kTestSigningKey = "TestSigningKey0123456789abcdefgh";

class TestBackend {
 public:
  struct Options {
    bool tls = false;
    // Names the TLS certificate is made for.
    std::vector<std::string> certificateHosts = {"127.0.0.1", "localhost"};
    std::string signingKey = kTestSigningKey;
    // The backend's clock in Unix milliseconds (empty: the system clock).
    std::function<int64_t()> clockMs;
    // The content bundles served under /content (empty: none). The version
    // check answers from version.json in DataDir().
    std::filesystem::path contentDir;
  };

  TestBackend();
  explicit TestBackend(Options options);
  TestBackend(const TestBackend&) = delete;
  TestBackend& operator=(const TestBackend&) = delete;

  // Before Start(): extra routes for a test.
  void AddFeature(std::unique_ptr<localbackend::Feature> feature);
  void AddRoutes(std::string name, std::function<void(localbackend::RouteTable&)> add);
  bool Start();
  void Stop();

  localbackend::LocalBackend& Server() { return *server_; }
  std::string BaseUrl() const { return server_->BaseUrl(); }
  std::string Url(const std::string& path) const { return BaseUrl() + path; }
  const std::filesystem::path& DataDir() const { return dataDir_; }
  // PEM file of the authority that signed the server's certificate (TLS only).
  const std::filesystem::path& CaFile() const { return caFile_; }
  const localbackend::TlsIdentity& Identity() const { return identity_; }

 private:
  TempDir root_{"backend-test"};  // removed after the server (declared first)
  std::filesystem::path dataDir_;
  std::filesystem::path caFile_;
  localbackend::TlsIdentity identity_;
  std::unique_ptr<localbackend::LocalBackend> server_;
};

// A plain backend started before each test and stopped after it.
class BackendFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(backend_.Start()); }
  void TearDown() override { backend_.Stop(); }
  TestBackend backend_;
};

// Accepts TCP connections on loopback and never answers.
class SilentServer {
 public:
  SilentServer();
  ~SilentServer();
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;
  int Port() const { return port_; }
  std::string Url(const std::string& path = "/") const;

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A loopback port that was free a moment ago (nothing listens on it).
int FreeLoopbackPort();

}  // namespace testsupport
