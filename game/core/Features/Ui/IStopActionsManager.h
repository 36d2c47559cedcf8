#pragma once
// The auto-roll stop overlay. Every operation does nothing by default.

namespace game {

// The auto-roll stop overlay's switch.
class IStopActionsManager {
 public:
  virtual ~IStopActionsManager() = default;
  // Whether the overlay may show (it shows while auto-roll runs).
  virtual void SetPanelState(bool /*state*/) {}
};

}  // namespace game
