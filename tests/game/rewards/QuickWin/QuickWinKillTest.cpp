// A quick-win claim pays its task's reward, its tokens and the milestone they
// reach exactly once, whatever moment the process is killed at. Each child is
// the next day: it boots the real game in virtual time, completes the day's
// tasks, claims each and collects the reward panels, reporting each step; the
// parent kills it at a chosen step (and a random moment after it).
//
// The child plays a cycle of its own: one day a week (so every day starts an
// empty bar), three one-roll tasks of 10 dice and 10 tokens each, milestones
// of 100 dice at 10, 20 and 30 tokens. Right before each claim it counts the
// claim in a key of its own, saved with the claim's commit; every start must
// find the dice paid plus those still pending equal to what the counted
// claims owe.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <iterator>
#include <string>

#include "engine/app/Engine.h"
#include "engine/ui/Button.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameProcess.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/Data/QuickWinJsonData.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/QuickWinDataSO.h"
#include "game/rewards/QuickWin/QuickWinController.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameChild.h"
#include "tests/support/KillChildPlay.h"
#include "tests/support/RewardPanelDriver.h"
#include "tests/support/TempDir.h"

namespace quickwintest {
namespace {

namespace fs = std::filesystem;

constexpr int kBaseDice = 1000;  // above the capacity: no free dice come back
constexpr int kTaskDice = 10;
constexpr int kMilestoneDice = 100;
constexpr const char* kDayKey = "KillTestDay";
constexpr const char* kClaimsKey = "KillTestClaims";
constexpr const char* kTokenClaimsKey = "KillTestTokenClaims";

struct Counts {
  int claims = 0, tokenClaims = 0;
  int diceGained = 0, pendingDice = 0;
};

constexpr char kSteps[] = {'g', 'c', 'r', 'p', 'b'};
const char* StepName(char step) {
  switch (step) {
    case 'g':
      return "task completed";
    case 'c':
      return "claim tapped";
    case 'r':
      return "reward panel shown";
    case 'p':
      return "collect tapped";
    default:
      return "the day done";
  }
}

enum class Mode { Setup, Play, Finish };

game::config::QuickWinDataSO Cycle() {
  using Data = game::config::QuickWinDataSO;
  Data data;
  Data::QuickWinDay day;
  for (int i = 0; i < 3; ++i) {
    Data::QuickWinDailyTask task;
    task.taskType = game::config::TaskType::Roll;
    task.amountNeeded = 1;
    task.reward = game::config::Reward(game::config::DiceReward{kTaskDice});
    day.dailyTasks.push_back(task);
  }
  data.days.push_back(day);
  Data::QuickWinWeek week;
  for (int points : {10, 20, 30})
    week.weekItems.push_back(
        {game::config::Reward(game::config::DiceReward{kMilestoneDice}), points});
  data.weeks.push_back(week);
  for (int type = 0; type < 10; ++type)
    data.taskThemes.push_back({"", game::config::TaskType(type), "", "{0}"});
  data.taskCompletionPoints = {10, 10, 10};
  return data;
}

Counts Measure(game::DataManager& data, platform::PlayerPrefs& prefs) {
  Counts c;
  c.claims = prefs.GetInt(kClaimsKey, 0);
  c.tokenClaims = prefs.GetInt(kTokenClaimsKey, 0);
  c.diceGained = prefs.GetInt("TotalDice", 0) - kBaseDice;
  for (const auto& set : data.GetPendingRewards().Sets)
    for (const auto& item : set.Items)
      if (item.ItemType == "Dice") c.pendingDice += item.DiceAmount;
  return c;
}

[[noreturn]] void RunChild(const fs::path& folder, Mode mode, int fd) {
  {
    testsupport::KillChild child(mode == Mode::Play, fd, folder, 13);
    engine::Engine& engine = child.engine();
    game::DataManager& data = child.data();
    platform::PlayerPrefs& prefs = data.Prefs();
    static const game::config::QuickWinDataSO cycle = Cycle();
    data.quickWinDataSO = &cycle;
    const engine::DateTime start(2026, 3, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc);
    if (mode != Mode::Setup) {
      const Counts atStart = Measure(data, prefs);
      testsupport::SendReport(fd, atStart);
    }
    // Every start is the next day.
    const int day = prefs.GetInt(kDayKey, 0) + 1;
    prefs.SetInt(kDayKey, day);
    data.CommitPlayerState();
    engine.clock().SetUtcNow(start.AddDays(day).AddHours(1));
    game::GameManager* hub = child.LoadScenes();
    game::RewardManager* panel = child.panel;
    auto* quickWin =
        hub ? dynamic_cast<game::QuickWinController*>(hub->quickWinController) : nullptr;
    if (quickWin == nullptr) _exit(6);
    if (mode == Mode::Setup) {
      prefs.SetInt("TotalDice", kBaseDice);
      quickWin->ActivateQuickWin();
      data.CommitPlayerState();
      _exit(0);
    }

    auto step = child.Stepper();
    testsupport::RewardPanelPlayer panelPlayer;
    for (long long frame = 0; frame < 200000; ++frame) {
      engine.Frame();
      panelPlayer.Frame(*panel, step);
      if (testsupport::RewardsShowing(*panel) || !data.GetPendingRewards().Sets.empty()) continue;
      game::QuickWinJsonData& json = *quickWin->_model->DataJson;
      int completed = -1;
      for (int i = 0; i < 3; ++i)
        if (json.Tasks[std::size_t(i)].taskState == game::TaskState::Completed) completed = i;
      if (completed >= 0) {
        // The claim and its record are saved together.
        prefs.SetInt(kClaimsKey, prefs.GetInt(kClaimsKey, 0) + 1);
        if (json.UnclaimedDayIndex == -1 || json.UnclaimedDayIndex < json.DayIndex)
          prefs.SetInt(kTokenClaimsKey, prefs.GetInt(kTokenClaimsKey, 0) + 1);
        quickWin->GetTaskReward(completed);
        step('c');
        continue;
      }
      if (quickWin->_activeTaskIndex != -1) {
        quickWin->ProgressTask(game::config::TaskType::Roll, 1, false);
        step('g');
        continue;
      }
      testsupport::EndOfPlay(
          mode == Mode::Finish, data, fd, [&] { return Measure(data, prefs); }, step);
    }
  }
  _exit(7);
}

void ExpectPaidOnce(const Counts& c, const std::string& when) {
  SCOPED_TRACE(when);
  EXPECT_EQ(c.diceGained + c.pendingDice, kTaskDice * c.claims + kMilestoneDice * c.tokenClaims)
      << "each claim's reward and the milestone its tokens reach, once";
}

TEST(QuickWinKillTest, AKillAtAnyStepOfAClaimPaysTheTaskAndItsMilestoneOnce) {
  testsupport::TempDir dir("quickwin-kill");
  auto k = testsupport::KillChild::Campaign<Mode>(dir.path(), RunChild, kSteps);
  k.rounds = 15;
  k.seed = 74;
  k.stepName = StepName;
  k.unfinished = "the last day's claims were not played";
  Counts atEnd;
  testsupport::RunKillCampaign<Counts>(k, ExpectPaidOnce, &atEnd);
  if (HasFatalFailure()) return;
  EXPECT_EQ(atEnd.pendingDice, 0);
  EXPECT_GE(atEnd.claims, 10) << "too few claims to prove anything";
}

}  // namespace
}  // namespace quickwintest
