#pragma once
// How a panel ranks in the popup queue and what happens to it when another
// panel opens over it.

#include <cstdint>

namespace game {

// Higher is shown first.
enum class PanelPriority : int32_t {
  Unknown = 0,
  Low = 1,
  Medium = 2,
  High = 3,
  Critical = 4,
  Urgent = 5,
};

// Only CloseOnNewPanel is acted on: such a panel closes when another panel
// opens over it. The other values leave the panel open under the new one.
enum class PanelBehavior : int32_t {
  CloseOnNewPanel = 0,
  StayOpen = 1,
  CloseAfterTimeout = 2,
  ManualHandle = 3,
};

}  // namespace game
