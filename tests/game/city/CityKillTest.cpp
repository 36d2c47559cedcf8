// Whatever a build or a city's unlock pays and grants is kept exactly once,
// whatever moment the process is killed at. A child process boots the real
// game in virtual time and plays city after city through the build view:
// it builds every landmark, completes the city, follows the map to the next
// and collects the new city's rewards, reporting each step; the parent kills
// it with SIGKILL after a chosen step (and a random moment more).
//
// Each child first reports the saved state as the next start sees it: the
// cash spent is what the saved levels cost, the XP is one per saved level,
// the house tokens of the city being built one per level, and every city
// reached has paid its unlock cash and dice once, or still has them owed
// (marked owed, or pending in the reward panel). Board rush runs for the
// whole campaign, so every city from the third on has also paid the rush's
// cash and dice for the city before it once, or still owes them (its
// new-city set-up owed, or the rush's set pending). Each child's clock starts
// an hour past the one before, so no child's clock runs behind what an
// earlier one saved; the dice start at their capacity, so those hours bring
// no free dice.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameProcess.h"
#include "game/city/BuildScene/BuildManager.h"
#include "game/city/BuildScene/BuildingCard.h"
#include "game/city/BuildScene/FullUpgradedCity.h"
#include "game/city/Map/MapPanelScript.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/Features/Reward/IXpManager.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/BuildingsDataSO.h"
#include "game/core/config/CitiesMapSO.h"
#include "game/core/config/ConfigAssets.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameChild.h"
#include "tests/support/RewardPanelDriver.h"
#include "tests/support/TempDir.h"

namespace citytest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBaseMoney = "KillTestBaseMoney";
constexpr const char* kBaseDice = "KillTestBaseDice";
constexpr const char* kBaseHouses = "KillTestBaseHouses";
constexpr int kCities = 3;  // the child builds cities 0 .. kCities - 1

// Where the n-th child's clock starts.
engine::DateTime ChildStart(int n) {
  return engine::DateTime(2030, 1, 1, 0, 30, 0, 0, engine::DateTimeKind::Utc).AddHours(n);
}
// The saved state and what it should be.
struct Counts {
  int cityLevel = 0;
  long long money = 0, expectedMoney = 0;
  long long dice = 0, expectedDice = 0;
  long long xp = 0, levels = 0;
  long long houses = 0, levelsOfCurrentCity = 0;
  int citiesPaid = 0;
};

constexpr char kSteps[] = {'b', 'c', 'u', 'k', 'b', 'g', 'm', 'b', 'c', 'k', 'b', 'u', 'g', 'm'};
// Sent once nothing is left to play.
constexpr char kDone = 'z';
const char* StepName(char step) {
  switch (step) {
    case 'b':
      return "build tapped";
    case 'c':
      return "city completed";
    case 'g':
      return "completion panel's button";
    case 'u':
      return "unlock rewards handed over";
    case 'k':
      return "collect tapped";
    default:
      return "cash paid";
  }
}

enum class Mode { Setup, Play, Finish };

// Stores the XP of builds and repairs through the wallet.
class KeptXp : public game::IXpManager {
 public:
  void GainXp(int count, engine::Vector3 from, const std::string& reason,
              std::function<void(bool)> after, bool showAnim) override {
    if (reason == "Build" || reason == "Fix")
      game::GameManager::instance()->currencyManager->AddXp(count, from, false, showAnim);
    if (after) after(false);
  }
  bool ReachedMaxLevel() override { return false; }
};

