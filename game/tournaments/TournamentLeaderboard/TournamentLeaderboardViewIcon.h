#pragma once
// The daily tournament's icon on the board: the tournament's picture with its
// countdown under it, a lock while the player has not entered, the rank once
// entered ("?" until the backend has said), the entry or milestone bar and
// the notice dot until the player opens the tournament. It sits in the
// board's left side row and is shown while a slot runs.

#include <functional>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/routine/Routine.h"
#include "game/core/config/TournamentLeaderboardDataSO.h"
#include "game/tournaments/TournamentIcon/TournamentIconView.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
}

namespace game {

struct TokenAwardStep;

class TournamentLeaderboardViewIcon : public TournamentIconView {
 public:
  // The countdown's key in the scene's TimerManager.
  static constexpr const char* kTimerKey = "TournamentLeaderboard";

  engine::GameObject* iconRoot = nullptr;  // shown while a slot runs
  engine::ui::Image* tournamentIconImage = nullptr;
  engine::ui::Image* tournamentFillBarIconImage = nullptr;
  // The bar's shine: a highlight that sweeps along the bar while it fills.
  engine::ui::Image* barShine = nullptr;
  engine::GameObject* lockBg = nullptr;
  engine::GameObject* noticeDot = nullptr;
  // Seconds one bar step takes.
  float fillBarDuration = 1;
  // The lock's opening when the entry bar fills.
  static constexpr double kUnlockSeconds = 0.4;
  static constexpr float kPopScale = 1.15f;

  // The running tournament's picture, the bar (currentToken / rewardTokenNeeded)
  // and the notice dot.
  void SetProgressPanel(const config::TournamentLeaderboardDataSO::Theme& theme, int themeIndex,
                        int currentToken, int rewardTokenNeeded, bool firstTimeNotif);
  // Restarts the countdown; `doAfter` runs when it ends (at once, inside the
  // call, when no time is left). Without a timer service nothing counts down.
  void StartTimer(engine::TimeSpan remaining, std::function<void()> doAfter);
  void StopTimer();
  // Locked shows only the lock; unlocked the rank, online or offline.
  void SetLock(bool locked, bool online);
  // `rank` below 0 shows "?".
  void UpdateRank(int rank, bool online);
  void SetActive(bool state);
  // Moves the bar through an award's steps: each from its tokens to the
  // tokens added, over fillBarDuration, the icon popping as it starts and the
  // shine sweeping from the bar's left end to its right end meanwhile; a bar
  // that fills pops, plays the milestone sounds and empties after a short
  // pause (the entry bar's lock shrinking away first).
  engine::Routine PlayAward(std::vector<TokenAwardStep> steps);
  bool IsShown() const;
};

// Builds the icon under `row` (the board's left side row) at `canvasPoint`.
TournamentLeaderboardViewIcon* BuildTournamentLeaderboardViewIcon(engine::GameObject* row);

}  // namespace game
