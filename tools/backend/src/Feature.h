#pragma once
// One area of the backend's contract (login, friends, tournaments, ...): its
// tables and its routes. Adding endpoints means adding a feature, or routes to one.

#include <string>
#include <vector>

#include "tools/backend/src/BackendStore.h"
#include "tools/backend/src/RouteTable.h"

namespace localbackend {

class Feature {
 public:
  virtual ~Feature() = default;
  virtual std::string Name() const = 0;
  // Statements that create the feature's tables if missing.
  virtual std::vector<std::string> Schema() const { return {}; }
  // Adds the feature's routes; handlers may keep `store`, which outlives them.
  virtual void AddRoutes(RouteTable& routes, BackendStore& store) = 0;
  // A feature with a listener of its own (the analytics hub needs WebSockets,
  // which the HTTP server does not speak) opens it here, once the data and the
  // routes are in place, on the backend's host; false (with `error`) stops
  // the backend's start.
  virtual bool StartListener(const std::string& /*host*/, BackendStore& /*store*/,
                             std::string* /*error*/) {
    return true;
  }
  virtual void StopListener() {}
  // That listener's base address; "" when the feature has none.
  virtual std::string ListenerUrl() const { return ""; }
};

}  // namespace localbackend
