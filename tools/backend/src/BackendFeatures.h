#pragma once
// The endpoint groups of the game's backend contract that the local backend serves.

#include <memory>

#include "tools/backend/src/Feature.h"

namespace localbackend {

// Guest login, token revalidation, the user record and the avatar pictures.
std::unique_ptr<Feature> MakeAccountFeature();
// The profile summary push and the pending-events pull.
std::unique_ptr<Feature> MakeGameDataFeature();
// The backend's clock.
std::unique_ptr<Feature> MakeTimeFeature();
// The studio analytics server and its hub, and the session record.
std::unique_ptr<Feature> MakeAnalyticsFeature();

}  // namespace localbackend
