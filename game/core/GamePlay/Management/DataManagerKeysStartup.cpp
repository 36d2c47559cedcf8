// Start-up and session keys with rules of their own.

#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/DataManagerKeysStore.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {
constexpr const char* kLastEnterDay = "LastEnterDay";
constexpr const char* kIsNewUser = "IsNewUser";
constexpr const char* kInstallGameVersion = "InstallGameVersion";
constexpr const char* kEnterDay = "EnterDay";
}  // namespace

engine::DateTime DataManager::GetLastEnterMoment() {
  // Not stored at first read: until the splash writes it, every read is "a day
  // ago". An empty text (or a value of another type) counts as not written.
  if (!Prefs().GetString(kLastEnterDay, "").empty()) {
    if (auto stored =
            prefkeys::ReadStoredDate(Prefs(), Clock(), kLastEnterDay, "a day ago is used")) {
      return *stored;
    }
  }
  return prefkeys::DefaultDate(prefkeys::DateDefault::NowMinusOneDay, Clock());
}

void DataManager::SetLastEnterMoment(const engine::DateTime& newLastDay) {
  prefkeys::WriteDate(Prefs(), kLastEnterDay, newLastDay);
  Prefs().Save();
}

int DataManager::GetInstallGameVersion() {
  return Prefs().GetInt(kInstallGameVersion, 0);
}

bool DataManager::IsNewUser() {
  return Prefs().GetInt(kIsNewUser, 0) == 1;
}

void DataManager::MarkAsNewUser() {
  Prefs().SetInt(kIsNewUser, 1);
  Prefs().Save();
}

void DataManager::SetInstallGameVersion(int version) {
  if (Prefs().HasKey(kInstallGameVersion)) return;
  // "EnterDay" is older than this key: an install that has it but not this key
  // was made by an earlier build. A new user of that build is one version
  // closer than an older player.
  int installVersion = version;
  if (Prefs().HasKey(kEnterDay)) installVersion = IsNewUser() ? version - 1 : version - 2;
  Prefs().SetInt(kInstallGameVersion, installVersion);
  Prefs().Save();
}

void DataManager::SaveOfflineTime(const engine::DateTime& initialServerUtcTime,
                                  const engine::DateTime& timeGotServerTimeUtc) {
  Prefs().SetString("ServerTimeUtcTicks", prefkeys::FormatTicks(initialServerUtcTime));
  Prefs().SetString("ServerTimeLocalUtcTicks", prefkeys::FormatTicks(timeGotServerTimeUtc));
  Prefs().Save();
}

}  // namespace game