Counts Measure(game::DataManager& data, platform::PlayerPrefs& prefs,
               const game::config::ConfigAssets& assets) {
  Counts c;
  c.cityLevel = data.GetCityLevel();
  long long spent = 0;
  for (int city = 0; city <= c.cityLevel && city < kCities + 1; ++city) {
    const std::string name = assets.citiesMapSO.cityMapDatas[std::size_t(city)].cityName;
    for (const auto& building :
         assets.buildingsDataSO.citiesBuildingData[std::size_t(city)].buildings) {
      const int level = data.GetBuildingLevel(name, building.buildingName);
      c.levels += level;
      if (city == c.cityLevel) c.levelsOfCurrentCity += level;
      for (int l = 0; l < level; ++l) spent += building.upgradeCost[std::size_t(l)];
    }
  }
  // What each reached city paid, or still owes.
  long long paidCash = 0, paidDice = 0;
  const auto pending = data.GetPendingRewards();
  auto pendingOf = [&](const char* reason, const char* itemType) {
    for (const auto& set : pending.Sets)
      if (set.Reason == reason)
        for (const auto& item : set.Items)
          if (item.ItemType == itemType) return true;
    return false;
  };
  auto sumOf = [](const game::config::RewardList& rewards, long long* cash, long long* dice) {
    *cash = *dice = 0;
    for (const auto& reward : rewards) {
      if (const auto* r = reward.As<game::config::CashReward>()) *cash += (long long)r->cashAmount;
      if (const auto* r = reward.As<game::config::DiceReward>()) *dice += r->diceAmount;
    }
  };
  for (int city = 1; city <= c.cityLevel; ++city) {
    long long cash = 0, dice = 0;
    sumOf(assets.citiesMapSO.cityMapDatas[std::size_t(city)].unlockRewards, &cash, &dice);
    const bool current = city == c.cityLevel;
    const bool owed = current && data.GetCityUnlockPending() == city;
    const bool cashPending = current && pendingOf("CompleteTown", "Money");
    const bool dicePending = current && pendingOf("CompleteTown", "Dice");
    if (!owed && !cashPending) paidCash += cash;
    if (!owed && !dicePending) paidDice += dice;
    if (!owed && !cashPending && !dicePending) ++c.citiesPaid;
    if (city < 2) continue;
    // The rush's rewards for the city before, paid by the new city's set-up.
    sumOf(assets.boardRushDataSO.CitiesData[std::size_t(city - 1)].rewards, &cash, &dice);
    const bool setUpOwed = owed || (current && data.GetCityUnlockCascadePending() == city);
    if (!setUpOwed && !(current && pendingOf("BoardRush", "Money"))) paidCash += cash;
    if (!setUpOwed && !(current && pendingOf("BoardRush", "Dice"))) paidDice += dice;
  }
  c.money = (long long)data.GetTotalMoney();
  c.expectedMoney = std::stoll(prefs.GetString(kBaseMoney, "0")) - spent + paidCash;
  c.dice = data.GetTotalDice();
  c.expectedDice = prefs.GetInt(kBaseDice, 0) + paidDice;
  c.xp = data.GetXP();
  c.houses = data.GetHouseToken() - prefs.GetInt(kBaseHouses, 0);
  return c;
}

