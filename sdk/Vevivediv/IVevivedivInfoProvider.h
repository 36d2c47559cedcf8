#pragma once
// What the SDK asks of the installation and the user: the analytics user id,
// the app's and the SDK's versions, the installation and last-visit dates,
// the secret key and the current session id. Operations in slot order; every
// one answers a task (the game's provider answers most at once).

#include <string>

#include "engine/core/DateTime.h"
#include "sdk/Vevivediv/Task.h"

namespace game {

class IVevivedivInfoProvider {
 public:
  virtual ~IVevivedivInfoProvider() = default;
  // The analytics user id stored on the device; empty before the first
  // authentication stored one.
  virtual Task<std::string> GetUserId() = 0;
  virtual Task<> SetUserId(std::string userId) = 0;
  virtual Task<std::string> GetAppVersion() = 0;
  virtual Task<std::string> GetPreviousAppVersion() = 0;
  virtual Task<std::string> GetPreviousSDKVersion() = 0;
  virtual Task<std::string> GetSDKVersion() = 0;
  virtual Task<> SetSDKVersion(std::string version) = 0;
  // UTC; the first call fixes the installation date.
  virtual Task<engine::DateTime> GetInstallationDate() = 0;
  virtual Task<engine::DateTime> GetLastVisitDate() = 0;
  // Never logged.
  virtual Task<std::string> GetSecretKey() = 0;
  // Stores the id of the session the SDK has just started and answers it.
  virtual Task<std::string> SetSessionId(std::string sessionId) = 0;
  // Empty before the SDK has started a session.
  virtual Task<std::string> GetSessionId() = 0;
};

}  // namespace game
