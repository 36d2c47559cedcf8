// The jail and the colour wheel settle exactly once, whatever moment the
// process is killed at. A child boots the real game in virtual time, plays
// the flow to its end and reports each step; the parent kills it after a
// chosen step (and a random moment more). A last child starts on what was
// saved and plays whatever was resumed to its end: the jail's fine or dice
// once, the cash-in's three points and its wheel's prize once, the roll gate
// open and nothing left owed.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/ui/Button.h"
#include "game/board/ColorSet/ColorSetScript.h"
#include "game/board/ColorSet/ColorWheelController.h"
#include "game/board/ColorSet/ColorWheelPanelView.h"
#include "game/board/TileAction/JailManager.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameProcess.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/SceneController.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameChild.h"
#include "tests/support/RewardPanelDriver.h"
#include "tests/support/TempDir.h"

namespace boardkilltest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBaseMoney = "KillTestBaseMoney";
constexpr const char* kBaseDice = "KillTestBaseDice";
constexpr long long kFine = 2500;
constexpr long long kWheelCash = 5000;

enum class Flow { Jail, Wheel };
enum class Mode { Setup, Play, Check };

struct Counts {
  long long moneyGained = 0;
  long long diceGained = 0;
  long long xp = 0;
  long long jailKept = 0;     // the jail's saved state
  long long wheelOwed = 0;    // the wheel's saved record
  long long xpOwed = 0;       // the cash-in's points not yet granted
  long long pendingCash = 0;  // cash pending in the reward panel
  long long gateOpen = 0;
};

// The shipped assets with a wheel whose only prize is 5000 cash, so what a
// resumed wheel pays is known whichever draw it makes.
fs::path WheelAssets(const fs::path& root) {
  const fs::path shipped = fs::path(GAME_SOURCE_DIR) / "assets";
  fs::create_directories(root / "config");
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "config")
      fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(shipped / "config"))
    if (entry.path().filename() != "colorWheelDataSO.json")
      fs::create_symlink(entry.path(), root / "config" / entry.path().filename());
  nlohmann::json wheel =
      nlohmann::json::parse(std::ifstream(shipped / "config" / "colorWheelDataSO.json"));
  for (const char* list : {"cashItems", "diceItems", "albumItems", "chestItems"})
    for (auto& item : wheel[list]) item["chance"] = 0;
  wheel["cashItems"][0]["chance"] = 1;
  wheel["cashItems"][0]["cashReward"]["cashAmount"] = kWheelCash;
  std::ofstream(root / "config" / "colorWheelDataSO.json") << wheel.dump(2);
  return root;
}

Counts Measure(game::DataManager& data) {
  Counts c;
  platform::PlayerPrefs& prefs = data.Prefs();
  c.moneyGained = (long long)data.GetTotalMoney() - std::stoll(prefs.GetString(kBaseMoney, "0"));
  c.diceGained = data.GetTotalDice() - prefs.GetInt(kBaseDice, 0);
  c.xp = data.GetXP();
  c.jailKept = prefs.HasKey(game::JailManager::kJailStateKey) ? 1 : 0;
  c.wheelOwed = prefs.HasKey(game::ColorWheelController::kPendingWheelKey) ? 1 : 0;
  if (prefs.HasKey(game::ColorSetScript::kCashInKey)) {
    const std::string text = prefs.GetString(game::ColorSetScript::kCashInKey, "");
    c.xpOwed = std::stoll(text.substr(text.find('_') + 1));
  }
  for (const auto& set : data.GetPendingRewards().Sets)
    for (const auto& item : set.Items)
      if (item.ItemType == "Money") c.pendingCash += (long long)item.CashAmount;
  if (game::GameManager* hub = game::GameManager::instance())
    c.gateOpen = hub->canRollAgain && hub->rollBlockerCount == 0 ? 1 : 0;
  return c;
}

template <typename T>
T* Find(engine::Engine& engine) {
  return engine.FindObjectOfType<T>();
}

