// A raid's daily-tournament tokens are counted exactly once, whatever moment
// the process is killed at between the attack and the award on the board.
// Each child boots the real game in the fourth city (offline, always at the
// same moment, so one slot runs throughout) and plays real shutdowns: the
// scene, a tap on a target, the reward panel's collect, the way back to the
// board and the token award with its milestone rewards. The parent kills it
// after a chosen step (and a random moment more).
//
// Every shutdown earns the same tokens. Right before each attack the child
// counts the raid in a key of its own, saved with the attack's commit; every
// start must find the tokens counted (the score, the tokens the collect still
// owes, a won reward not yet collected) equal to the points of the counted
// raids, and the milestone dice paid or pending equal to what the score
// reaches.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/Engine.h"
#include "engine/ui/Button.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameProcess.h"
#include "game/city/Raids/RaidRewardRecord.h"
#include "game/city/Shutdown/ShutdownManager.h"
#include "game/city/Shutdown/ShutdownRewardManager.h"
#include "game/city/Shutdown/ShutdownTargetScript.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/Data/TournamentLeaderboardJsonData.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/Features/Ui/ISceneController.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/ShutdownDataSO.h"
#include "game/core/config/TournamentLeaderboardDataSO.h"
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardController.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/tournaments/TournamentLeaderboard/KillTestTournament.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameChild.h"
#include "tests/support/KillChildPlay.h"
#include "tests/support/RewardPanelDriver.h"
#include "tests/support/TempDir.h"

namespace tournamenttest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRaidsKey = "KillTestRaids";
constexpr int kBaseDice = 1000;  // above the capacity: no free dice come back
constexpr int kPoints = 5;
constexpr int kMilestoneTokens = 10;
constexpr int kMilestoneDice = 100;
constexpr int kMilestones = 100;
constexpr int kRaidsPerRun = 3;

struct Counts {
  int raids = 0;
  long long tokens = 0;  // score, owed and recorded
  int diceGained = 0, pendingDice = 0;
  int owed = 0;  // tokens still owed or recorded
};

constexpr char kSteps[] = {'a', 'r', 'k', 'k', 'o', 't', 'p'};
const char* StepName(char step) {
  switch (step) {
    case 'a':
      return "target tapped";
    case 'r':
      return "shutdown reward panel shown";
    case 'k':
      return "collect tapped";
    case 'o':
      return "back on the board";
    case 't':
      return "tokens awarded";
    case 'p':
      return "milestone reward collected";
    default:
      return "the run's raids done";
  }
}

enum class Mode { Setup, Play, Finish };

game::config::TournamentLeaderboardDataSO Tournament() {
  return KillTestTournament("RaidKillTest", kPoints, kMilestones, kMilestoneTokens, kMilestoneDice);
}

Counts Measure(game::DataManager& data) {
  platform::PlayerPrefs& prefs = data.Prefs();
  Counts c;
  c.raids = prefs.GetInt(kRaidsKey, 0);
  if (game::RaidRewardRecord(data).Has()) c.owed += kPoints;
  // Every owed raid is a shutdown of kPoints times its multiplier.
  for (const auto& raid : nlohmann::json::parse(
           prefs.GetString(game::TournamentLeaderboardController::kOwedTokenKey, "[]")))
    c.owed += kPoints * raid.value("Multiplier", 1);
  c.tokens =
      (data.TournamentLeaderboardJson ? data.TournamentLeaderboardJson->TotalToken : 0) + c.owed;
  c.diceGained = data.GetTotalDice() - kBaseDice;
  for (const auto& set : data.GetPendingRewards().Sets)
    for (const auto& item : set.Items)
      if (item.ItemType == "Dice") c.pendingDice += item.DiceAmount;
  return c;
}

