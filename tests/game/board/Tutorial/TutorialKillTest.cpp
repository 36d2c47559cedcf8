// A process killed at any step of the intro: the next start finds the intro
// started and not completed, wipes the local game but the account and the
// day counters, and runs the intro again from its first step; killed after
// the intro's end, the next start puts the pawn on the shutdown's tile
// instead. A child plays the intro to a step and is sent SIGKILL; the parent
// starts the game again on the same folder.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "game/board/Tutorial/TutorialManager.h"
#include "game/core/Data/TutorialInfo.h"
#include "tests/game/board/BoardWorld.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace boardtest {
namespace {

namespace fs = std::filesystem;
using game::config::TutorialType;

constexpr int kIntroSteps = 13;
constexpr int kEnterDay = 4;

WorldOptions FreshInstall() {
  WorldOptions options;
  options.tutorialsSeen = false;
  options.saveIntervalSeconds = 1;
  return options;
}

// The child: a fresh install that plays the intro to `step` (13: its end),
// saves as the save cycle would, reports and waits to be killed.
[[noreturn]] void RunChild(const fs::path& folder, int step, int readyFd) {
  {
    WorldOptions options = FreshInstall();
    options.savedState = [](platform::PlayerPrefs& prefs) {
      prefs.SetInt("EnterDay", kEnterDay);
      prefs.SetString("TotalMoney", "777777");
    };
    BoardWorld w(folder, options);
    game::TutorialManager& t = *w.parts().tutorialManager;
    w.engine().RunFor(0.1);
    for (int i = 0; i < step; ++i) {
      t.NextStep();
      w.engine().RunFor(0.05);
    }
    w.data().SavePlayerState(true);
    testsupport::SendStep(readyFd, t.IsActive() ? char('a' + t.Step) : 'z');
    for (;;) pause();
  }
}

TEST(TutorialKillTest, AKillAtEachIntroStepStartsTheIntroOverAndAfterItsEndGoesOnToTheRaid) {
  for (int step = 0; step <= kIntroSteps; ++step) {
    SCOPED_TRACE("killed at intro step " + std::to_string(step));
    testsupport::TempDir dir("tutorial-kill");
    int fd = -1;
    const pid_t pid =
        testsupport::ForkWithPipe([&](int writeFd) { RunChild(dir.path(), step, writeFd); }, &fd);
    ASSERT_GT(pid, 0);
    char c = 0;
    const bool reached = testsupport::ReadStep(fd, &c, 60000);
    close(fd);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(reached) << "the child did not reach its step";
    EXPECT_EQ(c, step < kIntroSteps ? char('a' + step) : 'z');

    BoardWorld w(dir.path(), FreshInstall());
    w.engine().RunFor(0.1);
    game::TutorialManager& t = *w.parts().tutorialManager;
    EXPECT_EQ(w.prefs().GetInt("EnterDay", 0), kEnterDay) << "the day counter is kept";
    if (step < kIntroSteps) {
      EXPECT_EQ(w.data().GetTotalMoney(), 2500u) << "the game starts over";
      EXPECT_EQ(w.data().GetSeeIntroTutorial(), 0);
      ASSERT_TRUE(t.IsActive());
      EXPECT_EQ(t.ActiveType(), TutorialType::Intro);
      EXPECT_EQ(t.Step, 0) << "from the intro's first step";
    } else {
      EXPECT_EQ(w.data().GetTotalMoney(), 777777u) << "a finished intro wipes nothing";
      EXPECT_EQ(w.data().GetSeeIntroTutorial(), 1);
      EXPECT_EQ(w.data().GetCharacterTileIndex(), 15) << "back on the shutdown's tile";
      EXPECT_FALSE(t.IsActive() && t.ActiveType() == TutorialType::Intro);
    }
  }
}

}  // namespace
}  // namespace boardtest