[[noreturn]] void RunChild(const fs::path& folder, Mode mode, engine::DateTime start, int fd) {
  {
    // Coarse frames: the routines wait the same game time in fewer frames.
    testsupport::GameChild child(folder, 9, 20, {}, start);
    engine::Engine& engine = child.engine();
    auto& process = child.process;
    game::DataManager& data = process->dataManager();
    platform::PlayerPrefs& prefs = data.Prefs();
    const auto& assets = *process->services().assets;
    if (mode == Mode::Setup) {
      data.SetTotalMoney(1'000'000'000);
      // At the dice capacity: no free dice come with the hours between starts.
      data.SetTotalDice(std::max(data.GetTotalDice(), data.GetDiceMaxCapacity()));
      prefs.SetString(kBaseMoney, std::to_string(data.GetTotalMoney()));
      prefs.SetInt(kBaseDice, data.GetTotalDice());
      prefs.SetInt(kBaseHouses, data.GetHouseToken());
      data.SetNextLevelXp(1'000'000);
      // Board rush running past the campaign's end.
      data.SetBoardRushTime(start.AddYears(10));
      data.CommitPlayerState();
      _exit(0);
    }
    const Counts atStart = Measure(data, prefs, assets);
    testsupport::SendReport(fd, atStart);

    KeptXp xp;
    engine.scenes().LoadScene(game::RegisterGameScenes(engine, *process));
    game::GameManager* hub = game::GameManager::instance();
    auto* panel = testsupport::FindRewardPanel();
    if (hub == nullptr || panel == nullptr) _exit(6);
    hub->xpManager = &xp;

    auto step = [&](char s) { testsupport::SendStep(fd, s); };
    uint64_t moneySeen = data.GetTotalMoney();
    bool completionSeen = false, collectReported = false;
    int owedSeen = data.GetCityUnlockPending();
    long long idle = 0;
    for (long long frame = 0;; ++frame) {
      engine.Frame();
      const int owed = data.GetCityUnlockPending();
      if (owedSeen >= 0 && owed < 0) step('u');
      owedSeen = owed;
      if (testsupport::PanelShown(*panel)) {
        // Every step of the set (the cash and dice, then the pack) waits for a tap.
        if (!testsupport::ShowPlaying(*panel) && !testsupport::ClaimPlaying(*panel) &&
            testsupport::CollectInteractable(*panel)) {
          testsupport::TapCollect(*panel);
          if (!collectReported) step('k');
          collectReported = true;
        }
      } else {
        collectReported = false;
      }
      if (data.GetTotalMoney() > moneySeen) step('m');
      moneySeen = data.GetTotalMoney();

      auto* build = dynamic_cast<game::BuildManager*>(hub->buildManager().Get());
      const bool busy = testsupport::RewardsShowing(*panel) ||
                        !data.GetPendingRewards().Sets.empty() || owed >= 0 ||
                        data.GetCityUnlockCascadePending() >= 0 || !hub->SceneNotChanging();
      if (build == nullptr) {
        if (busy || !hub->canRollAgain) continue;
        if (mode == Mode::Finish || data.GetCityLevel() >= kCities) {
          if (mode == Mode::Finish) {
            const Counts atEnd = Measure(data, prefs, assets);
            testsupport::SendReport(fd, atEnd);
            _exit(0);
          }
          if (idle++ == 0) step(kDone);
          continue;
        }
        hub->LoadSceneBuildButton();
        continue;
      }
      if (!build->backToBoardButton->interactable()) continue;
      if (build->fullUpgradedCity->IsShown()) {
        if (!completionSeen) {
          completionSeen = true;
          step('c');
        }
        build->fullUpgradedCity->Go();
        step('g');
        continue;
      }
      completionSeen = false;
      if (mode == Mode::Finish) {
        build->GoToBoard();
        continue;
      }
      for (game::BuildingCard* card : build->createdCards) {
        if (!card->gameObject().activeSelf() || card->ReachedMaxLevel() ||
            card->GetUpgradeProcess())
          continue;
        card->Click();
        step('b');
        break;
      }
    }
  }
}

pid_t StartChild(const fs::path& folder, Mode mode, engine::DateTime start, int* fd) {
  return testsupport::ForkWithPipe([&](int writeFd) { RunChild(folder, mode, start, writeFd); },
                                   fd);
}

void ExpectKeptOnce(const Counts& c, const std::string& when) {
  SCOPED_TRACE(when + ": city " + std::to_string(c.cityLevel));
  EXPECT_EQ(c.money, c.expectedMoney) << "cash: the levels' costs paid, each reward once";
  EXPECT_EQ(c.dice, c.expectedDice);
  EXPECT_EQ(c.xp, c.levels) << "one XP per saved level";
  // The board places the house tokens once the player is back on it, which
  // happens only after a city's completion here.
  if (c.cityLevel == 0) {
    EXPECT_EQ(c.houses, c.levelsOfCurrentCity);
  }
}

TEST(CityKillTest, AKillAtAnyStepOfBuildingOrUnlockingLosesNothingAndPaysNothingTwice) {
  testsupport::TempDir dir("city-kill");
  int children = 0;
  auto k = testsupport::CampaignOfModes(
      [&dir, &children](Mode mode, int* fd) {
        return StartChild(dir.path(), mode, ChildStart(children++), fd);
      },
      Mode::Setup, Mode::Play, Mode::Finish);
  k.steps = std::string(std::begin(kSteps), std::end(kSteps));
  k.mustKill = "bcuk";
  k.rounds = int(std::size(kSteps));
  k.seed = 2027;
  // Builds come often: a kill after one of the first few of a round.
  k.occurrence = [](char step, std::mt19937& random) {
    return step == 'b' ? 1 + int(random() % 6) : 1;
  };
  k.done = kDone;
  k.stepTimeoutMs = 60000;
  k.stepName = StepName;
  k.unfinished = "what was owed was not paid";
  Counts atEnd;
  testsupport::RunKillCampaign<Counts>(k, ExpectKeptOnce, &atEnd);
  if (HasFatalFailure()) return;
  EXPECT_EQ(atEnd.citiesPaid, atEnd.cityLevel) << "every city reached has paid its rewards";
  EXPECT_GE(atEnd.cityLevel, 1) << "too little played to prove anything";
}

}  // namespace
}  // namespace citytest
