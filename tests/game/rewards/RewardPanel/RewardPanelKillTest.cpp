// Every reward the panel shows is paid exactly once, whatever moment the
// process is killed at. A child process boots the real game (its process
// services, background writer and gameplay scene) in virtual time and, over
// and over, hands the panel a set of cash, dice, an album pack and a pawn and
// collects it, reporting each step; the parent kills it with SIGKILL at a
// chosen step (and a random moment after it). The album and the pawns are
// stand-ins that append to their saved documents, so a grant paid twice shows.
//
// Each child first reports what the saved state holds, as the next start sees
// it: for every kind, what was granted plus what is still pending must equal
// what was handed over. A last child pays whatever is pending and must end
// with everything handed over paid once.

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
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameProcess.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/ConfigAssets.h"
#include "game/rewards/RewardPanel/RewardManager.h"
#include "game/rewards/RewardPanel/RewardManagerAlbumPack.h"
#include "game/rewards/RewardPanel/RewardManagerDice.h"
#include "game/rewards/RewardPanel/RewardManagerMoney.h"
#include "game/rewards/RewardPanel/RewardManagerPawnLocked.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/rewards/RewardFakes.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameChild.h"
#include "tests/support/RewardPanelDriver.h"
#include "tests/support/TempDir.h"

