#pragma once
// Cash grab: a timed power-up during which the board's chance tile offers
// its cash-grab card; drawing it plays the cash-grab mini-game. It restores
// itself when its component starts.

#include <functional>
#include <memory>
#include <optional>

#include "engine/scene/Component.h"
#include "game/core/Features/Event/ICashGrabController.h"
#include "game/events/CashGrab/CashGrabModel.h"
#include "game/events/LiveOps/PowerUpEvent.h"

namespace game {

class CashGrabGamePlay;
class PowerUpPanel;

class CashGrabController : public engine::Component, public ICashGrabController {
 public:
  CashGrabGamePlay* _viewGamePlay = nullptr;
  PowerUpPanel* _viewPanel = nullptr;

  void IncreaseCashGrabTime(int durationMinutes) override;
  // Builds one game (the notes of every colour, shuffled) and plays it;
  // `settle` runs inside the claim's commit and `doAfter` once after the
  // claim (both at once when cash grab is off).
  void CashGrabAction(std::function<void()> doAfter, std::function<void()> settle = {}) override;
  void ClickOnIcon();
  // Developer hook: a game without a completion callback.
  void TestCashGrab() { CashGrabAction({}); }

  CashGrabModel* model() { return _model ? &*_model : nullptr; }

 protected:
  void Start() override;

 private:
  bool Ready();

  std::optional<CashGrabModel> _model;
  std::unique_ptr<PowerUpEvent> event_;
  bool triedToCreate_ = false;
};

}  // namespace game
