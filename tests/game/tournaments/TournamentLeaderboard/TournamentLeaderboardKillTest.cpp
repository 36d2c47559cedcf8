// Daily-tournament tokens and the milestone rewards they reach are kept and
// paid exactly once, whatever moment the process is killed at. Each child
// boots the real game (fourth city, offline, always at the same moment, so
// one slot runs throughout), gives shutdown tokens award by award and
// collects the reward panels, reporting each step; the parent kills it at a
// chosen step (and a random moment after it).
//
// The child plays a tournament of its own: 5 points a shutdown, milestones of
// 10 tokens each paying 100 dice. Right before each award it counts the
// tokens in a key of its own, saved with the award's commit; every start must
// find the score equal to the counted tokens and the dice paid plus those
// still pending equal to what the milestones those tokens reach owe.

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
#include "game/core/Data/TournamentLeaderboardJsonData.h"
#include "game/core/Features/City/HeistItemType.h"
#include "game/core/Features/Tournament/ITournamentLeaderboardController.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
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

constexpr int kBaseDice = 1000;  // above the capacity: no free dice come back
constexpr int kPoints = 5;
constexpr int kMilestoneTokens = 10;
constexpr int kMilestoneDice = 100;
constexpr int kMilestones = 200;
constexpr int kAwardsPerRun = 5;
constexpr const char* kTokensKey = "KillTestTokens";

struct Counts {
  int tokens = 0, score = 0;
  int diceGained = 0, pendingDice = 0;
};

constexpr char kSteps[] = {'g', 'r', 'p', 'b'};
const char* StepName(char step) {
  switch (step) {
    case 'g':
      return "tokens given";
    case 'r':
      return "reward panel shown";
    case 'p':
      return "collect tapped";
    default:
      return "the run's awards done";
  }
}

enum class Mode { Setup, Play, Finish };

game::config::TournamentLeaderboardDataSO Tournament() {
  return KillTestTournament("KillTest", kPoints, kMilestones, kMilestoneTokens, kMilestoneDice);
}

Counts Measure(game::DataManager& data, platform::PlayerPrefs& prefs) {
  Counts c;
  c.tokens = prefs.GetInt(kTokensKey, 0);
  c.score = data.TournamentLeaderboardJson ? data.TournamentLeaderboardJson->TotalToken : 0;
  c.diceGained = prefs.GetInt("TotalDice", 0) - kBaseDice;
  for (const auto& set : data.GetPendingRewards().Sets)
    for (const auto& item : set.Items)
      if (item.ItemType == "Dice") c.pendingDice += item.DiceAmount;
  return c;
}

[[noreturn]] void RunChild(const fs::path& folder, Mode mode, int fd) {
  {
    const engine::DateTime start(2026, 3, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc);
    testsupport::KillChild child(mode == Mode::Play, fd, folder, 17, 0, fs::path(), start);
    engine::Engine& engine = child.engine();
    game::DataManager& data = child.data();
    platform::PlayerPrefs& prefs = data.Prefs();
    static const game::config::TournamentLeaderboardDataSO tournament = Tournament();
    data.tournamentLeaderboardDataSO = &tournament;
    if (mode != Mode::Setup) {
      const Counts atStart = Measure(data, prefs);
      testsupport::SendReport(fd, atStart);
    }
    if (mode == Mode::Setup) {
      prefs.SetInt("CityLevel", 3);
      prefs.SetInt("TotalDice", kBaseDice);
      data.CommitPlayerState();
    }
    game::GameManager* hub = child.LoadScenes();
    game::RewardManager* panel = child.panel;
    auto* daily = hub ? dynamic_cast<game::TournamentLeaderboardController*>(
                            hub->tournamentLeaderboardController)
                      : nullptr;
    if (daily == nullptr) _exit(6);
    if (mode == Mode::Setup) {
      engine.Frame();
      data.CommitPlayerState();
      _exit(daily->TournamentIsRunning ? 0 : 8);
    }

    auto step = child.Stepper();
    testsupport::RewardPanelPlayer panelPlayer;
    int awards = 0;
    for (long long frame = 0; frame < 200000; ++frame) {
      engine.Frame();
      panelPlayer.Frame(*panel, step);
      if (testsupport::RewardsShowing(*panel) || !data.GetPendingRewards().Sets.empty() ||
          hub->rollBlockerCount > 0)
        continue;
      if (awards < kAwardsPerRun) {
        // The award and its record are saved together.
        prefs.SetInt(kTokensKey, prefs.GetInt(kTokensKey, 0) + kPoints);
        daily->GetToken(true, false, game::HeistItemType::Silver, false);
        ++awards;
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
  EXPECT_EQ(c.score, c.tokens) << "every counted token is in the score, once";
  // The first 5 tokens enter the slot; every 10 after them complete a milestone.
  const int milestones = c.tokens > 5 ? (c.tokens - 5) / kMilestoneTokens : 0;
  EXPECT_EQ(c.diceGained + c.pendingDice, kMilestoneDice * milestones)
      << "each milestone the tokens reach, once";
}

TEST(TournamentLeaderboardKillTest, AKillAtAnyStepOfAnAwardKeepsTheTokensAndPaysEachMilestoneOnce) {
  testsupport::TempDir dir("daily-tournament-kill");
  auto k = testsupport::KillChild::Campaign<Mode>(dir.path(), RunChild, kSteps);
  k.rounds = 15;
  k.seed = 45;
  k.stepName = StepName;
  k.unfinished = "the last run's awards were not played";
  Counts atEnd;
  testsupport::RunKillCampaign<Counts>(k, ExpectPaidOnce, &atEnd);
  if (HasFatalFailure()) return;
  EXPECT_EQ(atEnd.pendingDice, 0);
  EXPECT_GE(atEnd.tokens, 100) << "too few awards to prove anything";
}

}  // namespace
}  // namespace tournamenttest
