// A process killed between a railroad landing and the raid's reward loses no
// raid and plays none twice: the landing spends the die and records the raid
// owed with its rival in one commit, so the next start either finds the die
// unspent (and nothing owed) or plays that raid, against that rival, once.
//
// A child boots the real game in virtual time on a fresh folder, throws 2 + 3
// from the start tile onto the railroad of tile 5 and waits in the raid
// without playing it; the parent sends SIGKILL at a chosen moment from the
// throw to the raid's entrance. A second child starts on what was saved,
// plays whatever raid it finds to its reward and back to the board, and
// reports what was spent and what was played.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/app/Engine.h"
#include "engine/ui/Button.h"
#include "game/board/Board/DiceManager.h"
#include "game/board/UI/BottomGameplayMenu.h"
#include "game/board/UI/RollButton.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameProcess.h"
#include "game/city/Heist/HeistManager.h"
#include "game/city/Heist/HeistRewardManager.h"
#include "game/city/Shutdown/ShutdownManager.h"
#include "game/city/Shutdown/ShutdownRewardManager.h"
#include "game/city/Shutdown/ShutdownTargetScript.h"
#include "game/core/Features/Ui/ISceneController.h"
#include "game/core/Features/Ui/IUiManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/rewards/RewardPanel/RewardManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameChild.h"
#include "tests/support/TempDir.h"

