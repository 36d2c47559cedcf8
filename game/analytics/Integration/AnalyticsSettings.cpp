// Only this file sees the session recording's project key (set by
// game/CMakeLists.txt).

#include "game/analytics/Integration/AnalyticsSettings.h"

#if !defined(GAME_SESSION_RECORDING_KEY)
#error "GAME_SESSION_RECORDING_KEY is set by game/CMakeLists.txt"
#endif

namespace game {

std::string SessionRecordingProjectKey() {
  return GAME_SESSION_RECORDING_KEY;
}

}  // namespace game
