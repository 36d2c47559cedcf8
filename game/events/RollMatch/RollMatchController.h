#pragma once
// Roll match: a timed power-up that shows a target pair of die faces on its
// HUD icon. While it runs, a board roll whose two faces equal the pair, in
// either order, takes over the roll's presentation, pays 3 dice times the
// current multiplier and draws a new pair. It restores itself when its
// component starts.
//
// The dice are granted and saved, and the new pair drawn, the moment the
// roll matches; the show that follows only presents them, so quitting
// during it loses nothing.

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Features/Event/IRollMatchController.h"
#include "game/events/LiveOps/PowerUpEvent.h"
#include "game/events/RollMatch/RollMatchModel.h"

namespace game {

class RollMatchView;

class RollMatchController : public engine::Component, public IRollMatchController {
 public:
  RollMatchView* _view = nullptr;

  bool DiceRolled(int32_t firstDice, int32_t secondDice, std::function<void()> rollDiceAction,
                  std::function<void()> actionAfterRollMatch) override;
  void IncreaseRollMatchTime(int durationMinutes) override;
  void ClickOnIcon();

  // A match's show is under way.
  bool ShowRunning() const { return showCor_.IsRunning(); }

 protected:
  void Start() override;

 private:
  bool Ready();
  void DiceMatched(int first, int second, std::function<void()> rollDiceAction,
                   std::function<void()> actionAfterRollMatch);
  engine::Routine MatchShow(std::pair<int, int> rolled, int multiplier, int reward,
                            std::pair<int, int> next, std::function<void()> rollDiceAction,
                            std::function<void()> actionAfterRollMatch);
  void AddFields(VevivedivMap& body);
  void FillPanel();

  std::optional<RollMatchModel> _model;
  std::unique_ptr<PowerUpEvent> event_;
  engine::RoutineHandle showCor_;
  // The pair reported at the end, kept from before it is forgotten.
  std::optional<std::pair<int, int>> endPair_;
  int rewarded_ = 0;
  bool triedToCreate_ = false;
};

}  // namespace game