// Plays one tap of whatever a resumed or running flow waits for: the jail's
// roll, the wheel's spin, the reward panel's collect.
void PlayOneTap(engine::Engine& engine) {
  if (auto* jail = Find<game::JailManager>(engine); jail && jail->canRoll) jail->RollForJail();
  if (auto* wheel = Find<game::ColorWheelPanelView>(engine);
      wheel && wheel->IsShown() && wheel->spinPressable && !wheel->IsSpinning())
    wheel->ClickOnButton();
  auto* panel = testsupport::FindRewardPanel();
  if (panel && testsupport::RewardsShowing(*panel) && !testsupport::ShowPlaying(*panel) &&
      !testsupport::ClaimPlaying(*panel) && testsupport::CollectInteractable(*panel))
    testsupport::TapCollect(*panel);
}

bool Settled(game::DataManager& data) {
  const Counts c = Measure(data);
  return c.gateOpen && !c.jailKept && !c.wheelOwed && !c.xpOwed &&
         data.GetPendingRewards().Sets.empty();
}

[[noreturn]] void RunChild(const fs::path& folder, const fs::path& assets, Flow flow, Mode mode,
                           int fd) {
  {
    testsupport::GameChild child(folder, 11, 0, assets);
    engine::Engine& engine = child.engine();
    game::DataManager& data = child.process->dataManager();
    if (mode == Mode::Setup) {
      data.Prefs().SetString(kBaseMoney, std::to_string(data.GetTotalMoney()));
      data.Prefs().SetInt("TotalDice", 200);
      data.Prefs().SetInt(kBaseDice, 200);
      for (int i = 0; i < 3; ++i) data.Prefs().SetInt("LevelRed" + std::to_string(i), 5);
      data.CommitPlayerState();
      _exit(0);
    }
    const Counts atStart = Measure(data);
    testsupport::SendReport(fd, atStart);
    engine.scenes().LoadScene(game::RegisterGameScenes(engine, *child.process));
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
      frames(20, {});
      if (!frames(20000, [&] {
            PlayOneTap(engine);
            return Settled(data);
          }))
        _exit(7);
      const Counts atEnd = Measure(data);
      testsupport::SendReport(fd, atEnd);
      _exit(0);
    }
    // The start sequence runs in the first frames.
    frames(30, {});
    if (!frames(2000, [&] { return hub->SceneNotChanging() && hub->canRollAgain; })) _exit(8);
    auto step = [&](char s) { testsupport::SendStep(fd, s); };
    if (flow == Flow::Jail) {
      auto* jail = Find<game::JailManager>(engine);
      // As the landing leaves it: the gate closed until the jail ends.
      hub->canRollAgain = false;
      jail->GotoJail(uint64_t(kFine), 1);
      step('e');
      while (jail->inJail) {
        if (jail->canRoll) {
          jail->RollForJail();
          step('r');
        }
        engine.Frame();
      }
      step('b');
    } else {
      auto* sets = Find<game::ColorSetScript>(engine);
      sets->ActivationColorSetReward(21);
      step('c');
      auto* view = Find<game::ColorWheelPanelView>(engine);
      auto* panel = testsupport::FindRewardPanel();
      if (!frames(2000, [&] { return view->IsShown() && view->spinPressable; })) _exit(9);
      step('w');
      view->ClickOnButton();
      step('s');
      if (!frames(2000, [&] {
            return testsupport::RewardsShowing(*panel) && !testsupport::ShowPlaying(*panel) &&
                   testsupport::CollectInteractable(*panel);
          }))
        _exit(10);
      step('p');
      testsupport::TapCollect(*panel);
      step('k');
      if (!frames(2000, [&] { return Settled(data); })) _exit(11);
      step('b');
    }
    for (;;) engine.Frame();
  }
}

pid_t StartChild(const fs::path& folder, const fs::path& assets, Flow flow, Mode mode, int* fd) {
  return testsupport::ForkWithPipe(
      [&](int writeFd) { RunChild(folder, assets, flow, mode, writeFd); }, fd);
}

