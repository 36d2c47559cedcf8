#pragma once
// What every reward-paying kill test's child does the same way: it plays the
// reward panel as a player would, and it ends its play by reporting or by
// waiting for the kill. `step` reports a step letter (a no-op outside the
// run that is killed).

#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/ui/Button.h"
#include "game/boot/GameBoot.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameChild.h"
#include "tests/support/RewardPanelDriver.h"

namespace testsupport {

// A reward-paying kill test's child and its campaign. The child is the game
// (GameChild's arguments) with its store; `LoadScenes` loads the game's
// scenes and finds the hub and the reward panel (a child without the panel
// exits 6); `Step` reports a step letter in the run that is killed only.
class KillChild {
 public:
  template <class... GameChildArgs>
  KillChild(bool killedRun, int fd, const std::filesystem::path& folder, GameChildArgs&&... args)
      : game_(folder, std::forward<GameChildArgs>(args)...), killedRun_(killedRun), fd_(fd) {}

  engine::Engine& engine() { return game_.engine(); }
  game::GameProcess& process() { return *game_.process; }
  game::DataManager& data() { return game_.process->dataManager(); }

  game::GameManager* LoadScenes();
  void Step(char s) const {
    if (killedRun_) SendStep(fd_, s);
  }
  auto Stepper() const {
    return [this](char s) { Step(s); };
  }

  game::RewardManager* panel = nullptr;

  // The campaign of a test whose children run `run(folder, mode, fd)` (a
  // forked child each) in `folder`: the set-up, the killed runs and the
  // finishing run of the test's modes `Setup`, `Play` and `Finish`, killed
  // after each of `steps` in turn.
  template <class Mode, class Run, std::size_t N>
  static KillCampaign Campaign(const std::filesystem::path& folder, Run run,
                               const char (&steps)[N]) {
    KillCampaign k = CampaignOfModes(
        [folder, run](Mode mode, int* fd) {
          return ForkWithPipe([&](int writeFd) { run(folder, mode, writeFd); }, fd);
        },
        Mode::Setup, Mode::Play, Mode::Finish);
    k.steps = k.mustKill = std::string(steps, N);
    return k;
  }

 private:
  GameChild game_;
  bool killedRun_;
  int fd_;
};

// Reports 'r' when the panel shows, and taps its collect (reporting 'p') once
// the button takes a tap.
class RewardPanelPlayer {
 public:
  template <class Step>
  void Frame(game::RewardManager& panel, Step&& step) {
    if (PanelShown(panel) && !shownReported_) {
      shownReported_ = true;
      step('r');
    }
    if (CollectTakesTap(panel)) {
      TapCollect(panel);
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
