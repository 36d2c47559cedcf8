#pragma once
// Rent frenzy: a timed power-up that puts two extra rent targets on the
// board while it runs. It sets the extra rent tokens ("RentFrenzyTokenCount")
// that the board's rent manager adds to the base count, and asks the rent
// manager to add targets at a start and to remove them (at random) at the
// end. A restore sets the tokens only: the hub creates the targets right
// afterwards from the base count plus the tokens.

#include <memory>

#include "engine/scene/Component.h"
#include "game/core/Features/Event/IRentFrenzyController.h"
#include "game/events/LiveOps/PowerUpEvent.h"

namespace game {

class PowerUpPanel;

class RentFrenzyController : public engine::Component, public IRentFrenzyController {
 public:
  static constexpr int ExtraTokenCount = 2;

  PowerUpPanel* _viewPanel = nullptr;

  void Initialize() override;
  void IncreaseRentFrenzyTime(int durationMinutes) override;
  void ClickOnIcon();
  // Developer hook: a 15-minute start.
  void ActivateTest() { IncreaseRentFrenzyTime(15); }

 private:
  bool Ready();
  void DisableRentFrenzy();
  void AddSettings(VevivedivMap& body) const;

  std::unique_ptr<PowerUpEvent> event_;
  bool triedToCreate_ = false;
};

}  // namespace game
