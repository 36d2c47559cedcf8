// A community chest game pays its cash and each step's rewards exactly once,
// whatever moment the process is killed at. Each child is the next start:
// the recovery of a game cut short pays what it owes, then a new game opens
// (its claim time set back), three presses find friends and the fourth a
// key, the step rewards' panel and the reward screen are collected; the
// parent kills it at a chosen step.
//
// Every step multiplies by 1 (so every game owes the jackpot J once) and
// pays 10 dice (step 0, which is never paid, 1000). The child counts each
// opening and each friend press in keys of its own, saved with the
// opening's and the press's commit; every start must find the cash paid,
// pending and owed by a game cut short equal to J per opening, and the dice
// paid, pending and owed equal to 10 per friend step.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <iterator>
#include <string>

#include "engine/app/Engine.h"
#include "engine/ui/Button.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameProcess.h"
#include "game/core/Data/CommunityChestJsonData.h"
#include "game/core/Data/FriendJsonData.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/social/CommunityChest/CommunityChestController.h"
#include "game/social/CommunityChest/CommunityChestSceneView.h"
#include "game/social/Friends/FriendsController.h"
#include "game/social/Friends/FriendsModel.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameChild.h"
#include "tests/support/KillChildPlay.h"
#include "tests/support/RewardPanelDriver.h"
#include "tests/support/TempDir.h"

