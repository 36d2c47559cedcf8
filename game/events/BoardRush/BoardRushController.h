#pragma once
// Board rush: a timed power-up during which every newly unlocked city pays
// the rush rewards configured for the city just completed, through the
// reward panel. Reaching the second city starts a one-day rush by itself; a
// power-up reward or the event calendar start or extend it. It restores
// itself from the saved times when its component starts.

#include <memory>
#include <optional>

#include "engine/scene/Component.h"
#include "game/core/Features/Event/IBoardRushController.h"
#include "game/events/BoardRush/BoardRushModel.h"
#include "game/events/LiveOps/PowerUpEvent.h"

namespace game {

class BoardRushView;
class IRewardManager;

class BoardRushController : public engine::Component, public IBoardRushController {
 public:
  // The minutes of the rush that the second city starts.
  static constexpr int kNewCityMinutes = 1440;
  static constexpr const char* kRewardReason = "BoardRush";

  BoardRushView* _view = nullptr;
  // The reward panel; the UI hub's when not set.
  IRewardManager* rewardManager = nullptr;
  // From a start until the end handler runs.
  bool isRunning = false;

  void IncreaseBoardRushTime(int durationMinutes) override;
  void HanldeBoardRushOnNewCity() override;
  // The current city's rush rewards into the panel.
  void ShowRewards();
  // Pays the rewards of the city just completed (the level before the current one).
  void GiveRewards();
  bool IsActive();

  BoardRushModel* model() { return _model ? &*_model : nullptr; }

 protected:
  void Start() override;

 private:
  // Creates the model and the timed pattern once; false when board rush is
  // inert in this scene (no configuration or no view).
  bool Ready();
  void SendGaDesignEvent(const char* state, int cityLevel);
  IRewardManager* Rewards() const;

  std::optional<BoardRushModel> _model;
  std::unique_ptr<PowerUpEvent> rush_;
  bool triedToCreate_ = false;
};

}  // namespace game
