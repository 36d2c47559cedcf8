// Only this file of the backend sees the SDK's key (set by tools/backend/CMakeLists.txt).

#include "tools/backend/src/AnalyticsFeature.h"

#include "tools/backend/src/Accounts.h"
#include "tools/backend/src/BackendFeatures.h"
#include "tools/backend/src/Envelope.h"

#if !defined(GAME_VEVIVEDIV_SECRET_KEY)
#error "GAME_VEVIVEDIV_SECRET_KEY is set by tools/backend/CMakeLists.txt"
#endif

namespace localbackend {

// The key is compiled in from a macro, so changing it takes a rebuild.
std::string AnalyticsFeature::BuildSecretKey() {
  return GAME_VEVIVEDIV_SECRET_KEY;
}

// AUTOINCREMENT keeps ids rising and never reuses one, which the trimming by id in AddRoutes
// relies on.
std::vector<std::string> AnalyticsFeature::Schema() const {
  std::vector<std::string> schema = AnalyticsHub::Schema();
  schema.push_back(
      "CREATE TABLE IF NOT EXISTS analytics_sessions (id INTEGER PRIMARY KEY AUTOINCREMENT, "
      "vevivediv_id TEXT NOT NULL, device_unique_id TEXT NOT NULL, received_ms INTEGER NOT "
      "NULL)");
  return schema;
}

// The handler holds `this` and the store by reference, so both must outlive the routes.
void AnalyticsFeature::AddRoutes(RouteTable& routes, BackendStore& store) {
  routes.Post("/v0/analytics/session-splash-init",
              [this, &store](const httplib::Request& req, httplib::Response& res) {
                auto body = JsonBody(req, res);
                if (!body) return;
                // The id must have content, while the device may be an empty text but not absent.
                auto id = TextField(*body, "vevivedivId", 64, false);
                auto device = TextField(*body, "deviceUniqueId", 64, true);
                if (!id || !device) return ReplyFail(res, 400, "درخواست نامعتبر است.");
                // Anyone may call this route: only the latest maxSessions_ are kept.
                store.With([&](platform::db::Database& db) {
                  platform::db::Transaction transaction(db);
                  db.Prepare(
                        "INSERT INTO analytics_sessions (vevivediv_id, device_unique_id, "
                        "received_ms) VALUES (?1, ?2, ?3)")
                      .Bind(1, *id)
                      .Bind(2, *device)
                      .Bind(3, UnixMillisNow())
                      .Run();
                  // Keeps the newest rows by id: with a limit of 100 and a last id of 250, ids up
                  // to 150 go and 151 to 250 stay. The last row id must be read after the insert
                  // above and before any other insert.
                  db.Prepare("DELETE FROM analytics_sessions WHERE id <= ?1")
                      .Bind(1, db.LastInsertRowId() - maxSessions_.load())
                      .Run();
                  return transaction.Commit();
                });
                ReplyOk(res);
              });
}

bool AnalyticsFeature::StartListener(const std::string& host, BackendStore& store,
                                     std::string* error) {
  // Each start makes a new hub, replacing an earlier one.
  hub_ = std::make_unique<AnalyticsHub>(store, BuildSecretKey());
  // Set before Start, so that recording already applies to the first request.
  hub_->RecordTraffic(recordTraffic_);
  return hub_->Start(host, 0, error);
}

void AnalyticsFeature::StopListener() {
  // There is no hub when the listener was never started, and stopping is then a no-op.
  if (hub_) hub_->Stop();
}

std::string AnalyticsFeature::ListenerUrl() const {
  // Empty before the start and again after a stop: hub_ stays set then, so Running() has to be
  // asked as well.
  return hub_ && hub_->Running() ? hub_->BaseUrl() : "";
}

std::unique_ptr<Feature> MakeAnalyticsFeature(bool recordTraffic) {
  return std::make_unique<AnalyticsFeature>(recordTraffic);
}

}  // namespace localbackend
