// A daily claim pays its day and its monthly milestone exactly once, whatever
// moment the process is killed at. Each child is the next calendar day: it
// boots the real game in virtual time, the panel comes up, the child taps the
// claim and collects the reward panels, reporting each step; the parent kills
// it at a chosen step (and a random moment after it).
//
// The child plays a table of its own (10 dice a day, a milestone of 100 dice
// and 1,000 cash every third point), so the saved monthly points say what the
// claims owe: each start must find the dice and cash paid plus those still
// pending in the reward panel equal to that.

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
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/DailyRewardDataSO.h"
#include "game/rewards/DailyReward/DailyRewardScript.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameChild.h"
#include "tests/support/KillChildPlay.h"
#include "tests/support/RewardPanelDriver.h"
#include "tests/support/TempDir.h"

namespace dailyrewardtest {
namespace {

namespace fs = std::filesystem;

constexpr int kBaseDice = 1000;  // above the capacity: no free dice come back
constexpr uint64_t kBaseMoney = 500;
constexpr int kDayDice = 10;
constexpr int kMilestoneDice = 100;
constexpr uint64_t kMilestoneCash = 1000;
constexpr int kMilestoneEvery = 3;
constexpr const char* kDayKey = "KillTestDay";

struct Counts {
  int points = 0;
  int lastDay = -1;
  int diceGained = 0, pendingDice = 0;
  long long moneyGained = 0, pendingMoney = 0;
};

constexpr char kSteps[] = {'o', 'c', 'r', 'p', 'b'};
const char* StepName(char step) {
  switch (step) {
    case 'o':
      return "daily panel open";
    case 'c':
      return "claim tapped";
    case 'r':
      return "reward panel shown";
    case 'p':
      return "collect tapped";
    default:
      return "everything collected";
  }
}

enum class Mode { Setup, Play, Finish };

game::config::DailyRewardDataSO Table() {
  using Data = game::config::DailyRewardDataSO;
  Data::CityDailyRewardData row;
  for (int d = 0; d < 7; ++d) {
    Data::DaysData day;
    day.rewards.push_back(game::config::Reward(game::config::DiceReward{kDayDice}));
    row.DaysData.push_back(day);
  }
  for (int points = kMilestoneEvery; points <= 30; points += kMilestoneEvery) {
    Data::SideProgressData milestone;
    milestone.requiredPoints = points;
    milestone.rewards.push_back(game::config::Reward(
        game::config::CashReward{kMilestoneCash, game::config::StoreCashPackage::First, 0}));
    milestone.rewards.push_back(game::config::Reward(game::config::DiceReward{kMilestoneDice}));
    row.SideProgressData.push_back(milestone);
  }
  Data table;
  table.DailyRewardData.assign(12, row);
  table.DailyRewardsFirstWeekData.assign(12, row);
  return table;
}

Counts Measure(game::DataManager& data, platform::PlayerPrefs& prefs) {
  Counts c;
  c.points = prefs.GetInt("DailyRewardMonthlyPoint", 0);
  c.lastDay = prefs.GetInt("DailyRewardLastCollectedDay", -1);
  c.diceGained = prefs.GetInt("TotalDice", 0) - kBaseDice;
  c.moneyGained = (long long)data.GetTotalMoney() - (long long)kBaseMoney;
  for (const auto& set : data.GetPendingRewards().Sets)
    for (const auto& item : set.Items) {
      if (item.ItemType == "Dice") c.pendingDice += item.DiceAmount;
      if (item.ItemType == "Money") c.pendingMoney += (long long)item.CashAmount;
    }
  return c;
}

[[noreturn]] void RunChild(const fs::path& folder, Mode mode, int fd) {
  {
    testsupport::KillChild child(mode == Mode::Play, fd, folder, 11);
    engine::Engine& engine = child.engine();
    game::DataManager& data = child.data();
    platform::PlayerPrefs& prefs = data.Prefs();
    if (mode == Mode::Setup) {
      prefs.SetInt("TotalDice", kBaseDice);
      prefs.SetString("TotalMoney", std::to_string(kBaseMoney));
      prefs.SetInt("DailyRewardActive", 1);
      prefs.SetInt(kDayKey, 0);
      data.CommitPlayerState();
      _exit(0);
    }
    const Counts atStart = Measure(data, prefs);
    testsupport::SendReport(fd, atStart);

    // Every start is the next calendar day.
    const int day = prefs.GetInt(kDayKey, 0) + 1;
    prefs.SetInt(kDayKey, day);
    data.CommitPlayerState();
    engine.clock().SetUtcNow(
        engine::DateTime(2026, 3, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc).AddDays(day));
    static const game::config::DailyRewardDataSO table = Table();
    data.dailyRewardDataSO = &table;

    child.LoadScenes();
    game::RewardManager* panel = child.panel;
    auto* daily =
        dynamic_cast<game::DailyRewardScript*>(game::IUiPanels::Current().dailyRewardScript());
    if (daily == nullptr) _exit(6);

    // The finishing child's only report after its start is its end.
    auto step = child.Stepper();
    bool openReported = false, claimed = false;
    testsupport::RewardPanelPlayer panelPlayer;
    for (long long frame = 0; frame < 200000; ++frame) {
      engine.Frame();
      if (daily->IsShown() && !openReported) {
        openReported = true;
        step('o');
      }
      if (daily->IsShown() && !claimed && daily->claimButton->gameObject().activeInHierarchy()) {
        daily->claimButton->onClick.Invoke();
        claimed = true;
        step('c');
      }
      panelPlayer.Frame(*panel, step);
      const bool idle = claimed && !daily->IsShown() && !testsupport::RewardsShowing(*panel) &&
                        data.GetPendingRewards().Sets.empty();
      if (!idle) continue;
      testsupport::EndOfPlay(
          mode == Mode::Finish, data, fd, [&] { return Measure(data, prefs); }, step);
    }
  }
  _exit(7);
}

void ExpectPaidOnce(const Counts& c, const std::string& when) {
  SCOPED_TRACE(when);
  const int milestones = c.points / kMilestoneEvery;
  EXPECT_EQ(c.diceGained + c.pendingDice, kDayDice * c.points + kMilestoneDice * milestones)
      << "each claim's day and milestone dice, once";
  EXPECT_EQ(c.moneyGained + c.pendingMoney, (long long)kMilestoneCash * milestones);
}

TEST(DailyRewardKillTest, AKillAtAnyStepOfAClaimPaysTheDayAndItsMilestoneOnce) {
  testsupport::TempDir dir("daily-kill");
  auto k = testsupport::KillChild::Campaign<Mode>(dir.path(), RunChild, kSteps);
  k.rounds = 15;
  k.seed = 39;
  k.occurrence = [](char, std::mt19937&) { return 1; };
  k.stepName = StepName;
  k.unfinished = "the last day's claim was not played";
  Counts atEnd;
  testsupport::RunKillCampaign<Counts>(k, ExpectPaidOnce, &atEnd);
  if (HasFatalFailure()) return;
  EXPECT_EQ(atEnd.pendingDice, 0);
  EXPECT_EQ(atEnd.pendingMoney, 0);
  EXPECT_GE(atEnd.points, 6) << "too few claims to prove anything";
}

}  // namespace
}  // namespace dailyrewardtest
