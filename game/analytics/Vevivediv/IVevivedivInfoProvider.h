#pragma once
// What the SDK asks of the installation and the user: the analytics user id
// and the current session id (both empty until known).

#include <string>

#include "game/analytics/Vevivediv/Task.h"

namespace game {

class IVevivedivInfoProvider {
 public:
  virtual ~IVevivedivInfoProvider() = default;
  virtual Task<std::string> GetUserId() = 0;
  virtual Task<std::string> GetSessionId() = 0;
};

}  // namespace game
