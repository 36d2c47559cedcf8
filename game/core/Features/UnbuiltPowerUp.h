#pragma once
// The default of an event's power-up extension while the event is not built:
// a claimed power-up says in the log what it could not extend, so a reward
// taken off the pending list is never lost silently.

#include "engine/core/Log.h"

namespace game {

inline void LogUnbuiltPowerUp(const char* event, int durationMinutes) {
  engine::Log::Warning("Power up ", event, ": the event is not built yet; ", durationMinutes,
                       " minutes were claimed and not granted");
}

}  // namespace game
