/*
 * Supplies what is particular to rent frenzy to a PowerUpEvent, which does the timing. Ready
 * builds that event on first use and hands it hooks that set or clear the saved extra tokens and
 * change the targets on the board. Initialize and IncreaseRentFrenzyTime both pass through Ready,
 * so either may come first.
 */
#include "game/events/RentFrenzy/RentFrenzyController.h"

#include "engine/core/Log.h"
#include "game/core/Features/Board/IRentManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/events/LiveOps/PowerUpPanel.h"

namespace game {

namespace {

IRentManager* Rents() {
  GameManager* hub = GameManager::instance();
  return hub ? hub->rentManager : nullptr;
}

}  // namespace

bool RentFrenzyController::Ready() {
  if (event_) return true;
  // Creation is tried once per component: after a failure each later call returns false without
  // logging the cause again.
  if (triedToCreate_) return false;
  triedToCreate_ = true;
  DataManager* data = DataManager::Instance();
  if (data == nullptr || _viewPanel == nullptr) {
    engine::Log::Error("Rent frenzy has no view; it stays off in this scene");
    return false;
  }
  PowerUpEvent::Hooks hooks;
  // The token count is set before AddRent, because the rent manager takes the extra targets from
  // it.
  hooks.onStart = [data] {
    data->SetRentFrenzyTokenCount(ExtraTokenCount);
    if (IRentManager* rents = Rents()) rents->AddRent();
  };
  // AddRent is left out here since the hub creates the targets after the restore and counts these
  // tokens itself.
  hooks.onRestore = [data] { data->SetRentFrenzyTokenCount(ExtraTokenCount); };
  hooks.onReset = [data] { data->SetRentFrenzyTokenCount(0); };
  // The hook captures this controller, which owns the event holding it.
  hooks.onEnd = [this] { DisableRentFrenzy(); };
  hooks.addFields = [this](VevivedivMap& body) { AddSettings(body); };
  event_ = std::make_unique<PowerUpEvent>(PowerUpEvent::Options{"RentFrenzy"},
                                          PowerUpModel(*data, PowerUpModel::RentFrenzyKeys()),
                                          *_viewPanel, isRunning, std::move(hooks));
  return true;
}

void RentFrenzyController::Initialize() {
  if (Ready()) event_->Restore();
}

void RentFrenzyController::IncreaseRentFrenzyTime(int durationMinutes) {
  if (!Ready()) {
    engine::Log::Error("Rent frenzy is off in this scene; ", durationMinutes,
                       " minutes are not granted");
    return;
  }
  event_->StartOrExtend(durationMinutes);
}

// The tokens are cleared before RemoveRent, so the rent manager sees the base count alone. Each
// step is skipped when its service is absent.
void RentFrenzyController::DisableRentFrenzy() {
  if (DataManager* data = DataManager::Instance()) data->SetRentFrenzyTokenCount(0);
  if (IRentManager* rents = Rents()) rents->RemoveRent();
}

// With a base of 3 the report reads 3, 2 and 5 while the event runs, and 3, 0 and 3 once isRunning
// is false. Without a DataManager the base counts as 0.
void RentFrenzyController::AddSettings(VevivedivMap& body) const {
  DataManager* data = DataManager::Instance();
  const int base = data ? data->GetBoardRentCount() : 0;
  const int extra = isRunning ? ExtraTokenCount : 0;
  VevivedivMap settings = VevivedivMap::object();
  settings["BaseRentTokens"] = base;
  settings["ExtraRentTokens"] = extra;
  settings["TotalRentTokens"] = base + extra;
  body["Settings"] = std::move(settings);
}

void RentFrenzyController::ClickOnIcon() {
  if (_viewPanel) _viewPanel->ClickOnIcon();
}

}  // namespace game
