// A level-up pays its rewards exactly once, whatever moment the process is
// killed at. A child process boots the real game in virtual time and, over
// and over, gains XP, lets the level-up play, claims it and collects its
// side reward, reporting each step; the parent kills it with SIGKILL at a
// chosen step (and a random moment after it).
//
// Each child first reports the saved state as the next start sees it: the
// XP gained is all there (at the threshold plus the surplus kept for the
// level-up's end), the levels marked paid are the ones reached or one
// less, and the bonus keys and the dice hold exactly the rewards of the paid
// levels (less the dice still pending in the reward panel). A last child
// plays whatever is left and must end with every reached level paid once.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "engine/app/Engine.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameProcess.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/ConfigAssets.h"
#include "game/rewards/LevelUp/LevelUpController.h"
#include "game/rewards/LevelUp/LevelUpModel.h"
#include "game/rewards/LevelUp/LevelUpTransitionPanel.h"
#include "game/rewards/LevelUp/LevelUpViewPanel.h"
#include "game/rewards/LevelUp/XpManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameChild.h"
#include "tests/support/RewardPanelDriver.h"
#include "tests/support/TempDir.h"

namespace leveluptest {
namespace {

namespace fs = std::filesystem;
using RewardType = game::config::LevelUpRewardType;

constexpr int kGain = 4;
constexpr int kBaseDice = 1000;  // above the capacity: no free dice come back
// Gains stop here, well before the table's last level.
constexpr int kLastLevelPlayed = 30;
constexpr const char* kGained = "KillTestGained";

struct Counts {
  int gained = 0;
  int xp = 0;
  int pendingSurplus = 0;
  int reached = -1;
  int paid = -1;
  int rent = 0, capacity = 0, perHour = 0, goReward = 0, shields = 0, autoRoll = 0, daily = 0;
  int diceGained = 0;
  int pendingDice = 0;
  // What the paid levels granted, from the table.
  int wantRent = 0, wantCapacity = 35, wantPerHour = 5, wantGo = 0, wantShields = 3;
  int wantAutoRoll = 0, wantDaily = 0, wantDice = 0;
};

constexpr char kSteps[] = {'g', 'o', 'c', 'p', 'b'};
const char* StepName(char step) {
  switch (step) {
    case 'g':
      return "threshold reached";
    case 'o':
      return "level-up scene open";
    case 'c':
      return "claim tapped";
    case 'p':
      return "side reward collected";
    default:
      return "back on the board";
  }
}

enum class Mode { Setup, Play, Finish };

Counts Measure(game::DataManager& data, platform::PlayerPrefs& prefs) {
  Counts c;
  c.gained = prefs.GetInt(kGained, 0);
  c.xp = prefs.GetInt("XP", 0);
  c.pendingSurplus = prefs.GetInt(game::XpManager::kPendingSurplusKey, 0);
  c.reached = game::ReachedLevelIndex(data.levelUpDataSO, prefs.GetInt("MaxReachedXp", 0));
  c.paid = prefs.GetInt(game::XpManager::kPaidLevelKey, -1);
  c.rent = prefs.GetInt("BoardRentCount", 0);
  c.capacity = prefs.GetInt("DiceMaxCapacity", 35);
  c.perHour = prefs.GetInt("FreeDicePerHour", 5);
  c.goReward = prefs.GetInt("ExtraGoReward", 0);
  c.shields = prefs.GetInt("MaxShield", 3);
  c.autoRoll = prefs.GetInt("AutoRollActive", 0);
  c.daily = prefs.GetInt("DailyRewardActive", 0);
  c.diceGained = prefs.GetInt("TotalDice", 0) - kBaseDice;
  for (const auto& set : data.GetPendingRewards().Sets)
    for (const auto& item : set.Items)
      if (item.ItemType == "Dice") c.pendingDice += item.DiceAmount;
  const auto& levels = data.levelUpDataSO->levelUpDatas;
  for (int i = 0; i <= c.paid && i < int(levels.size()); ++i) {
    const auto& level = levels[std::size_t(i)];
    const int amount = level.mainReward.amount;
    switch (level.mainReward.rewardType) {
      case RewardType::RentTarget:
        c.wantRent += amount;
        break;
      case RewardType::MaxDice:
        c.wantCapacity += amount;
        break;
      case RewardType::DiceRegen:
        c.wantPerHour += amount;
        break;
      case RewardType::GoReward:
        c.wantGo += amount;
        break;
      case RewardType::MaxShield:
        c.wantShields += amount;
        break;
      case RewardType::UnlockAutoRoll:
        c.wantAutoRoll = amount == 1 ? 1 : 0;
        break;
      case RewardType::UnlockDailyReward:
        c.wantDaily = amount == 1 ? 1 : 0;
        break;
      default:
        break;
    }
    if (const auto* dice = level.sideReward.As<game::config::DiceReward>())
      c.wantDice += dice->diceAmount;
  }
  return c;
}

[[noreturn]] void RunChild(const fs::path& folder, Mode mode, int fd) {
  {
    testsupport::GameChild child(folder, 9);
    engine::Engine& engine = child.engine();
    auto& process = child.process;
    game::DataManager& data = process->dataManager();
    platform::PlayerPrefs& prefs = data.Prefs();
    if (mode == Mode::Setup) {
      prefs.SetInt("TotalDice", kBaseDice);
      prefs.SetInt(kGained, 0);
      // A level unlocks the daily reward, whose panel would open by itself
      // and wait for a claim: a last claim in the future keeps it shut.
      data.SetDailyRewardLastCollectedTime(
          engine::DateTime(2100, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc));
      data.CommitPlayerState();
      _exit(0);
    }
    const Counts atStart = Measure(data, prefs);
    testsupport::SendReport(fd, atStart);

    engine.scenes().LoadScene(game::RegisterGameScenes(engine, *process));
    game::GameManager* hub = game::GameManager::instance();
    auto* panel = testsupport::FindRewardPanel();
    auto* xp = hub ? dynamic_cast<game::XpManager*>(hub->xpManager) : nullptr;
    if (hub == nullptr || panel == nullptr || xp == nullptr) _exit(6);

    auto step = [&](char s) { testsupport::SendStep(fd, s); };
    bool openReported = false;
    int idleFrames = 0;
    for (long long frame = 0;; ++frame) {
      engine.Frame();
      auto* controller = dynamic_cast<game::LevelUpController*>(hub->levelUpController().Get());
      game::LevelUpViewPanel* view = controller ? controller->_view : nullptr;
      if (view && !openReported) {
        openReported = true;
        step('o');
      }
      if (view && view->ClaimButtonShowItem->activeInHierarchy() &&
          view->ClaimButtonShowItemButton->interactable()) {
        view->ClaimLevelUpButton();
        step('c');
      }
      if (testsupport::PanelShown(*panel) && !testsupport::ShowPlaying(*panel) &&
          !testsupport::ClaimPlaying(*panel) && testsupport::CollectInteractable(*panel)) {
        testsupport::TapCollect(*panel);
        step('p');
      }
      const bool idle = view == nullptr && !xp->isActiveLevelup && hub->SceneNotChanging() &&
                        !testsupport::RewardsShowing(*panel) &&
                        !xp->levelUpTransitionPanel->IsShown();
      if (!idle) {
        idleFrames = 0;
        continue;
      }
      if (openReported) {
        openReported = false;
        step('b');
      }
      // A few frames of calm before the next gain.
      if (++idleFrames < 10) continue;
      idleFrames = 0;
      const int reached = game::ReachedLevelIndex(data.levelUpDataSO, data.GetMaxReachedXP());
      if (mode == Mode::Finish || reached >= kLastLevelPlayed) {
        if (!data.GetPendingRewards().Sets.empty()) continue;
        if (mode == Mode::Play) continue;  // nothing more to do: wait for the kill
        data.CommitPlayerState();
        const Counts atEnd = Measure(data, prefs);
        testsupport::SendReport(fd, atEnd);
        _exit(0);
      }
      // The gain and its record are saved together.
      prefs.SetInt(kGained, prefs.GetInt(kGained, 0) + kGain);
      const int before = data.GetXP();
      xp->GainXp(kGain, {}, "Build", nullptr, true);
      if (before + kGain >= data.GetNextLevelXp() || xp->isActiveLevelup) step('g');
    }
  }
}

pid_t StartChild(const fs::path& folder, Mode mode, int* fd) {
  return testsupport::ForkWithPipe([&](int writeFd) { RunChild(folder, mode, writeFd); }, fd);
}

void ExpectPaidOnce(const Counts& c, const std::string& when) {
  SCOPED_TRACE(when);
  EXPECT_EQ(c.xp + c.pendingSurplus, c.gained) << "no XP gained is lost or doubled";
  EXPECT_TRUE(c.paid == c.reached || c.paid == c.reached - 1)
      << "paid " << c.paid << ", reached " << c.reached;
  EXPECT_EQ(c.rent, c.wantRent);
  EXPECT_EQ(c.capacity, c.wantCapacity);
  EXPECT_EQ(c.perHour, c.wantPerHour);
  EXPECT_EQ(c.goReward, c.wantGo);
  EXPECT_EQ(c.shields, c.wantShields);
  EXPECT_EQ(c.autoRoll, c.wantAutoRoll);
  EXPECT_EQ(c.daily, c.wantDaily);
  EXPECT_EQ(c.diceGained, c.wantDice - c.pendingDice);
}

TEST(LevelUpKillTest, AKillAtAnyStepOfALevelUpPaysItsRewardsExactlyOnce) {
  testsupport::TempDir dir("levelup-kill");
  auto k = testsupport::CampaignOfModes(
      [&dir](Mode mode, int* fd) { return StartChild(dir.path(), mode, fd); }, Mode::Setup,
      Mode::Play, Mode::Finish);
  k.steps = k.mustKill = std::string(std::begin(kSteps), std::end(kSteps));
  k.rounds = 15;
  k.seed = 2027;
  k.stepName = StepName;
  k.unfinished = "the level-ups left were not played";
  Counts atEnd;
  testsupport::RunKillCampaign<Counts>(k, ExpectPaidOnce, &atEnd);
  if (HasFatalFailure()) return;
  EXPECT_EQ(atEnd.paid, atEnd.reached) << "every reached level was played";
  EXPECT_EQ(atEnd.pendingSurplus, 0);
  EXPECT_EQ(atEnd.pendingDice, 0);
  EXPECT_GE(atEnd.reached, 4) << "too few level-ups to prove anything";
}

}  // namespace
}  // namespace leveluptest
