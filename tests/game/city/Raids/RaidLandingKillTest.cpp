// A process killed between a railroad landing and the raid's reward loses no
// raid and plays none twice: the landing spends the die and records the raid
// owed with its rival in one commit, so the next start either finds the die
// unspent (and nothing owed) or plays that raid, against that rival, once.
//
// A child boots the real game in virtual time on a fresh folder, throws 2 + 3
// from the start tile onto the railroad of tile 5 and plays the raid up to a
// chosen moment (the throw, the walk, the landing, the raid's entrance, the
// raid under way, its win or attack, its collect), where the parent sends
// SIGKILL. A second child starts on what was saved, plays whatever raid it
// finds to its reward and back to the board, and reports what was spent,
// played and paid: the die once, the raid once (against the rival drawn at the
// landing while it was still owed), its cash once, and the first city's
// alternation moved on once.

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
#include "game/city/Raids/RaidRewardRecord.h"
#include "game/city/Shutdown/ShutdownManager.h"
#include "game/city/Shutdown/ShutdownRewardManager.h"
#include "game/city/Shutdown/ShutdownTargetScript.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/Features/Ui/IUiBoardView.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameChild.h"
#include "tests/support/KillChildPlay.h"
#include "tests/support/RewardPanelDriver.h"
#include "tests/support/TempDir.h"

