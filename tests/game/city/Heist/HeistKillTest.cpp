// A heist's win is paid exactly once, whatever moment after it the process is
// killed at: between the win and the collect the reward stays recorded and
// the next start pays it through the reward panel; after the collect it is in
// the cash. A child process boots the real game in virtual time, plays heist
// after heist (collecting every reward panel it meets) and reports each win
// with its amount and each collect; the parent kills it with SIGKILL after a
// chosen report (and a random moment more).
//
// Each child first reports the saved state as the next start sees it: the
// cash plus what is still owed (the raid record, or the panel's saved set)
// must be the starting cash plus every reported win.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameProcess.h"
#include "game/city/Heist/HeistManager.h"
#include "game/city/Heist/HeistRewardManager.h"
#include "game/city/Raids/RaidRewardRecord.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/Features/Ui/ISceneController.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameChild.h"
#include "tests/support/RewardPanelDriver.h"
#include "tests/support/TempDir.h"

namespace citytest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBaseMoney = "KillTestBaseMoney";

struct Owed {
  long long money = 0;    // in the cash
  long long pending = 0;  // recorded or in the panel's saved sets
  long long base = 0;
};

enum class Mode { Setup, Play, Finish };

Owed Measure(game::DataManager& data) {
  Owed o;
  o.money = (long long)data.GetTotalMoney();
  o.base = std::stoll(data.Prefs().GetString(kBaseMoney, "0"));
  if (auto record = game::RaidRewardRecord(data).Load()) o.pending += (long long)record->Total();
  for (const auto& set : data.GetPendingRewards().Sets)
    for (const auto& item : set.Items)
      if (item.ItemType == "Money") o.pending += (long long)item.CashAmount;
  return o;
}

[[noreturn]] void RunChild(const fs::path& folder, Mode mode, int fd) {
  {
    testsupport::GameChild child(folder, 11, 20);
    engine::Engine& engine = child.engine();
    auto& process = child.process;
    game::DataManager& data = process->dataManager();
    if (mode == Mode::Setup) {
      data.SetTotalMoney(1000);
      data.Prefs().SetString(kBaseMoney, "1000");
      data.Prefs().SetInt("SeeHeistTutorial", 1);
      data.CommitPlayerState();
      _exit(0);
    }
    const Owed atStart = Measure(data);
    testsupport::SendReport(fd, atStart);

    engine.scenes().LoadScene(game::RegisterGameScenes(engine, *process));
    game::GameManager* hub = game::GameManager::instance();
    auto* panel = testsupport::FindRewardPanel();
    if (hub == nullptr || panel == nullptr) _exit(6);
    bool winReported = false;
    int nextBox = 0;
    for (long long frame = 0;; ++frame) {
      engine.Frame();
      if (testsupport::PanelShown(*panel)) {
        if (!testsupport::ShowPlaying(*panel) && !testsupport::ClaimPlaying(*panel) &&
            testsupport::CollectInteractable(*panel))
          testsupport::TapCollect(*panel);
        continue;
      }
      const bool owing =
          testsupport::RewardsShowing(*panel) || !data.GetPendingRewards().Sets.empty();
      auto* heist = dynamic_cast<game::HeistManager*>(hub->heistManager().Get());
      if (heist == nullptr) {
        winReported = false;
        nextBox = 0;
        if (owing || !hub->canRollAgain || !hub->SceneNotChanging()) continue;
        if (mode == Mode::Finish) {
          if (game::RaidRewardRecord(data).Has()) continue;
          const Owed atEnd = Measure(data);
          testsupport::SendReport(fd, atEnd);
          _exit(0);
        }
        hub->canRollAgain = false;  // the railroad landing holds the gate
        hub->sceneController->LoadSceneHeist({}, {});
        continue;
      }
      if (!heist->EntranceDone()) continue;
      if (!heist->won) {
        heist->ClickOnBtn(nextBox++);
        continue;
      }
      if (!winReported) {
        winReported = true;
        const long long won =
            (long long)(heist->AmountOf(heist->wonType) * uint64_t(heist->multiPlierNumber));
        const char step = 'w';
        testsupport::SendStep(fd, step);
        testsupport::SendReport(fd, won);
      }
      game::HeistRewardManager& reward = *heist->rewardManager;
      if (reward.IsShown() && reward.collectBtn->interactable()) {
        reward.collectBtn->onClick.Invoke();
        const char step = 'k';
        testsupport::SendStep(fd, step);
      }
    }
  }
}

pid_t StartChild(const fs::path& folder, Mode mode, int* fd) {
  return testsupport::ForkWithPipe([&](int writeFd) { RunChild(folder, mode, writeFd); }, fd);
}

TEST(HeistKillTest, AKillBetweenTheWinAndTheCollectOrAfterItPaysTheHeistOnce) {
  testsupport::TempDir dir("heist-kill");
  int fd = -1, status = 0;
  pid_t setup = StartChild(dir.path(), Mode::Setup, &fd);
  ASSERT_GT(setup, 0);
  ASSERT_EQ(waitpid(setup, &status, 0), setup);
  close(fd);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  std::mt19937 random(2029);
  long long won = 0;
  int startsOwing = 0;
  const char targets[] = {'w', 'w', 'k', 'w', 'k', 'w'};
  for (std::size_t round = 0; round < std::size(targets); ++round) {
    const char target = targets[round];
    SCOPED_TRACE("round " + std::to_string(round) + ", kill after " +
                 (target == 'w' ? "the win" : "the collect"));
    pid_t pid = StartChild(dir.path(), Mode::Play, &fd);
    ASSERT_GT(pid, 0);
    Owed atStart;
    ASSERT_TRUE(testsupport::ReadReport(fd, &atStart, 60000));
    EXPECT_EQ(atStart.money + atStart.pending, atStart.base + won)
        << "cash " << atStart.money << ", owed " << atStart.pending;
    if (atStart.pending > 0) ++startsOwing;
    // A heist or two, then the kill right after the chosen report.
    const int heists = 1 + int(random() % 2);
    int seen = 0;
    char c = 0;
    while (seen < heists && testsupport::ReadStep(fd, &c, 60000)) {
      if (c == 'w') {
        long long amount = 0;
        ASSERT_TRUE(testsupport::ReadReport(fd, &amount, 60000));
        won += amount;
      }
      if (c == target) ++seen;
    }
    ASSERT_EQ(seen, heists) << "the child stopped reporting";
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 2000));
    kill(pid, SIGKILL);
    // A win reported in the last moment still counts.
    while (testsupport::ReadStep(fd, &c, 2000)) {
      if (c != 'w') continue;
      long long amount = 0;
      if (testsupport::ReadReport(fd, &amount, 2000)) won += amount;
    }
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(fd);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
  }

  pid_t last = StartChild(dir.path(), Mode::Finish, &fd);
  ASSERT_GT(last, 0);
  Owed atStart, atEnd;
  ASSERT_TRUE(testsupport::ReadReport(fd, &atStart, 60000));
  EXPECT_EQ(atStart.money + atStart.pending, atStart.base + won);
  ASSERT_TRUE(testsupport::ReadReport(fd, &atEnd, 120000)) << "what was owed was not paid";
  ASSERT_EQ(waitpid(last, &status, 0), last);
  close(fd);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(atEnd.pending, 0);
  EXPECT_EQ(atEnd.money, atEnd.base + won) << "every heist won is paid once";
  EXPECT_GT(won, 0);
  if (atStart.pending > 0) ++startsOwing;
  EXPECT_GT(startsOwing, 0) << "no kill fell between a win and its collect";
}

}  // namespace
}  // namespace citytest
