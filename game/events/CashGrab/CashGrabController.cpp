/*
 * Turns the cash-grab settings into a playable game and owns the timed event that goes with it.
 * Start, the time grants and the game itself go through Ready, which builds the model and the
 * event on first use, so a grant that comes before Start works too. CashGrabAction draws a note
 * count for each colour, shuffles the notes and hands them with their values to the game view.
 */
#include "game/events/CashGrab/CashGrabController.h"

#include <utility>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/events/CashGrab/CashGrabGamePlay.h"
#include "game/events/LiveOps/PowerUpPanel.h"

namespace game {

void CashGrabController::Start() {
  if (Ready()) event_->Restore();
}

bool CashGrabController::Ready() {
  if (event_) return true;
  if (triedToCreate_) return false;
  // Set before the checks, so a failed set-up is neither tried nor logged again.
  triedToCreate_ = true;
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return false;
  _model = CashGrabModel::Create(*data);
  if (!_model) return false;
  if (_viewPanel == nullptr || _viewGamePlay == nullptr) {
    engine::Log::Error("Cash grab has no views; it stays off in this scene");
    // Dropped so that model() returns null while cash grab is off.
    _model.reset();
    return false;
  }
  event_ = std::make_unique<PowerUpEvent>(PowerUpEvent::Options{"CashGrab"},
                                          PowerUpModel(*data, PowerUpModel::CashGrabKeys()),
                                          *_viewPanel, isRunning, PowerUpEvent::Hooks{});
  return true;
}

void CashGrabController::IncreaseCashGrabTime(int durationMinutes) {
  if (!Ready()) {
    engine::Log::Error("Cash grab is off in this scene; ", durationMinutes,
                       " minutes are not granted");
    return;
  }
  event_->StartOrExtend(durationMinutes);
}

void CashGrabController::CashGrabAction(std::function<void()> doAfter,
                                        std::function<void()> settle) {
  if (!Ready()) {
    // The same order as after a played game: settle first, then doAfter.
    if (settle) settle();
    if (doAfter) doAfter();
    return;
  }
  DataManager& data = *DataManager::Instance();
  const int multiplier = data.GetGameMultiplier();
  engine::Random& random = engine().random();
  std::vector<int> notes;
  std::vector<uint64_t> values;
  for (int t = 0; t < _model->CashTypeCount(); ++t) {
    // Range leaves out its upper end, hence the + 1: a minimum of 2 and a maximum of 4 give
    // Range(2, 5), so 2, 3 or 4 notes.
    const int n = random.Range(_model->CashTypeMinCount(t), _model->CashTypeMaxCount(t) + 1);
    notes.insert(notes.end(), static_cast<std::size_t>(n), t);
    // Pushed even when n is 0, because a note's colour number is its index into values.
    values.push_back(_model->CashTypeRewardAmount(t));
  }
  // Fisher-Yates from the end, on the game's random source (seeded from the
  // process's, or by --seed).
  for (int i = static_cast<int>(notes.size()); i >= 2; --i) {
    const int j = random.Range(0, i);
    std::swap(notes[static_cast<std::size_t>(i - 1)], notes[static_cast<std::size_t>(j)]);
  }
  _viewGamePlay->InstantiateItem(std::move(notes), std::move(values), multiplier,
                                 data.GetIsMaxMultiplier(), std::move(doAfter), std::move(settle));
}

void CashGrabController::ClickOnIcon() {
  if (_viewPanel) _viewPanel->ClickOnIcon();
}

}  // namespace game