namespace chestkilltest {
namespace {

namespace fs = std::filesystem;

constexpr int kBaseDice = 1000;  // above the capacity: no free dice come back
constexpr int kStepDice = 10;
constexpr const char* kOpenedKey = "KillTestChestOpened";
constexpr const char* kStepsKey = "KillTestChestSteps";
constexpr const char* kJackpotKey = "KillTestChestJackpot";

struct Counts {
  int opened = 0, steps = 0;
  long long jackpot = 0;
  long long cashGained = 0, pendingCash = 0, owedCash = 0;
  int diceGained = 0, pendingDice = 0, owedDice = 0;
};

constexpr char kSteps[] = {'o', 's', 'f', 'k', 'r', 'p', 'c', 'b'};
const char* StepName(char step) {
  switch (step) {
    case 'o':
      return "chest opened";
    case 's':
      return "start button clickable";
    case 'f':
      return "friend step pressed";
    case 'k':
      return "key pressed";
    case 'r':
      return "reward panel shown";
    case 'p':
      return "collect tapped";
    case 'c':
      return "chest cash collected";
    default:
      return "the start done";
  }
}

enum class Mode { Setup, Play, Finish };

game::config::CommunityChestDataSO Flat(const game::config::CommunityChestDataSO& shipped) {
  game::config::CommunityChestDataSO data = shipped;
  for (std::size_t i = 0; i < data.stepsData.size(); ++i) {
    data.stepsData[i].Multiplier = 1;
    // The crowns stay (the configuration needs them); no contest runs, so they pay nothing.
    data.stepsData[i].rewards = {game::config::DiceReward{i == 0 ? 1000 : kStepDice},
                                 game::config::LiveOpsReward{1}};
  }
  return data;
}

Counts Measure(game::DataManager& data, platform::PlayerPrefs& prefs) {
  Counts c;
  c.opened = prefs.GetInt(kOpenedKey, 0);
  c.steps = prefs.GetInt(kStepsKey, 0);
  c.jackpot = std::stoll(prefs.GetString(kJackpotKey, "0"));
  c.cashGained = std::stoll(prefs.GetString("TotalMoney", "0"));
  c.diceGained = prefs.GetInt("TotalDice", 0) - kBaseDice;
  for (const auto& set : data.GetPendingRewards().Sets)
    for (const auto& item : set.Items) {
      if (item.ItemType == "Dice") c.pendingDice += item.DiceAmount;
      if (item.ItemType == "Money") c.pendingCash += (long long)item.CashAmount;
    }
  if (data.CommunityChestJson && data.CommunityChestJson->CommunityChestReward != 0) {
    c.owedCash = (long long)data.CommunityChestJson->CommunityChestReward;
    if (!data.CommunityChestJson->StepRewardsGranted)
      c.owedDice = kStepDice * data.CommunityChestJson->CommunityChestRewardIndex;
  }
  return c;
}

[[noreturn]] void RunChild(const fs::path& folder, Mode mode, int fd) {
  {
    testsupport::KillChild child(mode == Mode::Play, fd, folder, 23);
    engine::Engine& engine = child.engine();
    game::DataManager& data = child.data();
    platform::PlayerPrefs& prefs = data.Prefs();
    if (mode != Mode::Setup) testsupport::SendReport(fd, Measure(data, prefs));
    static game::config::CommunityChestDataSO flat;
    if (data.CommunityChestDataSO) {
      flat = Flat(*data.CommunityChestDataSO);
      data.CommunityChestDataSO = &flat;
    }
    game::GameManager* hub = child.LoadScenes();
    game::RewardManager* panel = child.panel;
    auto* chest = hub ? dynamic_cast<game::CommunityChestController*>(hub->communityChestController)
                      : nullptr;
    auto* friends = hub ? dynamic_cast<game::FriendsController*>(hub->friendsController) : nullptr;
    if (chest == nullptr || friends == nullptr || !chest->_model || !chest->_model->Enabled())
      _exit(6);
    game::CommunityChestJsonData& doc = *chest->_model->DataJson;
    if (mode == Mode::Setup) {
      prefs.SetInt("TotalDice", kBaseDice);
      prefs.SetString("TotalMoney", "0");
      friends->_model->DataJson->BotFriends = {{1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}};
      doc.FinishedTutorial = true;
      data.SetTestCommunityChestProgress(3);
      prefs.SetString(kJackpotKey, std::to_string(chest->TotalRewardSoFar()));
      data.CommitPlayerState();
      _exit(0);
    }
    for (int i = 0; i < 3; ++i) engine.Frame();
    auto step = child.Stepper();
    testsupport::RewardPanelPlayer panelPlayer;
    // The recovery's panel first; then a game of this start.
    bool opened = false, collected = false;
    int presses = 0;
    for (long long frame = 0; frame < 400000; ++frame) {
      engine.Frame();
      panelPlayer.Frame(*panel, step);
      if (testsupport::RewardsShowing(*panel) || !data.GetPendingRewards().Sets.empty()) {
        if (!opened) continue;
      }
      if (!opened) {
        if (doc.CommunityChestReward != 0 || !hub->canRollAgain || hub->IsAnyPanelOpen()) continue;
        opened = true;
        doc.CommunityChestClaimTime = data.Clock().Now().AddHours(-1);
        prefs.SetInt(kOpenedKey, prefs.GetInt(kOpenedKey, 0) + 1);
        chest->OpenCommunityChestPanel();
        step('o');
        continue;
      }
      game::CommunityChestSceneView* view = chest->sceneView;
      if (view && view->startButton->clickable && presses < 4) {
        step('s');
        if (presses < 3) prefs.SetInt(kStepsKey, prefs.GetInt(kStepsKey, 0) + 1);
        view->startButton->button->onClick.Invoke();
        step(presses < 3 ? 'f' : 'k');
        ++presses;
        continue;
      }
      if (view && view->rewardManager->IsShown() && !collected &&
          view->rewardManager->collectBtn->interactable()) {
        collected = true;
        view->rewardManager->collectBtn->onClick.Invoke();
        step('c');
        continue;
      }
      if (!collected || chest->sceneView != nullptr || !hub->canRollAgain ||
          testsupport::RewardsShowing(*panel) || !data.GetPendingRewards().Sets.empty())
        continue;
      testsupport::EndOfPlay(
          mode == Mode::Finish, data, fd, [&] { return Measure(data, prefs); }, step);
    }
  }
  _exit(7);
}

void ExpectPaidOnce(const Counts& c, const std::string& when) {
  SCOPED_TRACE(when);
  EXPECT_GT(c.jackpot, 0);
  EXPECT_EQ(c.cashGained + c.pendingCash + c.owedCash, c.jackpot * c.opened)
      << "each game's cash paid once";
  EXPECT_EQ(c.diceGained + c.pendingDice + c.owedDice, kStepDice * c.steps)
      << "each friend step's rewards paid once";
}

TEST(CommunityChestKillTest, AKillAtAnyStepOfTheGamePaysTheCashAndEachStepOnce) {
  testsupport::TempDir dir("chest-kill");
  auto k = testsupport::KillChild::Campaign<Mode>(dir.path(), RunChild, kSteps);
  k.occurrence = [](char target, std::mt19937& random) {
    return target == 'f' || target == 's' ? 1 + int(random() % 3) : 1;
  };
  k.rounds = 16;
  k.seed = 43;
  k.stepName = StepName;
  k.unfinished = "the last start's game was not paid";
  Counts atEnd;
  testsupport::RunKillCampaign<Counts>(k, ExpectPaidOnce, &atEnd);
  if (HasFatalFailure()) return;
  EXPECT_EQ(atEnd.owedCash, 0);
  EXPECT_EQ(atEnd.pendingDice, 0);
  EXPECT_GE(atEnd.opened, 8) << "too few games to prove anything";
}

}  // namespace
}  // namespace chestkilltest