namespace rewardtest {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kCash = 1100;
constexpr int kDice = 215;
constexpr const char* kHandedOver = "KillTestHandedOver";
constexpr const char* kBaseMoney = "KillTestBaseMoney";
constexpr const char* kBaseDice = "KillTestBaseDice";

// What the saved state holds, as a start sees it.
struct Counts {
  int handedOver = 0;
  long long moneyGained = 0;
  long long diceGained = 0;
  int cards = 0;
  int pawns = 0;
  int pendingMoney = 0, pendingDice = 0, pendingPacks = 0, pendingPawns = 0;
  int cardsPerPack = 0;
};

// The steps a child reports, in the order of one set.
constexpr char kSteps[] = {'h', 's', 'c', 'm', 'p', 'w', 'e', 'd'};
const char* StepName(char step) {
  switch (step) {
    case 'h':
      return "handed over";
    case 's':
      return "showing";
    case 'c':
      return "collect tapped";
    case 'm':
      return "cash paid";
    case 'p':
      return "pack opened";
    case 'w':
      return "pawn revealed";
    case 'e':
      return "pawn equipped";
    default:
      return "closed";
  }
}

enum class Mode { Setup, Play, Finish };

Counts Measure(game::DataManager& data, platform::PlayerPrefs& prefs, int cardsPerPack) {
  Counts c;
  c.cardsPerPack = cardsPerPack;
  c.handedOver = prefs.GetInt(kHandedOver, 0);
  c.moneyGained =
      static_cast<long long>(data.GetTotalMoney()) - std::stoll(prefs.GetString(kBaseMoney, "0"));
  c.diceGained = data.GetTotalDice() - prefs.GetInt(kBaseDice, 0);
  c.cards = FakeAlbum::SavedCardCount();
  c.pawns = FakePawns::SavedPawnCount();
  for (const auto& set : data.GetPendingRewards().Sets)
    for (const auto& item : set.Items) {
      c.pendingMoney += item.ItemType == "Money";
      c.pendingDice += item.ItemType == "Dice";
      c.pendingPacks += item.ItemType == "AlbumPack";
      c.pendingPawns += item.ItemType == "PawnLocked";
    }
  return c;
}

[[noreturn]] void RunChild(const fs::path& folder, Mode mode, int fd) {
  {
    testsupport::GameChild child(folder, 5);
    engine::Engine& engine = child.engine();
    auto& process = child.process;
    game::DataManager& data = process->dataManager();
    platform::PlayerPrefs& prefs = data.Prefs();
    const int cardsPerPack =
        process->services().assets->albumPackDataSO.AlbumPacksData[0].CardsCount;
    if (mode == Mode::Setup) {
      prefs.SetString(kBaseMoney, std::to_string(data.GetTotalMoney()));
      prefs.SetInt(kBaseDice, data.GetTotalDice());
      prefs.SetInt(kHandedOver, 0);
      data.CommitPlayerState();
      _exit(0);
    }
    const Counts atStart = Measure(data, prefs, cardsPerPack);
    testsupport::SendReport(fd, atStart);

    FakeAlbum album;
    album.sets = process->services().assets->albumDataSO.albums.at(0).sets;
    FakePawns pawns;
    engine.scenes().LoadScene(game::RegisterGameScenes(engine, *process));
    game::GameManager* hub = game::GameManager::instance();
    auto* panel = testsupport::FindRewardPanel();
    if (hub == nullptr || panel == nullptr) _exit(6);
    hub->albumController = &album;
    hub->pawnController = &pawns;

    auto step = [&](char s) { testsupport::SendStep(fd, s); };
    bool shownReported = false, pawnReported = false;
    std::size_t cardsSeen = album.granted.size();
    uint64_t moneySeen = data.GetTotalMoney();
    int idleWithPending = 0;
    for (long long frame = 0;; ++frame) {
      engine.Frame();
      if (data.GetTotalMoney() != moneySeen) {
        moneySeen = data.GetTotalMoney();
        step('m');
      }
      if (album.granted.size() != cardsSeen) {
        cardsSeen = album.granted.size();
        step('p');
      }
      if (panel->IsShown()) {
        if (!shownReported && panel->showCoroutine.IsRunning()) {
          shownReported = true;
          step('s');
        }
        if (panel->style == game::RewardStyle::Pawn) {
          if (!pawnReported) {
            pawnReported = true;
            step('w');
          }
          if (panel->equipPawnButton->interactable() && !panel->claimCoroutine.IsRunning()) {
            panel->PawnClaimAndEquip();
            step('e');
          }
        } else if (!panel->showCoroutine.IsRunning() && !panel->claimCoroutine.IsRunning() &&
                   panel->collectBtn->interactable()) {
          panel->ButtonClick();
          step('c');
        }
        continue;
      }
      if (panel->IsShowingRewards()) continue;
      if (shownReported) {
        shownReported = pawnReported = false;
        step('d');
      }
      if (data.GetPendingRewards().Sets.empty()) {
        idleWithPending = 0;
        if (mode == Mode::Finish) {
          const Counts atEnd = Measure(data, prefs, cardsPerPack);
          testsupport::SendReport(fd, atEnd);
          _exit(0);
        }
        // A feature's own change and the hand-over commit together.
        prefs.SetInt(kHandedOver, prefs.GetInt(kHandedOver, 0) + 1);
        panel->GetMultipleRewards(
            {std::make_shared<game::RewardManagerMoney>(std::make_shared<game::CashReward>(
                 kCash, game::config::StoreCashPackage::First, 0)),
             std::make_shared<game::RewardManagerDice>(std::make_shared<game::DiceReward>(kDice)),
             std::make_shared<game::RewardManagerAlbumPack>(
                 std::make_shared<game::AlbumReward>(game::config::AlbumType::Basic)),
             std::make_shared<game::RewardManagerPawnLocked>(
                 std::make_shared<game::PawnReward>(game::config::PawnType::Duck))},
            "KillTest", std::make_shared<game::DefaultRewardHeaderConfig>(), nullptr,
            frame % 2 ? game::RewardStyle::Box : game::RewardStyle::Chest, true, false,
            game::SceneType::Board);
        step('h');
      } else if (++idleWithPending > 600) {
        _exit(7);  // a pending set that never shows
      }
    }
  }
}

pid_t StartChild(const fs::path& folder, Mode mode, int* fd) {
  return testsupport::ForkWithPipe([&](int writeFd) { RunChild(folder, mode, writeFd); }, fd);
}

void ExpectPaidOnce(const Counts& c, const std::string& when) {
  SCOPED_TRACE(when);
  EXPECT_GE(c.handedOver, 0);
  EXPECT_EQ(c.moneyGained, (long long)kCash * (c.handedOver - c.pendingMoney));
  EXPECT_EQ(c.diceGained, (long long)kDice * (c.handedOver - c.pendingDice));
  EXPECT_EQ(c.cards, c.cardsPerPack * (c.handedOver - c.pendingPacks));
  EXPECT_EQ(c.pawns, c.handedOver - c.pendingPawns);
}

TEST(RewardPanelKillTest, AKillAtAnyStepOfAShowPaysEveryRewardExactlyOnce) {
  testsupport::TempDir dir("reward-kill");
  auto k = testsupport::CampaignOfModes(
      [&dir](Mode mode, int* fd) { return StartChild(dir.path(), mode, fd); }, Mode::Setup,
      Mode::Play, Mode::Finish);
  k.steps = k.mustKill = std::string(std::begin(kSteps), std::end(kSteps));
  // Each step aimed at, a second time for some rounds (the next set).
  k.rounds = 24;
  k.seed = 2026;
  k.stepTimeoutMs = 20000;
  k.finishTimeoutMs = 60000;
  k.stepName = StepName;
  k.unfinished = "the pending sets were not paid";
  Counts atEnd;
  testsupport::RunKillCampaign<Counts>(k, ExpectPaidOnce, &atEnd);
  if (HasFatalFailure()) return;
  EXPECT_EQ(atEnd.pendingMoney + atEnd.pendingDice + atEnd.pendingPacks + atEnd.pendingPawns, 0);
  EXPECT_GT(atEnd.handedOver, k.rounds / 2) << "too few sets handed over to prove anything";
}

}  // namespace
}  // namespace rewardtest
