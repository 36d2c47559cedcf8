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
};

}  // namespace localbackend
