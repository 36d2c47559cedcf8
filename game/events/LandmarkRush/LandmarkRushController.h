#pragma once
// Landmark rush: a timed power-up that rewards finishing landmarks. Each
// undamaged building brought to its last level while the event runs earns
// 30 dice and a tenth of the current city's first shop cash pack; the
// earnings wait until the player is back on the board and are then paid
// through the reward panel, also after the event has ended.
//
// Paying exactly once: the pending count is cleared in the same save that
// hands the reward to the reward panel's pending list, so a second call
// before the claim, or a kill at any moment, cannot pay it twice or lose it.

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/core/Features/Event/ILandmarkRushController.h"
#include "game/events/LiveOps/PowerUpEvent.h"

namespace game {

class IRewardManager;
class LandmarkRushView;

class LandmarkRushController : public engine::Component, public ILandmarkRushController {
 public:
  static constexpr int DiceRewardCount = 30;
  static constexpr float FirstShopCashRewardMultiplier = 0.1f;
  static constexpr const char* kRewardReason = "LandmarkRush";

  LandmarkRushView* _view = nullptr;
  // The reward panel's header picture.
  std::string rewardSprite = "events/landmark_rush_header";
  // The reward panel; the UI hub's when not set.
  IRewardManager* rewardManager = nullptr;
  bool isRunning = false;

  void Initialize() override;
  void IncreaseLandmarkRushTime(int durationMinutes) override;
  void CompletedBuilding() override;
  void CheckForReward() override;
  void ClickOnIcon();
  // Developer hook: a 15-minute start.
  void ActivateTest() { IncreaseLandmarkRushTime(15); }

 private:
  bool Ready();
  void FillPanel();
  void AddFields(VevivedivMap& body);
  IRewardManager* Rewards() const;

  std::unique_ptr<PowerUpEvent> event_;
  bool triedToCreate_ = false;
};

}  // namespace game
