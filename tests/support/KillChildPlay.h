#pragma once
// What every reward-paying kill test's child does the same way: it plays the
// reward panel as a player would, and it ends its play by reporting or by
// waiting for the kill. `step` reports a step letter (a no-op outside the
// run that is killed).

#include <unistd.h>

#include "game/core/GamePlay/Management/DataManager.h"
#include "game/rewards/RewardPanel/RewardManager.h"
#include "tests/support/ChildProcess.h"

namespace testsupport {

// Reports 'r' when the panel shows, and taps its collect (reporting 'p') once
// the button takes a tap.
class RewardPanelPlayer {
 public:
  template <class Step>
  void Frame(game::RewardManager& panel, Step&& step) {
    if (panel.IsShown() && !shownReported_) {
      shownReported_ = true;
      step('r');
    }
    if (panel.IsShown() && !panel.showCoroutine.IsRunning() && !panel.claimCoroutine.IsRunning() &&
        panel.collectBtn->interactable()) {
      panel.ButtonClick();
      shownReported_ = false;
      step('p');
    }
  }

 private:
  bool shownReported_ = false;
};

// Nothing is left to play: the finishing run saves, sends what `measure`
// counts and exits; any other run reports 'b' and waits for the kill.
template <class Measure, class Step>
[[noreturn]] void EndOfPlay(bool finishing, game::DataManager& data, int fd, Measure&& measure,
                            Step&& step) {
  if (finishing) {
    data.CommitPlayerState();
    SendReport(fd, measure());
    _exit(0);
  }
  step('b');
  for (;;) pause();
}

}  // namespace testsupport
