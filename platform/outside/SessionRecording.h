#pragma once
// The outside session-recording service (stand-in): set up and start with a
// project key, a user identifier and the dashboard address of the recording.
// The project key is a setting and is never written to a log or a record.

#include <filesystem>
#include <string>

#include "platform/outside/EventLog.h"

namespace platform::outside {

class SessionRecording {
 public:
  struct SetupOptions {
    std::string projectKey;  // 40 hexadecimal digits
  };

  SessionRecording(const std::filesystem::path& dataDir, Now now);

  bool IsRecording() const { return recording_; }
  // Does nothing (and logs) for a key that is not 40 hexadecimal digits.
  void SetupAndStartRecording(const SetupOptions& options);
  void StopRecording();
  void SetUserIdentifier(const std::string& id);
  const std::string& UserIdentifier() const { return userId_; }
  // The recording's dashboard address ("" when not recording), optionally
  // pointing at the current moment.
  std::string GetDashboardSessionUrl(bool withCurrentTimestamp) const;

  EventLog& Events() { return log_; }

 private:
  EventLog log_;
  Now now_;
  bool recording_ = false;
  std::string sessionId_;
  std::string userId_;
  engine::DateTime started_;
};

}  // namespace platform::outside
