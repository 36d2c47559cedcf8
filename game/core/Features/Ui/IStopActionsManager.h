#pragma once
// The auto-roll stop overlay. Every operation does nothing by default.

#include <functional>

namespace engine::ui {
class Button;
}

namespace game {

// The auto-roll stop overlay's switch.
class IStopActionsManager {
 public:
  virtual ~IStopActionsManager() = default;
  // Auto-roll started: stop mode on (the buttons it blocks disabled, the
  // overlay shown when it may be); a tap on the overlay runs `toDoOnClick`.
  virtual void SetupStopAction(std::function<void()> /*toDoOnClick*/) {}
  // Auto-roll ended by other means than the overlay's tap: stop mode off,
  // the buttons restored and the overlay closed, without running the action.
  virtual void EndStopMode() {}
  // Whether the overlay may show (it shows while auto-roll runs).
  virtual void SetPanelState(bool /*state*/) {}
  // An offer's board icon, whose control is disabled while auto-roll runs,
  // and its removal when the icon goes.
  virtual void AddMixOfferBtn(engine::ui::Button* /*button*/) {}
  virtual void RemoveMixOfferBtn(engine::ui::Button* /*button*/) {}
};

}  // namespace game