bool RunToEnd(const fs::path& folder, const fs::path& assets, Flow flow, Mode mode, Counts* atStart,
              Counts* atEnd) {
  int fd = -1, status = 0;
  const pid_t pid = StartChild(folder, assets, flow, mode, &fd);
  if (pid <= 0) return false;
  bool ok = atStart == nullptr || testsupport::ReadReport(fd, atStart, 60000);
  ok = ok && (atEnd == nullptr || testsupport::ReadReport(fd, atEnd, 120000));
  ok = waitpid(pid, &status, 0) == pid && ok;
  close(fd);
  return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Plays rounds of `flow`, each killed after the next of `steps`, and checks
// every start and the end with `expect`.
void Campaign(Flow flow, const std::string& steps, unsigned seed,
              const std::function<void(const Counts&, const Counts&)>& expect) {
  testsupport::TempDir assetsDir("board-kill-assets");
  const fs::path assets = WheelAssets(assetsDir.path() / "assets");
  std::mt19937 random(seed);
  for (int round = 0; round < 2 * int(steps.size()); ++round) {
    const char target = steps[std::size_t(round) % steps.size()];
    SCOPED_TRACE("round " + std::to_string(round) + ", kill after: " + target);
    testsupport::TempDir dir("board-kill");
    ASSERT_TRUE(RunToEnd(dir.path(), assets, flow, Mode::Setup, nullptr, nullptr));
    int fd = -1, status = 0;
    const pid_t pid = StartChild(dir.path(), assets, flow, Mode::Play, &fd);
    ASSERT_GT(pid, 0);
    Counts fresh;
    ASSERT_TRUE(testsupport::ReadReport(fd, &fresh, 60000));
    EXPECT_EQ(fresh.moneyGained, 0);
    char c = 0;
    int seen = 0;
    const int wanted = target == 'r' ? 1 + int(random() % 3) : 1;
    bool ended = false;
    // A flow may end before the n-th roll (an early double): killed at its end then.
    while (seen < wanted && !ended && testsupport::ReadStep(fd, &c, 60000)) {
      seen += c == target ? 1 : 0;
      ended = c == 'b';
    }
    ASSERT_TRUE(seen == wanted || ended) << "the child stopped before the step";
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
    kill(pid, SIGKILL);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(fd);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;

    Counts atStart, atEnd;
    ASSERT_TRUE(RunToEnd(dir.path(), assets, flow, Mode::Check, &atStart, &atEnd))
        << "the resumed flow did not settle";
    expect(atStart, atEnd);
  }
}

TEST(BoardFlowKillTest, AJailKilledAnywhereFinesOrPaysOnceAtTheNextStart) {
  Campaign(Flow::Jail, "err", 2028, [](const Counts& atStart, const Counts& atEnd) {
    // Killed in jail: still kept, nothing settled; killed after: settled.
    if (atStart.jailKept) {
      EXPECT_EQ(atStart.moneyGained, 0);
      EXPECT_EQ(atStart.diceGained, 0);
    }
    const bool fined = atEnd.moneyGained == -kFine && atEnd.diceGained == 0;
    const bool freed = atEnd.moneyGained == 0 && atEnd.diceGained >= 1 && atEnd.diceGained <= 6;
    EXPECT_TRUE(fined != freed) << "money " << atEnd.moneyGained << ", dice " << atEnd.diceGained;
    EXPECT_EQ(atEnd.jailKept, 0);
    EXPECT_EQ(atEnd.gateOpen, 1);
  });
}

TEST(BoardFlowKillTest, ACashInAndItsWheelKilledAnywherePayTheirPointsAndPrizeOnce) {
  Campaign(Flow::Wheel, "cwspk", 2029, [](const Counts& atStart, const Counts& atEnd) {
    // The cash-in owes its wheel from its first commit: the prize is owed,
    // pending in the panel or paid, once.
    const long long owed = atStart.wheelOwed ? kWheelCash : 0;
    EXPECT_EQ(atStart.moneyGained + atStart.pendingCash + owed, kWheelCash);
    EXPECT_EQ(atStart.xp + atStart.xpOwed, 3);
    EXPECT_EQ(atEnd.moneyGained, kWheelCash) << "paid once";
    EXPECT_EQ(atEnd.xp, 3);
    EXPECT_EQ(atEnd.wheelOwed + atEnd.xpOwed + atEnd.pendingCash, 0);
    EXPECT_EQ(atEnd.gateOpen, 1);
  });
}

}  // namespace
}  // namespace boardkilltest
