// Account and identity keys: the player id, the bearer token, the name and
// the avatar, each with a rule of its own.

#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/core/Data/DataService.h"
#include "game/core/Features/Analytics/IOutsideAnalytics.h"
#include "game/core/Features/Analytics/IVevivedivManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/DataManagerKeysStore.h"
#include "game/core/config/AvatarDataSO.h"
#include "platform/crypto/Crypto.h"
#include "platform/prefs/PlayerPrefs.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

namespace {
constexpr const char* kMarvidelUserId = "MarvidelUserId";
constexpr const char* kUserAuthToken = "UserAuthToken";
constexpr const char* kUserName = "userName";
constexpr const char* kUserAvatarIndex = "userAvatarIndex";

// The app-analytics instance id is reported under one name for event and field.
constexpr const char* kAppInstanceIdEvent = "AppInstanceId";
// Set with a new player id, in the same buffered write, and cleared once the
// report has gone to the SDK: a process that ends first sends it at its next
// start. A kill between the send and the next save sends it once more.
constexpr const char* kPlayerIdReportOwed = "MarvidelIdReportOwed";
constexpr const char* kInstanceIdReportOwed = "AppInstanceIdReportOwed";

// Clears an owed mark on the live data manager: the report may be sent after
// the one that asked for it is gone.
void ClearOwed(const char* key) {
  if (auto* data = engine::Registry::Get<DataManager>()) data->Prefs().DeleteKey(key);
}

// Reports the player id once the SDK takes events.
void SendPlayerIdReport(const std::string& id) {
  IVevivedivManager::SendWhenSdkAccepts([id] {
    Vevivediv::SendCustomEvent("MarvidelID", {{"MarvidelID", id}});
    ClearOwed(kPlayerIdReportOwed);
  });
}

// Asks the app analytics for its instance id and reports it once it comes.
void RequestInstanceIdReport() {
  IOutsideAnalytics::Current().RequestAppAnalyticsInstanceId(
      [](std::optional<std::string> instanceId, const std::string& failure) {
        if (!instanceId) {
          engine::Log::Error("App-analytics instance id request failed: ", failure);
          return;
        }
        engine::Log::Info("App-analytics instance id: ", *instanceId);
        // Reported once per install: it waits for the SDK when that is still starting.
        IVevivedivManager::SendWhenSdkAccepts([id = *instanceId] {
          Vevivediv::SendCustomEvent(kAppInstanceIdEvent, {{kAppInstanceIdEvent, id}});
          ClearOwed(kInstanceIdReportOwed);
        });
      });
}

// The bearer token is kept encrypted: AES-256-CBC under a key derived from the
// build's document key (so it needs no key of its own in the code), with a
// fresh IV per write, stored as this prefix + Base64(IV + ciphertext).
constexpr std::string_view kTokenPrefix = "enc1:";
constexpr std::size_t kIvSize = 16;

std::optional<std::string> TokenKey() {
  auto keys = BuildDataServiceKeys();
  if (!keys) return std::nullopt;
  return platform::crypto::HmacSha256(keys->key, kUserAuthToken);
}

std::optional<std::string> SealToken(const std::string& token) {
  auto key = TokenKey();
  if (!key) return std::nullopt;
  const std::string iv = platform::crypto::RandomBytes(kIvSize);
  auto cipher = platform::crypto::Aes256CbcEncrypt(*key, iv, token);
  if (!cipher) return std::nullopt;
  return std::string(kTokenPrefix) + platform::crypto::Base64Encode(iv + *cipher);
}

std::optional<std::string> OpenToken(std::string_view sealed) {
  auto key = TokenKey();
  auto bytes = platform::crypto::Base64Decode(sealed.substr(kTokenPrefix.size()));
  if (!key || !bytes || bytes->size() <= kIvSize) return std::nullopt;
  return platform::crypto::Aes256CbcDecrypt(*key, bytes->substr(0, kIvSize),
                                            bytes->substr(kIvSize));
}

// The token a stored value holds (sealed, or in the clear from older builds);
// "" for none or one that cannot be read. Writes nothing.
std::string StoredToken(std::string_view stored) {
  if (stored.empty()) return "";
  if (!stored.starts_with(kTokenPrefix)) return std::string(stored);
  return OpenToken(stored).value_or("");
}

}  // namespace

