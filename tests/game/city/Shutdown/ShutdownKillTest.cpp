// A shutdown's reward is paid exactly once, whatever moment the process is
// killed at between the attack and the way back to the board. A child boots
// the real game in virtual time, plays a shutdown (attack, reward panel,
// collect, back on the board) and reports each step; the parent kills it
// after a chosen step (and a random moment more). A last child starts the
// game on what was saved: the reward is in the cash, still saved for the
// start to hand over, or pending in the reward panel, and only once.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameProcess.h"
#include "game/city/Raids/RaidRewardRecord.h"
#include "game/city/Shutdown/ShutdownManager.h"
#include "game/city/Shutdown/ShutdownRewardManager.h"
#include "game/city/Shutdown/ShutdownTargetScript.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/Features/Ui/ISceneController.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/config/ShippedConfig.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameChild.h"
#include "tests/support/TempDir.h"

namespace shutdowntest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBaseMoney = "KillTestBaseMoney";

// What the saved state holds of the reward.
struct Counts {
  long long moneyGained = 0;
  long long recorded = 0;  // the raid's saved reward
  long long pending = 0;   // cash pending in the reward panel
};

// The steps, in the order of one shutdown.
constexpr char kSteps[] = {'a', 'r', 'k', 'b'};
const char* StepName(char step) {
  switch (step) {
    case 'a':
      return "target tapped";
    case 'r':
      return "reward panel shown";
    case 'k':
      return "collect tapped";
    default:
      return "back on the board";
  }
}

enum class Mode { Setup, Play, Check };

Counts Measure(game::DataManager& data) {
  Counts c;
  c.moneyGained = static_cast<long long>(data.GetTotalMoney()) -
                  std::stoll(data.Prefs().GetString(kBaseMoney, "0"));
  if (auto reward = game::RaidRewardRecord(data).Load()) c.recorded = (long long)reward->Total();
  for (const auto& set : data.GetPendingRewards().Sets)
    for (const auto& item : set.Items)
      if (item.ItemType == "Money") c.pending += (long long)item.CashAmount;
  return c;
}

[[noreturn]] void RunChild(const fs::path& folder, Mode mode, int fd) {
  {
    testsupport::GameChild child(folder, 7);
    engine::Engine& engine = child.engine();
    auto& process = child.process;
    game::DataManager& data = process->dataManager();
    if (mode == Mode::Setup) {
      data.Prefs().SetString(kBaseMoney, std::to_string(data.GetTotalMoney()));
      data.Prefs().SetInt("SeeShutdownTutorial", 1);
      data.Prefs().SetInt("GameMultiplier", 2);
      data.Prefs().SetInt("TotalDice", 200);
      data.CommitPlayerState();
      _exit(0);
    }
    const Counts atStart = Measure(data);
    testsupport::SendReport(fd, atStart);
    engine.scenes().LoadScene(game::RegisterGameScenes(engine, *process));
    game::GameManager* hub = game::GameManager::instance();
    if (hub == nullptr) _exit(6);
    auto frames = [&](int count, const std::function<bool()>& until) {
      for (int i = 0; i < count; ++i) {
        if (until && until()) return true;
        engine.Frame();
      }
      return !until || until();
    };
    if (mode == Mode::Check) {
      frames(600, {});
      const Counts atEnd = Measure(data);
      testsupport::SendReport(fd, atEnd);
      _exit(0);
    }
    if (!frames(2000, [&] { return hub->SceneNotChanging() && hub->canRollAgain; })) _exit(7);
    hub->sceneController->LoadSceneShutdown(nullptr, nullptr);
    auto shutdown = [&] {
      return dynamic_cast<game::ShutdownManager*>(hub->shutDownManager().Get());
    };
    if (!frames(2000, [&] { return shutdown() && shutdown()->TargetsShown(); })) _exit(8);
    auto step = [&](char s) { testsupport::SendStep(fd, s); };
    shutdown()->createdTargets.at(0)->Onclick();
    step('a');
    game::ShutdownRewardManager* panel = shutdown()->shutdownRewardManager;
    if (!frames(2000, [&] { return panel->IsShown() && panel->collectButton->interactable(); }))
      _exit(9);
    step('r');
    panel->collectButton->onClick.Invoke();
    step('k');
    if (!frames(2000, [&] { return shutdown() == nullptr && hub->canRollAgain; })) _exit(10);
    step('b');
    for (;;) engine.Frame();
  }
}

pid_t StartChild(const fs::path& folder, Mode mode, int* fd) {
  return testsupport::ForkWithPipe([&](int writeFd) { RunChild(folder, mode, writeFd); }, fd);
}

bool RunToEnd(const fs::path& folder, Mode mode, Counts* atStart, Counts* atEnd) {
  int fd = -1, status = 0;
  const pid_t pid = StartChild(folder, mode, &fd);
  if (pid <= 0) return false;
  bool ok = atStart == nullptr || testsupport::ReadReport(fd, atStart, 60000);
  ok = ok && (atEnd == nullptr || testsupport::ReadReport(fd, atEnd, 60000));
  ok = waitpid(pid, &status, 0) == pid && ok;
  close(fd);
  return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(ShutdownKillTest, AKillBetweenTheAttackAndTheBoardPaysTheRewardOnceAtTheNextStart) {
  std::mt19937 random(2027);
  for (int round = 0; round < 8; ++round) {
    const char target = kSteps[round % std::size(kSteps)];
    SCOPED_TRACE("round " + std::to_string(round) + ", kill after: " + StepName(target));
    testsupport::TempDir dir("shutdown-kill");
    ASSERT_TRUE(RunToEnd(dir.path(), Mode::Setup, nullptr, nullptr));

    int fd = -1, status = 0;
    const pid_t pid = StartChild(dir.path(), Mode::Play, &fd);
    ASSERT_GT(pid, 0);
    Counts fresh;
    ASSERT_TRUE(testsupport::ReadReport(fd, &fresh, 60000));
    EXPECT_EQ(fresh.moneyGained, 0);
    char c = 0;
    bool reached = false;
    while (!reached && testsupport::ReadStep(fd, &c, 60000)) reached = c == target;
    ASSERT_TRUE(reached) << "the child stopped before the step";
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
    kill(pid, SIGKILL);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(fd);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;

    Counts atStart, atEnd;
    ASSERT_TRUE(RunToEnd(dir.path(), Mode::Check, &atStart, &atEnd));
    // The attack saved the reward: it is somewhere, once.
    const long long total = atStart.moneyGained + atStart.recorded + atStart.pending;
    // The first city's full or blocked reward, times the multiplier 2.
    const auto& city = configtest::ShippedAssets().shutdownDataSO.cityShutdownDatas[0];
    EXPECT_TRUE(total == 2LL * city.shutdownReward || total == 2LL * city.blockedShutdownReward)
        << "the reward was lost or paid twice: " << total;
    EXPECT_EQ(atStart.pending, 0) << "nothing else is pending";
    EXPECT_EQ(atEnd.recorded, 0) << "the start hands a saved reward over";
    EXPECT_EQ(atEnd.moneyGained + atEnd.pending, total) << "paid once";
  }
}

}  // namespace
}  // namespace shutdowntest
