// A token's points and the milestone rewards they reach are kept and paid
// exactly once, whatever moment the process is killed at. Each child boots
// the real game (third city, offline, always at the same moment, so one
// tournament runs throughout), collects tokens landing by landing and the
// reward panels, reporting each step; the parent kills it at a chosen step
// (and a random moment after it).
//
// The child plays a tournament of its own: 5 points a token, milestones of
// 10 points each paying 100 dice. Right before each landing it counts the
// points in a key of its own, saved with the landing's commit; every start
// must find the milestones' points equal to the counted points and the dice
// paid plus those still pending equal to what the milestones reached owe.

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
#include "game/core/Data/TournamentSingleJsonData.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/TournamentSingleDataSO.h"
#include "game/tournaments/TournamentSingle/TournamentSingleController.h"
#include "platform/prefs/PlayerPrefs.h"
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
constexpr int kMilestonePoints = 10;
constexpr int kMilestoneDice = 100;
constexpr int kMilestones = 200;
constexpr int kLandingsPerRun = 5;
constexpr const char* kPointsKey = "KillTestPoints";

struct Counts {
  int points = 0, collected = 0;
  int diceGained = 0, pendingDice = 0;
};

constexpr char kSteps[] = {'g', 'r', 'p', 'b'};
const char* StepName(char step) {
  switch (step) {
    case 'g':
      return "token collected";
    case 'r':
      return "reward panel shown";
    case 'p':
      return "collect tapped";
    default:
      return "the run's landings done";
  }
}

enum class Mode { Setup, Play, Finish };

game::config::TournamentSingleDataSO Tournament() {
  using Data = game::config::TournamentSingleDataSO;
  Data data;
  Data::TournamentData tournament;
  tournament.Name = "KillTest";
  tournament.PersianName = "آزمون";
  for (int i = 0; i < kMilestones; ++i)
    tournament.MilestoneDatas.push_back(
        {kMilestonePoints, {game::config::Reward(game::config::DiceReward{kMilestoneDice})}});
  tournament.BigReward = {game::config::Reward(game::config::CashReward{1000}),
                          game::config::Reward(game::config::DiceReward{10}),
                          game::config::Reward(game::config::PawnReward{})};
  tournament.DurationHours = 1000;
  tournament.PointPerToken = kPoints;
  tournament.TokenOnBoard = 2;
  data.Datas.push_back(tournament);
  return data;
}

Counts Measure(game::DataManager& data, platform::PlayerPrefs& prefs) {
  Counts c;
  c.points = prefs.GetInt(kPointsKey, 0);
  if (const auto& doc = data.TournamentSingleJson)
    c.collected = doc->CurrentMilestone * kMilestonePoints + doc->CurrentToken;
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
    static const game::config::TournamentSingleDataSO tournament = Tournament();
    data.tournamentSingleDataSO = &tournament;
    if (mode != Mode::Setup) {
      const Counts atStart = Measure(data, prefs);
      testsupport::SendReport(fd, atStart);
    }
    if (mode == Mode::Setup) {
      prefs.SetInt("CityLevel", 2);
      prefs.SetInt("TotalDice", kBaseDice);
      data.CommitPlayerState();
    }
    game::GameManager* hub = child.LoadScenes();
    game::RewardManager* panel = child.panel;
    auto* single =
        hub ? dynamic_cast<game::TournamentSingleController*>(hub->tournamentSingleController)
            : nullptr;
    if (single == nullptr) _exit(6);
    if (mode == Mode::Setup) {
      engine.Frame();
      data.CommitPlayerState();
      _exit(single->TournamentIsRunning ? 0 : 8);
    }

    auto step = child.Stepper();
    testsupport::RewardPanelPlayer panelPlayer;
    int landings = 0;
    for (long long frame = 0; frame < 200000; ++frame) {
      engine.Frame();
      panelPlayer.Frame(*panel, step);
      if (testsupport::RewardsShowing(*panel) || !data.GetPendingRewards().Sets.empty() ||
          hub->rollBlockerCount > 0)
        continue;
      if (landings < kLandingsPerRun) {
        // The landing and its record are saved together.
        prefs.SetInt(kPointsKey, prefs.GetInt(kPointsKey, 0) + kPoints);
        single->GetTokenAction();
        ++landings;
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
  EXPECT_EQ(c.collected, c.points) << "every counted point is in the tournament, once";
  EXPECT_EQ(c.diceGained + c.pendingDice, kMilestoneDice * (c.points / kMilestonePoints))
      << "each milestone the points reach, once";
}

TEST(TournamentSingleKillTest, AKillBetweenAMilestonesEarningAndItsPanelPaysItOnce) {
  testsupport::TempDir dir("single-tournament-kill");
  auto k = testsupport::KillChild::Campaign<Mode>(dir.path(), RunChild, kSteps);
  k.rounds = 15;
  k.seed = 46;
  k.stepName = StepName;
  k.unfinished = "the last run's landings were not played";
  Counts atEnd;
  testsupport::RunKillCampaign<Counts>(k, ExpectPaidOnce, &atEnd);
  if (HasFatalFailure()) return;
  EXPECT_EQ(atEnd.pendingDice, 0);
  EXPECT_GE(atEnd.points, 100) << "too few landings to prove anything";
}

}  // namespace
}  // namespace tournamenttest
