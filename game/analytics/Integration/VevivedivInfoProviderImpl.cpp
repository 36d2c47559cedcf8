/*
 * Serves the SDK's questions about the player and the installation from three places: the
 * preferences store, values given at construction, and memory for the session id, which is
 * therefore gone after a restart. The work is done before a method returns, and the answer is
 * wrapped in a finished task. Dates are written through DateText and read through ParseDate, and
 * ReadDate joins the two with a fallback to the current time.
 */
#include "game/analytics/Integration/VevivedivInfoProviderImpl.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

VevivedivInfoProviderImpl::VevivedivInfoProviderImpl(platform::PlayerPrefs& prefs,
                                                     std::string appVersion,
                                                     std::function<std::string()> secretKey,
                                                     std::function<engine::DateTime()> utcNow)
    : prefs_(prefs),
      appVersion_(std::move(appVersion)),
      secretKey_(std::move(secretKey)),
      utcNow_(std::move(utcNow)) {}

std::string VevivedivInfoProviderImpl::DateText(const engine::DateTime& utc) {
  // The value is converted to UTC first and then marked as UTC, so the round-trip text carries the
  // "Z" suffix and does not depend on the device's time zone.
  return utc.ToUniversalTime().WithKind(engine::DateTimeKind::Utc).ToRoundTripString();
}

std::optional<engine::DateTime> VevivedivInfoProviderImpl::ParseDate(const std::string& text) {
  std::optional<engine::DateTime> date = engine::DateTime::ParseRoundTrip(text);
  if (!date) return std::nullopt;
  return date->ToUniversalTime();
}

std::string VevivedivInfoProviderImpl::StoredUserId() const {
  return prefs_.GetString(kUserIdKey, "");
}

Task<std::string> VevivedivInfoProviderImpl::GetUserId() {
  return Task<std::string>::FromResult(StoredUserId());
}

Task<> VevivedivInfoProviderImpl::SetUserId(std::string userId) {
  prefs_.SetString(kUserIdKey, userId);
  // Saved right after the write, so the id does not depend on a later save to survive the process.
  prefs_.Save();
  engine::Log::Info("userId : ", userId);
  return Task<>::Completed();
}

Task<std::string> VevivedivInfoProviderImpl::GetAppVersion() {
  return Task<std::string>::FromResult(appVersion_);
}

Task<std::string> VevivedivInfoProviderImpl::GetPreviousAppVersion() {
  return Task<std::string>::FromResult(prefs_.GetString(kPrevAppVersionKey, ""));
}

Task<std::string> VevivedivInfoProviderImpl::GetPreviousSDKVersion() {
  return Task<std::string>::FromResult(prefs_.GetString(kPrevSDKVersionKey, ""));
}

Task<std::string> VevivedivInfoProviderImpl::GetSDKVersion() {
  return Task<std::string>::FromResult(Vevivediv::SDK_VERSION);
}

Task<> VevivedivInfoProviderImpl::SetSDKVersion(std::string version) {
  prefs_.SetString(kSDKVersionKey, version);
  prefs_.Save();
  return Task<>::Completed();
}

// Reads a date, with the current time as the default for an absent key. The default takes the same
// path through text and parser as a stored value, so the first answer equals what a later call
// reads back. Text that does not parse throws, and the two public callers turn that into a failed
// task.
engine::DateTime VevivedivInfoProviderImpl::ReadDate(const char* key, bool storeDefault) {
  const std::string text = prefs_.GetString(key, DateText(utcNow_()));
  std::optional<engine::DateTime> date = ParseDate(text);
  if (!date) throw std::runtime_error(std::string("the stored ") + key + " is not a date");
  // Only an absent key is written, so later calls cannot move the installation date. The check
  // comes after parsing, so nothing unreadable is stored from here.
  if (storeDefault && !prefs_.HasKey(key)) {
    prefs_.SetString(key, text);
    prefs_.Save();
  }
  return *date;
}

Task<engine::DateTime> VevivedivInfoProviderImpl::GetInstallationDate() {
  // An exception must not leave this method directly: the caller expects a task and looks for the
  // failure there.
  try {
    return Task<engine::DateTime>::FromResult(ReadDate(kInstallationDateKey, true));
  } catch (...) {
    return Task<engine::DateTime>::FromException(std::current_exception());
  }
}

Task<engine::DateTime> VevivedivInfoProviderImpl::GetLastVisitDate() {
  try {
    // With false the fallback is not written, so while no date is stored a later call answers with
    // a later time.
    return Task<engine::DateTime>::FromResult(ReadDate(kLastVisitDateKey, false));
  } catch (...) {
    return Task<engine::DateTime>::FromException(std::current_exception());
  }
}

Task<std::string> VevivedivInfoProviderImpl::GetSecretKey() {
  return Task<std::string>::FromResult(secretKey_ ? secretKey_() : std::string());
}

Task<std::string> VevivedivInfoProviderImpl::SetSessionId(std::string sessionId) {
  sessionId_ = std::move(sessionId);
  // The parameter has been moved from by now, so the answer is taken from the member.
  return Task<std::string>::FromResult(sessionId_);
}

Task<std::string> VevivedivInfoProviderImpl::GetSessionId() {
  return Task<std::string>::FromResult(sessionId_);
}

}  // namespace game
