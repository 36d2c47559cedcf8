#pragma once
// Builder bash: a timed power-up that discounts landmark upgrades by
// building position. The discount belongs to a visit to the build scene:
// once granted it lasts until the player goes back to the board after the
// event has ended. Each discounted upgrade gets one particle show per
// building, however quickly it is upgraded again. The gameplay hub restores
// it at scene start.
//
// A start or extension after the finish time has passed (the countdown
// held back by a suspension) starts a new run from now, as the other events
// do, so a granted run is never shortened or lost.

#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Features/Event/IBuilderBashController.h"
#include "game/events/LiveOps/PowerUpEvent.h"

namespace game {

class BuilderBashView;

class BuilderBashController : public engine::Component, public IBuilderBashController {
 public:
  BuilderBashView* _view = nullptr;
  bool isRunning = false;
  // Upgrades are discounted now.
  bool isSessionDiscountValid = false;
  // Building indices whose particle show is pending.
  std::vector<int> activeBashParticles;

  void Initialize() override;
  void IncreaseDiscountTime(int durationMinutes) override;
  bool IsSessionDiscountValid() const override { return isSessionDiscountValid; }
  bool IsEventActive() const { return isSessionDiscountValid; }
  int32_t GetDiscountedUpgradeCost(int buildingIndex, int32_t baseCost) override;
  std::string GetDiscountSprite(int buildingIndex) override;
  void SpawnUpgradeParticles(engine::Transform* building, int buildingIndex) override;
  void OnLeaveBuildScene() override;
  void ClickOnIcon();
  // Developer hooks: a 15-minute start; the end now.
  void ActivateTest() { IncreaseDiscountTime(15); }
  void ExpireTimerTest();

  // Particle shows started (for the build flow's tests).
  int particleShows = 0;

 private:
  bool Ready();
  engine::Routine ParticleShow(engine::Transform* building, int buildingIndex);

  std::unique_ptr<PowerUpEvent> event_;
  bool triedToCreate_ = false;
};

}  // namespace game
