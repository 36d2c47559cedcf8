#include "tests/support/AnalyticsRecorders.h"

#include "engine/core/Registry.h"
#include "game/core/Features/Analytics/IOutsideAnalytics.h"
#include "game/core/Features/Analytics/IVevivedivScript.h"

namespace testsupport {

namespace {

class RecordingOutside : public game::IOutsideAnalytics {
 public:
  explicit RecordingOutside(OutsideEvents& events) : events_(events) {}
  void NewResourceEvent(ResourceFlow flow, const std::string& currency, double amount,
                        const std::string& itemType, const std::string& itemId) override {
    events_.resources.push_back({flow, currency, amount, itemType, itemId});
  }
  void NewDesignEvent(const std::string& name) override { events_.designs.push_back(name); }
  void SetSessionRecordingUserId(const std::string&) override {}
  // The queries answer with an empty string and leave no record.
  std::string SessionRecordingUrl() override { return ""; }
  std::string DeviceUniqueIdentifier() override { return ""; }
  void SetGameAnalyticsUserId(const std::string& id) override {
    events_.gameAnalyticsIds.push_back(id);
  }
  void SetAppAnalyticsUserId(const std::string& id) override {
    events_.appAnalyticsIds.push_back(id);
  }
  // The callback is stored and not called, so the test picks the moment and the answer by calling
  // pendingInstanceId itself. A second request replaces the first one's callback.
  void RequestAppAnalyticsInstanceId(InstanceIdCallback done) override {
    events_.pendingInstanceId = std::move(done);
  }

 private:
  OutsideEvents& events_;
};

class RecordingSnapshots : public game::IVevivedivScript {
 public:
  explicit RecordingSnapshots(SentSnapshots& snapshots) : snapshots_(snapshots) {}
  void SendPlayerSnapshot(const std::string& where) override { snapshots_.sent.push_back(where); }

 private:
  SentSnapshots& snapshots_;
};

}  // namespace

// Only the item id is compared. Two events for one item count as 2 even if their flows, currencies
// or amounts differ.
int OutsideEvents::Count(const std::string& itemId) const {
  int n = 0;
  for (const auto& r : resources) n += r.itemId == itemId ? 1 : 0;
  return n;
}

std::shared_ptr<game::IOutsideAnalytics> RecordOutsideEvents(OutsideEvents& events) {
  auto services = std::make_shared<RecordingOutside>(events);
  // The registry is given a raw pointer, so the returned handle is what keeps the object alive.
  engine::Registry::Set<game::IOutsideAnalytics>(services.get());
  return services;
}

std::shared_ptr<game::IVevivedivScript> RecordSnapshots(SentSnapshots& snapshots) {
  return std::make_shared<RecordingSnapshots>(snapshots);
}

}  // namespace testsupport
