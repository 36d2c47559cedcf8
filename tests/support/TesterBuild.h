#pragma once
// The suite's builds are tester builds: a fixture that boots the whole game
// starts its process with these tools, so the testers' switches a test stores
// (the test dice above all) steer play. A test of a release build starts
// without them.

#include "game/core/ProcessServices.h"

namespace testsupport {

inline const game::TesterToolsSettings kTesterTools{"13243", "2468"};

}  // namespace testsupport
