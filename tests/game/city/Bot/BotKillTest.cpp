// A raid of the bots takes effect exactly once whatever moment the process
// is killed at. Children boot the real game in the second city with bots
// that raid every 1.8 seconds (a heist, a shutdown and a rent a plan) and a
// landmark to hit; the parent kills them with SIGKILL right after a raid
// took effect (and a random moment more). Each start then finds the cash
// lost equal to the sum of the reports' takes, the shields lost equal to the
// blocked shutdowns, and no raid reported twice.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameProcess.h"
#include "game/core/Data/AttackReport.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/config/BuildingsDataSO.h"
#include "game/core/config/CitiesMapSO.h"
#include "game/core/config/ConfigAssets.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameChild.h"
#include "tests/support/TempDir.h"

namespace bottest {
namespace {

namespace fs = std::filesystem;

// The starting figures are kept in the game's own prefs, so every later child, a separate process,
// can read them back beside the state it checks.
constexpr const char* kBaseMoney = "KillTestBaseMoney";
constexpr const char* kBaseShields = "KillTestBaseShields";
constexpr int kCity = 1;
constexpr std::size_t kEnough = 18;  // reports before the rounds stop
constexpr char kRaid = 'r';
constexpr char kDone = 'z';

// What a child measures and the parent judges. The fields are signed, so a difference that goes
// the wrong way shows as a negative number.
struct Counts {
  long long money = 0, baseMoney = 0, taken = 0;
  long long shields = 0, baseShields = 0, blocked = 0;
  long long reports = 0, repeated = 0;
};

// The shipped assets with bots that raid the second city every 1.8 seconds.
fs::path FastBotAssets(const fs::path& folder) {
  // Works on a copy, as the edits below must not reach the shipped files.
  const fs::path assets = folder / "assets";
  fs::copy(testsupport::AssetDir(), assets, fs::copy_options::recursive);
  const fs::path file = assets / "config" / "botData.json";
  nlohmann::json bots = nlohmann::json::parse(std::ifstream(file));
  auto& zones = bots["cityBotDatas"][kCity]["cityZoneBotDatas"];
  // Keeps only the first zone, so its timing applies to the whole city.
  zones.erase(zones.begin() + 1, zones.end());
  // 0.0005 hours * 3600 = 1.8 seconds. The two bounds are equal, which leaves no spread in the
  // interval.
  zones[0]["minHour"] = 0.0005;
  zones[0]["maxHour"] = 0.0005;
  for (auto& band : zones[0]["cityMoneyZoneDatas"]) {
    band["botHeistDatas"]["count"] = 1;
    band["botShutdownData"]["count"] = 1;
    band["botRentData"]["count"] = 1;
  }
  std::ofstream(file) << bots.dump(2);
  return assets;
}

Counts Measure(game::DataManager& data, platform::PlayerPrefs& prefs) {
  Counts c;
  c.money = (long long)data.GetTotalMoney();
  c.baseMoney = std::stoll(prefs.GetString(kBaseMoney, "0"));
  c.shields = data.GetCurrentShield();
  c.baseShields = prefs.GetInt(kBaseShields, 0);
  // A report's date is its identity here: insert returns false for ticks already in the set, and
  // that report counts as repeated.
  std::set<long long> dates;
  if (data.AttackReports) {
    for (const game::AttackReport& r : *data.AttackReports) {
      ++c.reports;
      if (!dates.insert(r.date.Ticks()).second) ++c.repeated;
      // A report without this entry adds nothing to the sum, and the same goes for the blocked
      // count below.
      if (auto at = r.outcome.find("LostAmount"); at != r.outcome.end())
        c.taken += (long long)at->second;
      if (auto at = r.outcome.find("Blocked"); at != r.outcome.end())
        c.blocked += (long long)at->second;
    }
  }
  return c;
}

// Setup writes the starting state and leaves, Play runs on until it is killed, and Finish waits
// for two more raids and reports the final figures.
enum class Mode { Setup, Play, Finish };

[[noreturn]] void RunChild(const fs::path& folder, const fs::path& assets, Mode mode, int n,
                           int fd) {
  {
    // Each child starts its clock a minute after the one before: child 3 begins at 00:33. Its seed
    // moves on as well.
    const engine::DateTime start =
        engine::DateTime(2030, 1, 1, 0, 30, 0, 0, engine::DateTimeKind::Utc).AddMinutes(n);
    testsupport::GameChild child(folder, 11 + unsigned(n), 20, assets, start);
    engine::Engine& engine = child.engine();
    auto& process = child.process;
    game::DataManager& data = process->dataManager();
    platform::PlayerPrefs& prefs = data.Prefs();
    if (mode == Mode::Setup) {
      const auto& a = *process->services().assets;
      data.SetCityLevel(kCity);
      data.SetTotalMoney(50'000'000);
      data.SetMaxShield(100);
      // The check accepts fewer than 30 reports, so at one shield per blocked shutdown 100 cannot
      // run out.
      data.SetCurrentShield(100);
      data.SetBuildingLevel(a.citiesMapSO.cityMapDatas[kCity].cityName,
                            a.buildingsDataSO.citiesBuildingData[kCity].buildings[0].buildingName,
                            3);
      prefs.SetString(kBaseMoney, std::to_string(data.GetTotalMoney()));
      prefs.SetInt(kBaseShields, data.GetCurrentShield());
      // Has to come before _exit, which ends the process without running destructors.
      data.CommitPlayerState();
      _exit(0);
    }
    // Sent before the scene loads, so it describes what the previous child's kill left on disk,
    // untouched by raids of this run.
    testsupport::SendReport(fd, Measure(data, prefs));
    engine.scenes().LoadScene(game::RegisterGameScenes(engine, *process));
    std::size_t seen = data.AttackReports ? data.AttackReports->size() : 0;
    std::size_t atStart = 0;
    bool started = false;
    // Bounds a child in which too few raids come; falling out of the loop ends it with code 7.
    for (long long frame = 0; frame < 20000; ++frame) {
      engine.Frame();
      const std::size_t now = data.AttackReports ? data.AttackReports->size() : 0;
      if (!started) {
        started = true;
        // Still the count from before the first frame, because seen is updated further down. A
        // raid in that frame thus counts towards the two that Finish waits for.
        atStart = seen;
      }
      if (now != seen) testsupport::SendStep(fd, kRaid);
      seen = now;
      if (mode == Mode::Play && now >= kEnough) testsupport::SendStep(fd, kDone);
      if (mode == Mode::Finish && now >= atStart + 2) {
        testsupport::SendReport(fd, Measure(data, prefs));
        _exit(0);
      }
    }
    _exit(7);
  }
}

// A raid of 1000 applied twice but reported once would give 2000 on the left and 1000 on the
// right; a report whose loss was not saved fails the other way.
void ExpectOnce(const Counts& c, const std::string& when) {
  SCOPED_TRACE(when);
  EXPECT_EQ(c.baseMoney - c.money, c.taken) << "the cash lost is what the reports say was taken";
  EXPECT_EQ(c.baseShields - c.shields, c.blocked) << "one shield per blocked shutdown";
  EXPECT_EQ(c.repeated, 0) << "no raid applied twice";
  EXPECT_LT(c.reports, 30) << "the history's limit would hide a repeat";
}

TEST(BotKillTest, AKillRightAfterARaidNeverAppliesItTwice) {
  testsupport::TempDir dir("bot-kill");
  const fs::path assets = FastBotAssets(dir.path());
  const fs::path folder = dir.path() / "data";
  fs::create_directories(folder);
  int children = 0;
  auto k = testsupport::CampaignOfModes(
      [&](Mode mode, int* fd) {
        // Counted in the parent before the fork and captured by value, so each child gets its own
        // number.
        const int n = children++;
        return testsupport::ForkWithPipe(
            [&, mode, n](int writeFd) { RunChild(folder, assets, mode, n, writeFd); }, fd);
      },
      Mode::Setup, Mode::Play, Mode::Finish);
  k.steps = std::string(1, kRaid);
  k.mustKill = std::string(1, kRaid);
  k.rounds = 10;
  k.seed = 38;
  k.done = kDone;
  k.stepTimeoutMs = 60000;
  k.stepName = [](char) { return std::string("a raid took effect"); };
  Counts atEnd;
  testsupport::RunKillCampaign<Counts>(k, ExpectOnce, &atEnd);
  // A fatal failure inside a called function returns only from that function, so the test has to
  // stop itself here.
  if (HasFatalFailure()) return;
  EXPECT_GE(atEnd.reports, 6) << "too few raids to prove anything";
  // Without at least one blocked shutdown and one loss, the equalities would hold as 0 = 0.
  EXPECT_GT(atEnd.blocked, 0);
  EXPECT_GT(atEnd.taken, 0);
}

}  // namespace
}  // namespace bottest