namespace citytest {
namespace {

namespace fs = std::filesystem;

constexpr int kStartDice = 50;

enum class Mode { Setup, Land, Settle };
enum Raid : int { kShutdown = 1, kHeist = 2 };

// What the killed child saw when its raid had begun.
struct Entered {
  int dice = -1;
  int rival = -1;
};

// What the settling child found and played.
struct Settled {
  int diceAtStart = -1;
  int owedAtStart = 0;
  int raidsPlayed = 0;
  int rivalPlayed = -1;
  int diceAtEnd = -1;
  bool backOnTheBoard = false;
};

const char* RivalKey(int raid) {
  return raid == kShutdown ? "ShutdownRivalIndex" : "HeistRivalIndex";
}

[[noreturn]] void RunChild(const fs::path& folder, Mode mode, int raid, int fd) {
  {
    testsupport::GameChild child(folder, 23, 30);
    engine::Engine& engine = child.engine();
    auto& process = child.process;
    game::DataManager& data = process->dataManager();
    platform::PlayerPrefs& prefs = data.Prefs();
    if (mode == Mode::Setup) {
      prefs.SetInt("TotalDice", kStartDice);
      prefs.SetInt("CharacterTileIndex", 0);
      prefs.SetInt(game::DiceManager::kCustomDiceTestKey, 1);
      prefs.SetInt("SeeHeistTutorial", 1);
      prefs.SetInt("SeeShutdownTutorial", 1);
      // The first city alternates its raids: 2 makes the next one a heist.
      prefs.SetInt("ShutdownAndHeistForced", raid == kHeist ? 2 : 1);
      data.CommitPlayerState();
      _exit(0);
    }
    Settled settled;
    settled.diceAtStart = data.GetTotalDice();
    settled.owedAtStart = prefs.GetInt("RaidOwed", 0);

    engine.scenes().LoadScene(game::RegisterGameScenes(engine, *process));
    game::GameManager* hub = game::GameManager::instance();
    auto* panel = dynamic_cast<game::RewardManager*>(game::IUiManager::Current().rewardManager());
    if (hub == nullptr || panel == nullptr) _exit(6);
    auto heist = [&] { return dynamic_cast<game::HeistManager*>(hub->heistManager.Get()); };
    auto shutdown = [&] {
      return dynamic_cast<game::ShutdownManager*>(hub->shutDownManager.Get());
    };
    auto onBoard = [&] {
      return heist() == nullptr && shutdown() == nullptr && hub->canRollAgain &&
             hub->sceneController->canTransit() && !panel->IsShown() && !panel->IsShowingRewards();
    };

    if (mode == Mode::Land) {
      for (int i = 0; i < 3000 && !onBoard(); ++i) engine.Frame();
      if (!onBoard()) _exit(7);
      auto& dice = *dynamic_cast<game::DiceManager*>(hub->diceManager);
      dice.SetRollNumber1(2);
      dice.SetRollNumber2(3);
      // The roll button's press and release, as a tap gives them.
      auto* bar =
          dynamic_cast<game::BottomGameplayMenu*>(game::IUiManager::Current().bottomGameplayMenu());
      if (bar == nullptr || bar->BtnRollDice == nullptr) _exit(9);
      bar->BtnRollDice->OnPointerDown();
      engine.Frame();
      bar->BtnRollDice->OnPointerUp();
      testsupport::SendStep(fd, 't');
      bool entered = false;
      for (int f = 0; f < 20000; ++f) {
        engine.Frame();
        if (getenv("RAID_DEBUG") && f % 100 == 0)
          fprintf(stderr, "DBG land %d tile %d dice %d owed %d heist %p shutdown %p roll %d\n", f,
                  data.GetCharacterTileIndex(), data.GetTotalDice(), prefs.GetInt("RaidOwed", 0),
                  (void*)heist(), (void*)shutdown(), int(hub->canRollAgain));
        const bool inRaid =
            (heist() && heist()->EntranceDone()) || (shutdown() && shutdown()->TargetsShown());
        if (inRaid && !entered) {
          entered = true;
          testsupport::SendStep(fd, 'e');
          testsupport::SendReport(fd,
                                  Entered{data.GetTotalDice(), prefs.GetInt(RivalKey(raid), -1)});
          // Waits in the raid, unplayed, for the kill.
          for (;;) pause();
        }
      }
      _exit(8);  // the raid never began
    }

    // Settle: the start finishes a cut-off walk or plays the raid owed; every
    // raid met is played to its reward and back to the board.
    bool inRaid = false;
    int nextBox = 0;
    int idleFrames = 0;
    for (int frame = 0; frame < 20000 && idleFrames < 300; ++frame) {
      engine.Frame();
      if (getenv("RAID_DEBUG") && frame % 200 == 0)
        fprintf(stderr, "DBG settle %d tile %d dice %d owed %d heist %p shutdown %p roll %d transit %d panel %d\n", frame,
                data.GetCharacterTileIndex(), data.GetTotalDice(), prefs.GetInt("RaidOwed", 0),
                (void*)heist(), (void*)shutdown(), int(hub->canRollAgain), int(hub->sceneController->canTransit()), int(panel->IsShown()));
      if (panel->IsShown()) {
        if (!panel->showCoroutine.IsRunning() && !panel->claimCoroutine.IsRunning() &&
            panel->collectBtn->interactable())
          panel->ButtonClick();
        continue;
      }
      if (game::HeistManager* h = heist()) {
        if (!inRaid && h->EntranceDone()) {
          inRaid = true;
          ++settled.raidsPlayed;
          settled.rivalPlayed = prefs.GetInt(RivalKey(kHeist), -1);
        }
        if (!inRaid) continue;
        if (!h->won) {
          h->ClickOnBtn(nextBox++);
        } else if (h->rewardManager->IsShown() && h->rewardManager->collectBtn->interactable()) {
          h->rewardManager->collectBtn->onClick.Invoke();
        }
        continue;
      }
      if (game::ShutdownManager* s = shutdown()) {
        if (!inRaid && s->TargetsShown()) {
          inRaid = true;
          ++settled.raidsPlayed;
          settled.rivalPlayed = prefs.GetInt(RivalKey(kShutdown), -1);
          s->createdTargets.at(0)->Onclick();
        }
        game::ShutdownRewardManager* reward = s->shutdownRewardManager;
        if (inRaid && reward->IsShown() && reward->collectButton->interactable())
          reward->collectButton->onClick.Invoke();
        continue;
      }
      inRaid = false;
      nextBox = 0;
      idleFrames = onBoard() ? idleFrames + 1 : 0;
    }
    settled.backOnTheBoard = onBoard();
    settled.diceAtEnd = data.GetTotalDice();
    data.CommitPlayerState();
    testsupport::SendReport(fd, settled);
  }
  _exit(0);
}

// Kills and reaps a child the test leaves early (a failed check).
struct Reaper {
  pid_t pid = -1;
  ~Reaper() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
};

pid_t StartChild(const fs::path& folder, Mode mode, int raid, int* fd) {
  return testsupport::ForkWithPipe([&](int w) { RunChild(folder, mode, raid, w); }, fd);
}

bool RunToEnd(const fs::path& folder, Mode mode, int raid, Settled* settled = nullptr) {
  int fd = -1, status = 0;
  const pid_t pid = StartChild(folder, mode, raid, &fd);
  if (pid <= 0) return false;
  Reaper reaper{pid};
  const bool read = settled == nullptr || testsupport::ReadReport(fd, settled, 120000);
  close(fd);
  if (!read) return false;  // the reaper ends the child
  const bool waited = waitpid(pid, &status, 0) == pid;
  reaper.pid = -1;
  return waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct KillCase {
  const char* name;
  int raid;
  char after;       // 't': the throw, 'e': the raid's entrance
  int delayMicros;  // more time after that report
};

TEST(RaidLandingKillTest, AKillFromTheThrowToTheRaidLosesNoRaidAndPlaysNoneTwice) {
  const KillCase cases[] = {
      {"heist, at the throw", kHeist, 't', 0},
      {"heist, during the walk", kHeist, 't', 3000},
      {"heist, late in the walk", kHeist, 't', 40000},
      {"heist, in the raid", kHeist, 'e', 0},
      {"shutdown, during the walk", kShutdown, 't', 3000},
      {"shutdown, in the raid", kShutdown, 'e', 0},
  };
  for (const KillCase& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir("raid-landing-kill");
    ASSERT_TRUE(RunToEnd(dir.path(), Mode::Setup, c.raid));

    int fd = -1, status = 0;
    const pid_t pid = StartChild(dir.path(), Mode::Land, c.raid, &fd);
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};
    char step = 0;
    Entered entered;
    ASSERT_TRUE(testsupport::ReadStep(fd, &step, 60000) && step == 't');
    if (c.after == 'e') {
      ASSERT_TRUE(testsupport::ReadStep(fd, &step, 60000) && step == 'e');
      ASSERT_TRUE(testsupport::ReadReport(fd, &entered, 10000));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(c.delayMicros));
    kill(pid, SIGKILL);
    reaper.pid = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(fd);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;

    Settled s;
    ASSERT_TRUE(RunToEnd(dir.path(), Mode::Settle, c.raid, &s));
    const int spent = kStartDice - s.diceAtEnd;
    EXPECT_TRUE(s.backOnTheBoard);
    EXPECT_TRUE(spent == 0 || spent == 1) << spent;
    EXPECT_EQ(s.raidsPlayed, spent) << "each die spent on the landing plays its raid once";
    if (c.after == 'e') {
      EXPECT_EQ(s.diceAtStart, entered.dice) << "the landing's die stays spent";
      EXPECT_EQ(s.owedAtStart, c.raid) << "the raid was recorded owed at the landing";
      EXPECT_EQ(s.rivalPlayed, entered.rival) << "against the rival drawn at the landing";
      EXPECT_EQ(s.raidsPlayed, 1);
    }
  }
}

}  // namespace
}  // namespace citytest
