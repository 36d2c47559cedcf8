#pragma once
// Quick win: the daily tasks and the weekly milestone bar.
// Stand-in until the quick-win feature is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include <cstdint>

#include "engine/scene/Component.h"
#include "game/rewards/QuickWin/QuickWinDataSO.h"

namespace game {

class QuickWinController : public engine::Component {
 public:
  // Quick win runs now (read by the gameplay HUD).
  bool quickWinIsRunning = false;

  // Hooks the panel, checks whether quick win runs today and sends its
  // "EnterToGame" snapshot when it does.
  virtual void Initialize() {}
  // Sets IsQuickWinActive in the quick-win document (old-install repair).
  virtual void SetActiveStateForOldUsers(bool /*state*/) {}
  // A money gain: progress of the day's "ShopFirstCash" task while quick win runs.
  virtual void ProgressTask(uint64_t /*cashAmount*/) {}
  // Progress of the day's task when it has this type (`amount` times the
  // multiplier with `applyMulti`) while quick win runs.
  virtual void ProgressTask(config::TaskType /*type*/, int /*amount*/, bool /*applyMulti*/) {}
};

}  // namespace game
