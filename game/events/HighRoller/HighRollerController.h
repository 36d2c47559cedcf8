#pragma once
// High roller: a timed power-up during which the multiplier ladder is the
// high-roller one (the player state store picks the ladder by `isRunning`)
// and the multiplier displays use their high-roller pictures. The start
// leaves the multiplier as it is; the end brings it back to a valid step of
// the normal ladder. The gameplay hub restores it at scene start.

#include <memory>
#include <optional>

#include "engine/scene/Component.h"
#include "game/core/Features/Event/IHighRollerController.h"
#include "game/events/LiveOps/PowerUpEvent.h"

namespace game {

class HighRollerView;

class HighRollerController : public engine::Component, public IHighRollerController {
 public:
  HighRollerView* _viewPanel = nullptr;

  void Initialize() override;
  void IncreaseHighRollerTime(int durationMinutes) override;
  void SetHighRollerStatus(bool active, bool isMax) override;
  void ChangeMultiplier(bool isMax) override;
  void ClickOnIcon();
  // Developer hook: a 15-minute start.
  void ActivateTest() { IncreaseHighRollerTime(15); }

  PowerUpEvent* event() { return event_.get(); }

 private:
  bool Ready();
  void DisableHighRoller();

  std::unique_ptr<PowerUpEvent> event_;
  bool triedToCreate_ = false;
};

}  // namespace game
