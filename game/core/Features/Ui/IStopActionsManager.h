#pragma once
// The auto-roll stop overlay. Every operation does nothing by default.

namespace engine::ui {
class Button;
}

namespace game {

// The auto-roll stop overlay's switch.
class IStopActionsManager {
 public:
  virtual ~IStopActionsManager() = default;
  // Whether the overlay may show (it shows while auto-roll runs).
  virtual void SetPanelState(bool /*state*/) {}
  // An offer's board icon, whose control is disabled while auto-roll runs.
  virtual void AddMixOfferBtn(engine::ui::Button* /*button*/) {}
};

}  // namespace game
