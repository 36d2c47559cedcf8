#pragma once
// The analytics area of the local backend: the studio analytics server (its
// three HTTP endpoints and its hub, on a listener of its own, see
// AnalyticsHub) and the game backend's session record
//   POST /v0/analytics/session-splash-init {"vevivedivId", "deviceUniqueId"}
// (no bearer token, as the game's contract has it), each kept in the
// backend's SQLite file.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "tools/backend/src/AnalyticsHub.h"
#include "tools/backend/src/Feature.h"

namespace localbackend {

class AnalyticsFeature : public Feature {
 public:
  static constexpr const char* kName = "analytics";
  explicit AnalyticsFeature(bool recordTraffic = false) : recordTraffic_(recordTraffic) {}

  std::string Name() const override { return kName; }
  std::vector<std::string> Schema() const override;
  void AddRoutes(RouteTable& routes, BackendStore& store) override;
  bool StartListener(const std::string& host, BackendStore& store, std::string* error) override;
  void StopListener() override;
  std::string ListenerUrl() const override;

  // Present once the backend has started.
  AnalyticsHub* Hub() { return hub_.get(); }
  // The key the SDK must send (the build's, GAME_VEVIVEDIV_SECRET_KEY).
  static std::string BuildSecretKey();
  // How many splash session rows are kept (the latest ones).
  static constexpr int64_t kMaxSessions = 10000;
  void SetMaxSessions(int64_t most) { maxSessions_ = most; }

 private:
  std::unique_ptr<AnalyticsHub> hub_;
  bool recordTraffic_;
  std::atomic<int64_t> maxSessions_{kMaxSessions};
};

}  // namespace localbackend
