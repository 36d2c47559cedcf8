#pragma once
// The local backend: a real HTTP(S) server on loopback with its own SQLite data,
// serving the routes of its features. Tests start and stop it themselves; a
// player runs it for local play (the local-backend program).

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/backend/src/BackendStore.h"
#include "tools/backend/src/Feature.h"
#include "tools/backend/src/RouteTable.h"
#include "tools/backend/src/TlsIdentity.h"

namespace httplib {
class Server;
}

namespace localbackend {

struct BackendOptions {
  std::string host = "127.0.0.1";
  int port = 0;                    // 0: any free port (see Port() once started)
  std::filesystem::path dataDir;   // empty: data in memory only
  std::optional<TlsIdentity> tls;  // HTTPS with this identity
  double readyTimeoutSeconds = 5;  // how long Start() waits for the first answer
  // The key that checks signed tournament submissions (shared with the game;
  // never logged). Empty: every signed submission is refused.
  std::string signingKey;
  // Unix milliseconds now, for the features that keep time (the tournaments'
  // days); empty: the system clock. Called from the server's threads.
  std::function<int64_t()> clockMs;
  // The folder of content bundles served under /content (its catalog.json
  // lists them); empty: no content is served.
  std::filesystem::path contentDir;
  // The version check's configuration ({"MinVersion", "MaxVersion",
  // "PackageName"}); empty: version.json in `dataDir`, if any.
  std::filesystem::path versionFile;
};

// The features every backend serves; each later endpoint group adds itself here.
std::vector<std::unique_ptr<Feature>> DefaultFeatures(const BackendOptions& options);

class LocalBackend {
 public:
  // Serves DefaultFeatures() plus whatever AddFeature() adds before Start().
  explicit LocalBackend(BackendOptions options = {});
  ~LocalBackend();
  LocalBackend(const LocalBackend&) = delete;
  LocalBackend& operator=(const LocalBackend&) = delete;

  void AddFeature(std::unique_ptr<Feature> feature);
  // Opens the data, binds, starts serving and waits until "/health" answers.
  bool Start(std::string* error = nullptr);
  void Stop();

  bool Running() const { return running_; }
  int Port() const { return port_; }
  // "http://127.0.0.1:port" (or https), no trailing slash.
  std::string BaseUrl() const;
  BackendStore& Store() { return store_; }
  // The feature of that name (none when it is not served).
  Feature* FindFeature(const std::string& name) const;
  // The features' own listeners, as (feature name, base address).
  std::vector<std::pair<std::string, std::string>> Listeners() const;
  const RouteTable& Routes() const { return routes_; }

 private:
  bool WaitUntilReady();

  BackendOptions options_;
  std::vector<std::unique_ptr<Feature>> features_;
  RouteTable routes_;
  BackendStore store_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::shared_ptr<std::atomic<bool>> listenEnded_;
  int port_ = 0;
  bool running_ = false;
};

}  // namespace localbackend