[[noreturn]] void RunChild(const fs::path& folder, Mode mode, int fd) {
  {
    const engine::DateTime start(2026, 3, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc);
    testsupport::GameChild child(folder, 23, 0, {}, start);
    engine::Engine& engine = child.engine();
    auto& process = child.process;
    game::DataManager& data = process->dataManager();
    platform::PlayerPrefs& prefs = data.Prefs();
    static const game::config::TournamentLeaderboardDataSO tournament = Tournament();
    data.tournamentLeaderboardDataSO = &tournament;
    static game::config::ShutdownDataSO shutdown = *data.shutdownDataSO;
    for (auto& city : shutdown.cityShutdownDatas) city.shieldChance = 0;
    data.shutdownDataSO = &shutdown;
    if (mode == Mode::Setup) {
      prefs.SetInt("CityLevel", 3);
      prefs.SetInt("TotalDice", kBaseDice);
      prefs.SetInt("SeeShutdownTutorial", 1);
      data.CommitPlayerState();
    } else {
      testsupport::SendReport(fd, Measure(data));
    }
    engine.scenes().LoadScene(game::RegisterGameScenes(engine, *process));
    game::GameManager* hub = game::GameManager::instance();
    auto* panel = testsupport::FindRewardPanel();
    auto* daily = hub ? dynamic_cast<game::TournamentLeaderboardController*>(
                            hub->tournamentLeaderboardController)
                      : nullptr;
    if (panel == nullptr || daily == nullptr) _exit(6);
    if (mode == Mode::Setup) {
      engine.Frame();
      data.CommitPlayerState();
      _exit(daily->TournamentIsRunning ? 0 : 8);
    }

    auto step = [&](char s) {
      if (mode == Mode::Play) testsupport::SendStep(fd, s);
    };
    auto shutdownScene = [&] {
      return dynamic_cast<game::ShutdownManager*>(hub->shutDownManager().Get());
    };
    testsupport::RewardPanelPlayer panelPlayer;
    int raids = 0;
    bool tapped = false, shownReported = false, collected = false, away = false;
    int scoreSeen = data.TournamentLeaderboardJson->TotalToken;
    for (long long frame = 0; frame < 400000; ++frame) {
      engine.Frame();
      panelPlayer.Frame(*panel, [&](char s) { step(s == 'p' ? 'p' : 'x'); });
      if (data.TournamentLeaderboardJson->TotalToken != scoreSeen) step('t');
      scoreSeen = data.TournamentLeaderboardJson->TotalToken;
      if (game::ShutdownManager* scene = shutdownScene()) {
        away = true;
        game::ShutdownRewardManager* reward = scene->shutdownRewardManager;
        if (!tapped && scene->TargetsShown() && !scene->createdTargets.empty()) {
          tapped = true;
          // Counted in the attack's own commit.
          prefs.SetInt(kRaidsKey, prefs.GetInt(kRaidsKey, 0) + 1);
          scene->createdTargets.at(0)->Onclick();
          step('a');
        }
        if (reward->IsShown() && reward->collectButton->interactable() && !collected) {
          if (!shownReported) step('r');
          shownReported = true;
          collected = true;
          reward->collectButton->onClick.Invoke();
          step('k');
        }
        continue;
      }
      if (away) {
        away = false;
        step('o');
      }
      const bool idle = hub->canRollAgain && hub->rollBlockerCount == 0 &&
                        hub->SceneNotChanging() && !testsupport::RewardsShowing(*panel) &&
                        data.GetPendingRewards().Sets.empty() &&
                        !prefs.HasKey(game::TournamentLeaderboardController::kOwedTokenKey) &&
                        !game::RaidRewardRecord(data).Has();
      if (!idle) continue;
      if (raids < kRaidsPerRun && mode == Mode::Play) {
        ++raids;
        tapped = shownReported = collected = false;
        hub->sceneController->LoadSceneShutdown(nullptr, nullptr);
        continue;
      }
      testsupport::EndOfPlay(
          mode == Mode::Finish, data, fd, [&] { return Measure(data); }, step);
    }
  }
  _exit(7);
}

pid_t StartChild(const fs::path& folder, Mode mode, int* fd) {
  return testsupport::ForkWithPipe([&](int writeFd) { RunChild(folder, mode, writeFd); }, fd);
}

void ExpectCountedOnce(const Counts& c, const std::string& when) {
  SCOPED_TRACE(when);
  EXPECT_EQ(c.tokens, kPoints * c.raids) << "every raid's tokens counted, once";
  // The first 5 tokens enter the slot; every 10 after them complete a milestone.
  const long long score = c.tokens - c.owed;
  const long long milestones = score > 5 ? (score - 5) / kMilestoneTokens : 0;
  EXPECT_EQ(c.diceGained + c.pendingDice, kMilestoneDice * milestones)
      << "each milestone the tokens reach, once";
}

TEST(RaidTokensKillTest, AKillAnywhereFromTheAttackToTheAwardCountsTheRaidsTokensOnce) {
  testsupport::TempDir dir("raid-tokens-kill");
  auto k = testsupport::CampaignOfModes(
      [&dir](Mode mode, int* fd) { return StartChild(dir.path(), mode, fd); }, Mode::Setup,
      Mode::Play, Mode::Finish);
  k.steps = std::string(std::begin(kSteps), std::end(kSteps));
  k.mustKill = "arkot";
  k.rounds = 14;
  k.seed = 4519;
  k.occurrence = [](char, std::mt19937& random) { return 1 + int(random() % 2); };
  k.stepTimeoutMs = 60000;
  k.stepName = StepName;
  k.unfinished = "the owed tokens were not awarded";
  Counts atEnd;
  testsupport::RunKillCampaign<Counts>(k, ExpectCountedOnce, &atEnd);
  if (HasFatalFailure()) return;
  EXPECT_EQ(atEnd.owed, 0) << "nothing is left owed at the end";
  EXPECT_EQ(atEnd.pendingDice, 0);
  EXPECT_GE(atEnd.tokens, 5L * kPoints) << "too few raids to prove anything";
}

}  // namespace
}  // namespace tournamenttest
