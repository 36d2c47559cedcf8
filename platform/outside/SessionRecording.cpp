/*
 * Keeps a recording as an on/off state with a new GUID for each start. Starting needs a
 * well-formed key and no recording in progress; stopping logs the same id, and a dashboard address
 * is given only in between.
 */
#include "platform/outside/SessionRecording.h"

#include "engine/core/Log.h"
#include "platform/crypto/Crypto.h"

namespace platform::outside {
namespace {

bool IsProjectKey(const std::string& key) {
  if (key.size() != 40) return false;
  for (char c : key)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

}  // namespace

SessionRecording::SessionRecording(const std::filesystem::path& dataDir, Now now)
    : log_("SessionRecording", dataDir, now), now_(std::move(now)) {}

void SessionRecording::SetupAndStartRecording(const SetupOptions& options) {
  // A repeated start keeps the current session id and start time.
  if (recording_) return;
  if (!IsProjectKey(options.projectKey)) {
    engine::Log::Error("Session recording: the project key setting is not 40 hexadecimal digits");
    return;
  }
  engine::Log::RegisterSecret(options.projectKey);
  recording_ = true;
  sessionId_ = crypto::NewGuid();
  started_ = now_ ? now_() : engine::DateTime();
  log_.Record("start", sessionId_);
}

void SessionRecording::StopRecording() {
  if (!recording_) return;
  // sessionId_ stays set for the stop record, so this flag is what withholds the address
  // afterwards.
  recording_ = false;
  log_.Record("stop", sessionId_);
}

void SessionRecording::SetUserIdentifier(const std::string& id) {
  userId_ = id;
  log_.Record("user", id);
}

std::string SessionRecording::GetDashboardSessionUrl(bool withCurrentTimestamp) const {
  if (!recording_) return {};
  std::string url = "https://session-recording.invalid/sessions/" + sessionId_;
  if (withCurrentTimestamp && now_) {
    const auto seconds = static_cast<long long>((now_() - started_).TotalSeconds());
    // The cast drops fractions, so 12.9 seconds gives 12; a clock set back before the start gives
    // 0.
    url += "?time=" + std::to_string(seconds < 0 ? 0 : seconds);
  }
  return url;
}

}  // namespace platform::outside
