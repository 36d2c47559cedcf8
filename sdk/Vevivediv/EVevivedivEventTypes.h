#pragma once
// The event types of the SDK (sent as their number) and the directions of a
// resource flow (sent by name).

#include <cstdint>

namespace game {

enum class EVevivedivEventTypes : int32_t {
  CONFIGURATION = 0,
  GAMEPLAY = 1,
  PROGRESSION = 2,
  RESOURCE = 3,
  NAVIGATION = 4,
  BUSINESS = 5,
  DESIGN = 6,
  SNAPSHOT = 7,
  TECHNICAL = 8,
  CUSTOM = 9,
  SESSION = 10,
};

enum class EResourceFlowType : int32_t {
  SOURCING = 0,
  SINKING = 1,
  CUSTOM_FLOW_1 = 2,
  CUSTOM_FLOW_2 = 3,
  CUSTOM_FLOW_3 = 4,
};

// "SOURCING", "SINKING", ...; "UNKNOWN" for a value outside the enumeration.
const char* ToString(EResourceFlowType flowType);

}  // namespace game
