#pragma once
// Settings of the outside analytics services that come from the build.

#include <string>

namespace game {

// The session recording's project key (40 hexadecimal digits): the CMake
// cache variable GAME_SESSION_RECORDING_KEY, see game/CMakeLists.txt. Never
// logged.
std::string SessionRecordingProjectKey();

}  // namespace game
