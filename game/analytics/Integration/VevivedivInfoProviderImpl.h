#pragma once
// The game's answers to the SDK about the player and the installation. What
// must survive a restart is kept in the preferences store under keys that
// begin with "Vevivediv_"; dates are stored as invariant ISO 8601 UTC text
// ("2026-01-01T12:00:00.0000000Z"), whatever the device's locale. Every
// operation completes at once.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "sdk/Vevivediv/IVevivedivInfoProvider.h"

namespace platform {
class PlayerPrefs;
}

namespace game {

class VevivedivInfoProviderImpl : public IVevivedivInfoProvider {
 public:
  static constexpr const char* kUserIdKey = "Vevivediv_VevivedivUserId";
  static constexpr const char* kInstallationDateKey = "Vevivediv_InstallationDate";
  static constexpr const char* kLastVisitDateKey = "Vevivediv_LastVisitDate";
  static constexpr const char* kPrevAppVersionKey = "Vevivediv_PrevAppVersion";
  static constexpr const char* kPrevSDKVersionKey = "Vevivediv_PrevSDKVersion";
  static constexpr const char* kSDKVersionKey = "Vevivediv_SDKVersion";

  // `prefs` must outlive the provider; `secretKey` answers the live
  // manager's key; `utcNow` is the current UTC time.
  VevivedivInfoProviderImpl(platform::PlayerPrefs& prefs, std::string appVersion,
                            std::function<std::string()> secretKey,
                            std::function<engine::DateTime()> utcNow);

  Task<std::string> GetUserId() override;
  Task<> SetUserId(std::string userId) override;
  Task<std::string> GetAppVersion() override;
  Task<std::string> GetPreviousAppVersion() override;
  Task<std::string> GetPreviousSDKVersion() override;
  // The SDK's own version; the stored key is not consulted.
  Task<std::string> GetSDKVersion() override;
  Task<> SetSDKVersion(std::string version) override;
  // The stored date, or now, which is then stored: the first call fixes it.
  // A stored text that is no ISO 8601 date fails the task.
  Task<engine::DateTime> GetInstallationDate() override;
  // The stored date, or now (not stored).
  Task<engine::DateTime> GetLastVisitDate() override;
  Task<std::string> GetSecretKey() override;
  Task<std::string> SetSessionId(std::string sessionId) override;
  Task<std::string> GetSessionId() override;

  // The stored user id, read at once.
  std::string StoredUserId() const;
  // A date as it is stored, and back.
  static std::string DateText(const engine::DateTime& utc);
  static std::optional<engine::DateTime> ParseDate(const std::string& text);

 private:
  engine::DateTime ReadDate(const char* key, bool storeDefault);

  platform::PlayerPrefs& prefs_;
  std::string appVersion_;
  std::function<std::string()> secretKey_;
  std::function<engine::DateTime()> utcNow_;
  std::string sessionId_;
};

}  // namespace game
