// The backend's clock: GET /v0/time -> "data": {"timestamp": Unix milliseconds}.

#include "tools/backend/src/Accounts.h"
#include "tools/backend/src/BackendFeatures.h"
#include "tools/backend/src/Envelope.h"

namespace localbackend {
namespace {

// Keeps no data of its own; the store serves only to check the caller's account.
class TimeFeature : public Feature {
 public:
  std::string Name() const override { return "time"; }
  void AddRoutes(RouteTable& routes, BackendStore& store) override {
    routes.Get("/v0/time", [&store](const httplib::Request& req, httplib::Response& res) {
      if (!RequireAccount(store, req, res)) return;
      // The clock is read after the account check, so the time spent on that check does not make
      // the timestamp older.
      ReplyOk(res, {{"timestamp", UnixMillisNow()}});
    });
  }
};

}  // namespace

std::unique_ptr<Feature> MakeTimeFeature() {
  return std::make_unique<TimeFeature>();
}

}  // namespace localbackend
