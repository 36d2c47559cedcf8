// Landmark rush and roll match pay exactly once whatever moment the process
// is killed at. Each child boots the real game in virtual time, runs both
// events and, three times over, finishes a landmark, lets the rush pay it
// through the reward panel and matches a roll, reporting each step; the
// parent kills it at a chosen step (and a random moment after it).
//
// Right before each finished landmark and each matched roll the child
// counts it in a key of its own, saved in the same commit as what it owes;
// every start must find the dice paid plus those pending equal to what the
// counted landmarks and matches owe.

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
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/events/LandmarkRush/LandmarkRushController.h"
#include "game/events/RollMatch/RollMatchController.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameChild.h"
#include "tests/support/KillChildPlay.h"
#include "tests/support/RewardPanelDriver.h"
#include "tests/support/TempDir.h"

namespace eventkilltest {
namespace {

namespace fs = std::filesystem;

constexpr int kBaseDice = 1000;  // above the capacity: no free dice come back
constexpr const char* kDayKey = "KillTestDay";
constexpr const char* kBuildingsKey = "KillTestBuildings";
constexpr const char* kMatchesKey = "KillTestMatches";

struct Counts {
  int buildings = 0, matches = 0;
  int diceGained = 0, pendingDice = 0;
};

constexpr char kSteps[] = {'l', 'h', 'r', 'p', 'm', 's', 'b'};
const char* StepName(char step) {
  switch (step) {
    case 'l':
      return "landmark finished";
    case 'h':
      return "rush reward handed over";
    case 'r':
      return "reward panel shown";
    case 'p':
      return "collect tapped";
    case 'm':
      return "roll matched";
    case 's':
      return "match show over";
    default:
      return "the round done";
  }
}

enum class Mode { Setup, Play, Finish };

Counts Measure(game::DataManager& data, platform::PlayerPrefs& prefs) {
  Counts c;
  c.buildings = prefs.GetInt(kBuildingsKey, 0);
  c.matches = prefs.GetInt(kMatchesKey, 0);
  c.diceGained = prefs.GetInt("TotalDice", 0) - kBaseDice;
  for (const auto& set : data.GetPendingRewards().Sets)
    for (const auto& item : set.Items)
      if (item.ItemType == "Dice") c.pendingDice += item.DiceAmount;
  // Buildings counted and not yet handed to the reward panel.
  c.pendingDice += 30 * prefs.GetInt("LandmarkRushRewardCount", 0);
  return c;
}

[[noreturn]] void RunChild(const fs::path& folder, Mode mode, int fd) {
  {
    testsupport::GameChild child(folder, 17);
    engine::Engine& engine = child.engine();
    auto& process = child.process;
    game::DataManager& data = process->dataManager();
    platform::PlayerPrefs& prefs = data.Prefs();
    const engine::DateTime start(2026, 3, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc);
    if (mode != Mode::Setup) testsupport::SendReport(fd, Measure(data, prefs));
    const int day = prefs.GetInt(kDayKey, 0) + 1;
    prefs.SetInt(kDayKey, day);
    data.CommitPlayerState();
    engine.clock().SetUtcNow(start.AddDays(day));
    engine.scenes().LoadScene(game::RegisterGameScenes(engine, *process));
    game::GameManager* hub = game::GameManager::instance();
    auto* panel = testsupport::FindRewardPanel();
    auto* rush =
        hub ? dynamic_cast<game::LandmarkRushController*>(hub->LandmarkRushController) : nullptr;
    auto* match =
        hub ? dynamic_cast<game::RollMatchController*>(hub->rollMatchController) : nullptr;
    if (panel == nullptr || rush == nullptr || match == nullptr) _exit(6);
    if (mode == Mode::Setup) {
      prefs.SetInt("TotalDice", kBaseDice);
      data.CommitPlayerState();
      _exit(0);
    }
    auto step = [&](char s) {
      if (mode == Mode::Play) testsupport::SendStep(fd, s);
    };
    int round = 0;
    bool matched = false, handed = false;
    testsupport::RewardPanelPlayer panelPlayer;
    for (long long frame = 0; frame < 200000; ++frame) {
      engine.Frame();
      if (frame == 2) {
        rush->IncreaseLandmarkRushTime(600);
        match->IncreaseRollMatchTime(600);
        data.SetGameMultiplier(1);
      }
      if (frame < 3) continue;
      if (!testsupport::PanelShown(*panel) && hub->panelManager)
        hub->panelManager->ActivateReservedPanels();
      panelPlayer.Frame(*panel, step);
      if (testsupport::RewardsShowing(*panel) || !data.GetPendingRewards().Sets.empty()) continue;
      if (match->ShowRunning()) continue;
      if (matched) {
        matched = false;
        step('s');
        ++round;
        continue;
      }
      if (round >= 3) {
        testsupport::EndOfPlay(
            mode == Mode::Finish, data, fd, [&] { return Measure(data, prefs); }, step);
      }
      if (!handed && prefs.GetInt("LandmarkRushRewardCount", 0) == 0) {
        // The landmark and its record are saved together.
        prefs.SetInt(kBuildingsKey, prefs.GetInt(kBuildingsKey, 0) + 1);
        rush->CompletedBuilding();
        data.CommitPlayerState();
        step('l');
        rush->CheckForReward();
        handed = true;
        step('h');
        continue;
      }
      if (handed) {
        handed = false;
        // The match and its record go out in the match's own commit.
        prefs.SetInt(kMatchesKey, prefs.GetInt(kMatchesKey, 0) + 1);
        data.SetRollMatchDice(1, 2);
        data.SetRollMatchDice(2, 5);
        if (!match->DiceRolled(
                5, 2, [] {}, [] {}))
          _exit(8);
        matched = true;
        step('m');
        continue;
      }
      // A start with a landmark still counted: the rush pays it first.
      rush->CheckForReward();
    }
  }
  _exit(7);
}

pid_t StartChild(const fs::path& folder, Mode mode, int* fd) {
  return testsupport::ForkWithPipe([&](int writeFd) { RunChild(folder, mode, writeFd); }, fd);
}

void ExpectPaidOnce(const Counts& c, const std::string& when) {
  SCOPED_TRACE(when);
  EXPECT_EQ(c.diceGained + c.pendingDice, 30 * c.buildings + 3 * c.matches)
      << "each landmark's 30 dice and each match's 3, once";
}

TEST(EventKillTest, AKillAtAnyStepOfALandmarkRushRewardOrARollMatchPaysOnce) {
  testsupport::TempDir dir("event-kill");
  auto k = testsupport::CampaignOfModes(
      [&dir](Mode mode, int* fd) { return StartChild(dir.path(), mode, fd); }, Mode::Setup,
      Mode::Play, Mode::Finish);
  k.steps = std::string(std::begin(kSteps), std::end(kSteps));
  k.mustKill = "lhrpms";
  k.rounds = 14;
  k.seed = 44;
  k.stepName = StepName;
  k.unfinished = "the last rounds were not played";
  Counts atEnd;
  testsupport::RunKillCampaign<Counts>(k, ExpectPaidOnce, &atEnd);
  if (HasFatalFailure()) return;
  EXPECT_EQ(atEnd.pendingDice, 0);
  EXPECT_GE(atEnd.buildings + atEnd.matches, 10) << "too few rewards to prove anything";
}

}  // namespace
}  // namespace eventkilltest