std::string DataManager::GetMarvidelUserId() {
  if (auto stored = prefkeys::ReadStoredText(Prefs(), kMarvidelUserId);
      stored && !stored->empty()) {
    return *stored;
  }
  const std::string id = platform::crypto::NewGuid();
  Prefs().SetInt(kPlayerIdReportOwed, 1);
  Prefs().SetInt(kInstanceIdReportOwed, 1);
  SetMarvidelUserId(id);
  SetGACustomUserId(id);
  IOutsideAnalytics::Current().SetAppAnalyticsUserId(id);
  // Nothing waits for the instance id; the answer is reported when it comes.
  RequestInstanceIdReport();
  return id;
}

void DataManager::SetMarvidelUserId(const std::string& userId) {
  Prefs().SetString(kMarvidelUserId, userId);
}

void DataManager::SetGACustomUserId(const std::string& id) {
  IOutsideAnalytics::Current().SetGameAnalyticsUserId(id);
  // Made once per install, at its first start: it waits for the SDK.
  SendPlayerIdReport(id);
}

void DataManager::ReportOwedIdentity() {
  platform::PlayerPrefs& prefs = Prefs();
  const std::string id = prefs.GetString(kMarvidelUserId, "");
  if (id.empty()) return;  // the id (and its reports) are made at its first read
  if (prefs.HasKey(kPlayerIdReportOwed)) {
    engine::Log::Info("The player id's report was not sent before the last exit: sending it");
    SendPlayerIdReport(id);
  }
  if (prefs.HasKey(kInstanceIdReportOwed)) RequestInstanceIdReport();
}

void DataManager::SealLoginSavedInTheClear() {
  const std::string stored = prefs_->GetString(kUserAuthToken, "");
  if (stored.empty() || std::string_view(stored).starts_with(kTokenPrefix)) return;
  engine::Log::RegisterSecret(stored);
  SetUserAuthToken(stored);
  // The clear text leaves the file now rather than at the next save.
  prefs_->Save();
}

std::string DataManager::GetUserAuthToken() {
  const std::string stored = Prefs().GetString(kUserAuthToken, "");
  if (stored.empty()) return "";
  if (!std::string_view(stored).starts_with(kTokenPrefix)) {
    // Written in the clear by an older build: encrypt it now.
    engine::Log::RegisterSecret(stored);
    SetUserAuthToken(stored);
    return stored;
  }
  auto token = OpenToken(stored);
  if (!token) {
    engine::Log::Error("The saved login could not be read; the player logs in again");
    return "";
  }
  if (!token->empty()) engine::Log::RegisterSecret(*token);
  return *token;
}

void DataManager::SetUserAuthToken(const std::string& authToken) {
  // The server user id belongs to the login that fetched it: another token
  // means it is fetched again.
  if (authToken != StoredToken(Prefs().GetString(kUserAuthToken, ""))) SetServerUserId("");
  if (authToken.empty()) {
    Prefs().SetString(kUserAuthToken, "");
    return;
  }
  engine::Log::RegisterSecret(authToken);
  auto sealed = SealToken(authToken);
  if (!sealed) {
    // Never store the token in the clear; without a key the login lasts for
    // this process only.
    engine::Log::Error("The login could not be protected and is not saved");
    return;
  }
  Prefs().SetString(kUserAuthToken, *sealed);
}

std::string DataManager::GetUserName() {
  if (auto stored = prefkeys::ReadStoredText(Prefs(), kUserName)) return *stored;
  // "کاربر N": the word "user", a space and N in 1000..99999 (no leading
  // space, which would show before the name wherever it is written).
  const int number = Rng().Range(1000, 100000);
  SetUserName("کاربر " + std::to_string(number));
  return Prefs().GetString(kUserName, "");
}

void DataManager::SetUserName(const std::string& name) {
  Prefs().SetString(kUserName, name);
  Vevivediv::SendCustomEvent("SetUsername", {{"NewUsername", name}, {"City", GetCityLevel()}});
}

int DataManager::GetAvatarIndex() {
  if (auto stored = prefkeys::ReadStoredInt(Prefs(), kUserAvatarIndex)) return *stored;
  const int avatarCount =
      avatarDataSO != nullptr ? static_cast<int>(avatarDataSO->Avatars.size()) : 0;
  if (avatarCount == 0) {
    // Without the avatar table there is nothing to draw from: the first avatar
    // is shown, and the draw happens once the table is there.
    engine::Log::Warning("No avatars configured; the player shows the first avatar");
    return 0;
  }
  SetAvatarIndex(Rng().Range(0, avatarCount));
  return Prefs().GetInt(kUserAvatarIndex, 0);
}

void DataManager::SetAvatarIndex(int index) {
  Prefs().SetInt(kUserAvatarIndex, index);
}

}  // namespace game