namespace citytest {
namespace {

namespace fs = std::filesystem;

constexpr int kStartDice = 50;
constexpr uint64_t kBaseMoney = 1000;

enum class Mode { Setup, Land, Settle };
enum Raid : int { kShutdown = 1, kHeist = 2 };

// What the killed child saw when its raid had begun ('e'), and what its win
// recorded ('w').
struct Entered {
  int dice = -1;
  int rival = -1;
  uint64_t won = 0;
};

// What the settling child found and played.
struct Settled {
  int diceAtStart = -1;
  int owedAtStart = 0;
  bool recordAtStart = false;  // a won raid's reward, not yet collected
  uint64_t moneyAtStart = 0;
  int raidsPlayed = 0;
  int rivalPlayed = -1;
  uint64_t won = 0;  // what the raid it played recorded
  int diceAtEnd = -1;
  uint64_t moneyAtEnd = 0;
  int alternationAtEnd = 0;
  bool backOnTheBoard = false;
};

// The total a raid's win has just recorded, 0 before the win.
uint64_t RecordedTotal(game::DataManager& data) {
  auto record = game::RaidRewardRecord(data).Load();
  return record ? record->Total() : 0;
}

const char* RivalKey(int raid) {
  return raid == kShutdown ? "ShutdownRivalIndex" : "HeistRivalIndex";
}

[[noreturn]] void RunChild(const fs::path& folder, Mode mode, int raid, char until, int fd) {
  {
    testsupport::GameChild child(folder, 23, 30);
    engine::Engine& engine = child.engine();
    auto& process = child.process;
    game::DataManager& data = process->dataManager();
    platform::PlayerPrefs& prefs = data.Prefs();
    if (mode == Mode::Setup) {
      prefs.SetInt("TotalDice", kStartDice);
      data.SetTotalMoney(kBaseMoney);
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
    settled.recordAtStart = game::RaidRewardRecord(data).Has();
    settled.moneyAtStart = data.GetTotalMoney();

    engine.scenes().LoadScene(game::RegisterGameScenes(engine, *process));
    game::GameManager* hub = game::GameManager::instance();
    auto* panel = testsupport::FindRewardPanel();
    if (hub == nullptr || panel == nullptr) _exit(6);
    auto heist = [&] { return dynamic_cast<game::HeistManager*>(hub->heistManager().Get()); };
    auto shutdown = [&] {
      return dynamic_cast<game::ShutdownManager*>(hub->shutDownManager().Get());
    };
    auto onBoard = [&] {
      return heist() == nullptr && shutdown() == nullptr && hub->canRollAgain &&
             hub->SceneNotChanging() && !testsupport::PanelShown(*panel) &&
             !testsupport::RewardsShowing(*panel);
    };

    if (mode == Mode::Land) {
      for (int i = 0; i < 3000 && !onBoard(); ++i) engine.Frame();
      if (!onBoard()) _exit(7);
      auto& dice = *dynamic_cast<game::DiceManager*>(hub->diceManager);
      dice.SetRollNumber1(2);
      dice.SetRollNumber2(3);
      // The roll button's press and release, as a tap gives them.
      auto* bar = dynamic_cast<game::BottomGameplayMenu*>(
          game::IUiBoardView::Current().bottomGameplayMenu());
      if (bar == nullptr || bar->BtnRollDice == nullptr) _exit(9);
      bar->BtnRollDice->OnPointerDown();
      engine.Frame();
      bar->BtnRollDice->OnPointerUp();
      testsupport::SendStep(fd, 't');
      // Reports `step` and, at the moment the parent kills at, waits for it.
      auto reach = [&](char step) {
        testsupport::SendStep(fd, step);
        if (step == until)
          for (;;) pause();
      };
      Entered entered;
      bool landed = false, inRaid = false, collected = false;
      int nextBox = 0;
      for (int f = 0; f < 20000; ++f) {
        engine.Frame();
        if (!landed && prefs.GetInt("RaidOwed", 0) != 0) {
          landed = true;
          reach('l');
        }
        game::HeistManager* h = heist();
        game::ShutdownManager* s = shutdown();
        if (!inRaid && ((h && h->EntranceDone()) || (s && s->TargetsShown()))) {
          inRaid = true;
          entered.dice = data.GetTotalDice();
          entered.rival = prefs.GetInt(RivalKey(raid), -1);
          testsupport::SendStep(fd, 'e');
          testsupport::SendReport(fd, entered);
          if (until == 'e')
            for (;;) pause();
        }
        if (!inRaid) continue;
        if (h && !h->won) {
          h->ClickOnBtn(nextBox++);
          if (h->won) {
            entered.won = RecordedTotal(data);
            testsupport::SendReport(fd, entered);
            reach('w');
          } else if (nextBox == 1) {
            reach('h');
          }
          continue;
        }
        if (s && s->TargetsShown()) {
          s->createdTargets.at(0)->Onclick();
          entered.won = RecordedTotal(data);
          testsupport::SendReport(fd, entered);
          reach('w');
          continue;
        }
        engine::ui::Button* collect = h   ? h->rewardManager->collectBtn
                                      : s ? s->shutdownRewardManager->collectButton
                                          : nullptr;
        const bool shown =
            h ? h->rewardManager->IsShown() : s && s->shutdownRewardManager->IsShown();
        if (!collected && collect && shown && collect->interactable()) {
          collected = true;
          collect->onClick.Invoke();
          reach('k');
        }
      }
      _exit(8);  // the moment never came
    }

    // Settle: the start finishes a cut-off walk or plays the raid owed; every
    // raid met is played to its reward and back to the board.
    testsupport::RewardPanelPlayer panelPlayer;
    bool inRaid = false;
    int nextBox = 0;
    int idleFrames = 0;
    for (int frame = 0; frame < 20000 && idleFrames < 300; ++frame) {
      engine.Frame();
      panelPlayer.Frame(*panel, [](char) {});
      if (testsupport::PanelShown(*panel)) continue;
      if (game::HeistManager* h = heist()) {
        if (!inRaid && h->EntranceDone()) {
          inRaid = true;
          ++settled.raidsPlayed;
          settled.rivalPlayed = prefs.GetInt(RivalKey(kHeist), -1);
        }
        if (!inRaid) continue;
        if (!h->won) {
          h->ClickOnBtn(nextBox++);
          if (h->won) settled.won = RecordedTotal(data);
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
          settled.won = RecordedTotal(data);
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
    settled.moneyAtEnd = data.GetTotalMoney();
    settled.alternationAtEnd = data.GetShutdownAndHeistForced();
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

pid_t StartChild(const fs::path& folder, Mode mode, int raid, char until, int* fd) {
  return testsupport::ForkWithPipe([&](int w) { RunChild(folder, mode, raid, until, w); }, fd);
}

bool RunToEnd(const fs::path& folder, Mode mode, int raid, Settled* settled = nullptr) {
  int fd = -1, status = 0;
  const pid_t pid = StartChild(folder, mode, raid, 0, &fd);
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
  // The step the kill follows: 't' the throw, 'l' the landing (the raid owed),
  // 'e' the raid's entrance, 'h' the raid under way (a heist's first box), 'w'
  // the win or the attack (its reward recorded), 'k' the collect.
  char after;
  int delayMicros;  // more time after that step
};

TEST(RaidLandingKillTest, AKillFromTheThrowToTheCollectSpendsTheDieAndPaysTheRaidOnce) {
  const KillCase cases[] = {
      {"heist, at the throw", kHeist, 't', 0},
      {"heist, during the walk", kHeist, 't', 3000},
      {"heist, late in the walk", kHeist, 't', 40000},
      {"heist, at the landing", kHeist, 'l', 0},
      {"heist, at its entrance", kHeist, 'e', 0},
      {"heist, during it", kHeist, 'h', 0},
      {"heist, after the win", kHeist, 'w', 0},
      {"heist, after the collect", kHeist, 'k', 0},
      {"shutdown, during the walk", kShutdown, 't', 3000},
      {"shutdown, at the landing", kShutdown, 'l', 0},
      {"shutdown, at its entrance", kShutdown, 'e', 0},
      {"shutdown, after the attack", kShutdown, 'w', 0},
      {"shutdown, after the collect", kShutdown, 'k', 0},
  };
  const std::string order = "tlehwk";
  for (const KillCase& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir("raid-landing-kill");
    ASSERT_TRUE(RunToEnd(dir.path(), Mode::Setup, c.raid));

    int fd = -1, status = 0;
    const pid_t pid = StartChild(dir.path(), Mode::Land, c.raid, c.after, &fd);
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};
    Entered entered;
    // The steps come in their order; the shutdown has no 'h'.
    for (char want : order.substr(0, order.find(c.after) + 1)) {
      if (want == 'h' && c.raid == kShutdown) continue;
      // The win's report comes before its step, the entrance's after it.
      if (want == 'w') {
        ASSERT_TRUE(testsupport::ReadReport(fd, &entered, 60000));
      }
      char step = 0;
      ASSERT_TRUE(testsupport::ReadStep(fd, &step, 60000)) << "no step " << want;
      ASSERT_EQ(step, want);
      if (want == 'e') {
        ASSERT_TRUE(testsupport::ReadReport(fd, &entered, 10000));
      }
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
    const bool wonBefore = c.after == 'w' || c.after == 'k';
    const bool owedBefore = c.after == 'e' || c.after == 'h';
    EXPECT_TRUE(s.backOnTheBoard);
    EXPECT_EQ(s.diceAtEnd, s.diceAtStart) << "the restart spends no die";
    EXPECT_TRUE(spent == 0 || spent == 1) << spent;
    if (wonBefore || owedBefore) {
      EXPECT_EQ(spent, 1) << "the landing's die stays spent";
    }
    if (owedBefore) {
      EXPECT_EQ(s.owedAtStart, c.raid) << "the raid was recorded owed at the landing";
      EXPECT_EQ(s.rivalPlayed, entered.rival) << "against the rival drawn at the landing";
    }
    if (wonBefore) {
      EXPECT_EQ(s.owedAtStart, 0) << "the win ends what the landing owed";
      EXPECT_EQ(s.recordAtStart, c.after == 'w') << "the reward is kept until its collect";
      EXPECT_GT(entered.won, 0u);
    }
    EXPECT_EQ(s.raidsPlayed, wonBefore ? 0 : spent)
        << "each die spent on the landing plays its raid once";
    const uint64_t paid = wonBefore ? entered.won : s.won;
    EXPECT_EQ(s.moneyAtEnd, kBaseMoney + paid) << "the raid's cash, once";
    // The first city's alternation moves on once the raid is collected.
    const int next = c.raid == kHeist ? kShutdown : kHeist;
    EXPECT_EQ(s.alternationAtEnd, spent == 1 ? next : c.raid);
  }
}

}  // namespace
}  // namespace citytest
