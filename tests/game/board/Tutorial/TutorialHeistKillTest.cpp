// The heist tutorial survives a kill at any of its steps: killed before its
// heist is won, the next start puts the pawn back on tile 19 and plays the
// tutorial from its first step to its end; killed after the win (the reward
// recorded, not collected) or after the collect, the next start pays what is
// owed and neither plays the tutorial again nor leaves it stuck. Either way
// the heist is paid once. A child boots the real game on a folder whose saved
// state is in the middle of the tutorial chain (the heist tutorial started),
// plays the scripted rolls to the heist and its boxes, reporting each step;
// the parent kills it with SIGKILL after a chosen step and starts the game
// again on the same folder, which plays whatever is left.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/board/Tutorial/TutorialManager.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameProcess.h"
#include "game/city/Heist/HeistManager.h"
#include "game/city/Heist/HeistRewardManager.h"
#include "game/city/Raids/RaidRewardRecord.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/Data/TutorialInfo.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/EnumTraits.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameChild.h"
#include "tests/support/KillChildPlay.h"
#include "tests/support/RewardPanelDriver.h"
#include "tests/support/TempDir.h"

namespace boardtest {
namespace {

namespace fs = std::filesystem;
using game::config::TutorialType;

constexpr long long kBaseMoney = 1000;

enum class Mode { Setup, Play, Finish };

// What the scripted walk from tile 19 to tile 5 pays (its landings and the
// pass over the start).
constexpr long long kWalkCash = 2750;
// Sent once the tutorial has ended and the board is idle again.
constexpr char kDone = 'z';

// What the next start finds, and (for the finishing run) what it did.
struct Seen {
  long long money = 0;
  long long pending = 0;  // the raid record and the reward panel's saved sets
  int seeHeist = 0;
  int heistStarted = 0;
  int heistCompleted = 0;
  int controlRoll = 0;
  int tile = 0;
  int tutorialRan = 0;  // the finishing run played the heist tutorial
  int heistWon = 0;     // the finishing run won a heist
  long long won = 0;    // what that heist paid
  int ended = 0;        // the finishing run reached an idle board with no tutorial running
};

Seen Measure(game::DataManager& data) {
  Seen s;
  s.money = (long long)data.GetTotalMoney();
  if (auto record = game::RaidRewardRecord(data).Load()) s.pending += (long long)record->Total();
  for (const auto& set : data.GetPendingRewards().Sets)
    for (const auto& item : set.Items)
      if (item.ItemType == "Money") s.pending += (long long)item.CashAmount;
  s.seeHeist = data.GetSeeHeistTutorial();
  if (data.TutorialInfoJson)
    for (const game::TutorialInfo& entry : *data.TutorialInfoJson)
      if (entry.type == TutorialType::Heist) {
        s.heistStarted = entry.isStarted ? 1 : 0;
        s.heistCompleted = entry.isCompleted ? 1 : 0;
      }
  s.controlRoll = data.GetControlRollTutorial();
  s.tile = data.GetCharacterTileIndex();
  return s;
}

// The chain as the shield tutorial's end leaves it: the heist tutorial's turn.
void WriteMidChain(game::DataManager& data) {
  auto list = std::make_shared<std::vector<game::TutorialInfo>>();
  for (int value = 0; value <= int(TutorialType::Album); ++value) {
    game::TutorialInfo entry;
    entry.type = TutorialType(value);
    entry.name = std::string(game::config::EnumName(entry.type));
    const bool done = value == int(TutorialType::Intro) || value == int(TutorialType::Shutdown) ||
                      value == int(TutorialType::Shield);
    entry.isStarted = done || value == int(TutorialType::Heist);
    entry.isCompleted = done;
    list->push_back(entry);
  }
  data.TutorialInfoJson = list;
  data.SetTotalMoney(uint64_t(kBaseMoney));
  data.Prefs().SetInt("SeeShieldTutorial", 1);
  data.Prefs().SetInt("SeeHeistTutorial", 0);
  // The first shutdown's collect hands the next railroad to the heist.
  data.SetShutdownAndHeistForced(2);
  data.CommitPlayerState();
}

// Plays what the start leaves: the heist tutorial's rolls, its heist's boxes
// and collect, and every reward panel. Steps: 'a' + the tutorial's step as
// it is entered, 'w' the win, 'k' the collect, kDone an idle board after the
// tutorial's end. The playing run then waits for its kill; the finishing run
// saves and reports.
[[noreturn]] void RunChild(const fs::path& folder, Mode mode, int fd) {
  {
    testsupport::GameChild child(folder, 17, 20);
    engine::Engine& engine = child.engine();
    game::DataManager& data = child.process->dataManager();
    if (mode == Mode::Setup) {
      WriteMidChain(data);
      _exit(0);
    }
    testsupport::SendReport(fd, Measure(data));
    engine.scenes().LoadScene(game::RegisterGameScenes(engine, *child.process));
    game::GameManager* hub = game::GameManager::instance();
    auto* tutorials = hub ? dynamic_cast<game::TutorialManager*>(hub->tutorialManager) : nullptr;
    auto* panel = testsupport::FindRewardPanel();
    if (tutorials == nullptr || panel == nullptr) _exit(6);
    auto step = [&](char c) {
      if (mode == Mode::Play) testsupport::SendStep(fd, c);
    };
    testsupport::RewardPanelPlayer player;
    auto heistTutorialRuns = [&] {
      return tutorials->IsActive() && tutorials->ActiveType() == TutorialType::Heist;
    };

    Seen did;
    int stepSeen = -1, rolledAt = -1, nextBox = 0;
    bool collected = false;
    long long idle = 0;
    // The finishing run saves and reports what it found and did.
    auto finish = [&](bool ended) {
      data.CommitPlayerState();
      Seen seen = Measure(data);
      seen.tutorialRan = did.tutorialRan;
      seen.heistWon = did.heistWon;
      seen.won = did.won;
      seen.ended = ended ? 1 : 0;
      testsupport::SendReport(fd, seen);
      _exit(0);
    };
    for (long long frame = 0; frame < 40000; ++frame) {
      engine.Frame();
      player.Frame(*panel, [](char) {});
      if (heistTutorialRuns()) {
        did.tutorialRan = 1;
        if (tutorials->Step != stepSeen && tutorials->Step >= 0) {
          stepSeen = tutorials->Step;
          step(char('a' + stepSeen));
        }
      }
      if (tutorials->SkipBtn && tutorials->SkipBtn->gameObject().activeInHierarchy()) {
        tutorials->SkipBtn->onClick.Invoke();
        continue;
      }
      auto* heist = dynamic_cast<game::HeistManager*>(hub->heistManager().Get());
      if (heist == nullptr) {
        const bool boardIdle = hub->canRollAgain && hub->SceneNotChanging() &&
                               !testsupport::PanelShown(*panel) &&
                               !testsupport::RewardsShowing(*panel);
        if (heistTutorialRuns()) {
          idle = 0;
          // Steps 0 to 3 wait for the scripted rolls to tile 5.
          if (frame > 40 && tutorials->Step <= 3 && tutorials->Step != rolledAt && boardIdle) {
            rolledAt = tutorials->Step;
            hub->RollDice();
          }
          continue;
        }
        if (!boardIdle || tutorials->IsActive()) {
          idle = 0;
          continue;
        }
        // Two idle seconds with no tutorial: nothing is left to play.
        if (++idle < 40) continue;
        if (mode == Mode::Finish) finish(true);
        if (idle == 40) step(kDone);
        continue;
      }
      // The boxes take taps once the tutorial's explanations are through.
      if (!heist->EntranceDone() || (heistTutorialRuns() && tutorials->Step < 8)) continue;
      if (!heist->won) {
        heist->ClickOnBtn(nextBox++);
        if (heist->won) {
          did.heistWon = 1;
          did.won =
              (long long)(heist->AmountOf(heist->wonType) * uint64_t(heist->multiPlierNumber));
          step('w');
        }
        continue;
      }
      game::HeistRewardManager& reward = *heist->rewardManager;
      if (!collected && reward.IsShown() && reward.collectBtn->interactable()) {
        collected = true;
        reward.collectBtn->onClick.Invoke();
        step('k');
      }
    }
    // Out of frames: the tutorial is stuck.
    if (mode == Mode::Finish) finish(false);
    for (;;) pause();
  }
}

pid_t StartChild(const fs::path& folder, Mode mode, int* fd) {
  return testsupport::ForkWithPipe([&](int writeFd) { RunChild(folder, mode, writeFd); }, fd);
}

TEST(TutorialHeistKillTest, AKillAtEachStepOfTheHeistTutorialPaysItsHeistOnceAndEndsTheTutorial) {
  // What the heist pays, found by a run with no kill.
  long long heistCash = 0;
  {
    testsupport::TempDir dir("tutorial-heist-walk");
    int fd = -1, status = 0;
    const pid_t setup = StartChild(dir.path(), Mode::Setup, &fd);
    ASSERT_GT(setup, 0);
    ASSERT_EQ(waitpid(setup, &status, 0), setup);
    close(fd);
    const pid_t whole = StartChild(dir.path(), Mode::Finish, &fd);
    Seen start, end;
    ASSERT_TRUE(testsupport::ReadReport(fd, &start, 60000));
    ASSERT_TRUE(testsupport::ReadReport(fd, &end, 120000));
    ASSERT_EQ(waitpid(whole, &status, 0), whole);
    close(fd);
    ASSERT_EQ(end.ended, 1) << "the tutorial did not end";
    ASSERT_EQ(end.heistWon, 1);
    heistCash = end.won;
    ASSERT_GT(heistCash, 0);
    EXPECT_EQ(end.money, kBaseMoney + kWalkCash + heistCash) << "the walk and the heist, once";
  }

  // The steps in the order they come: 'i' waits for the boxes, 'w' is their win.
  const std::string steps = "abcdefghiwjk";
  for (char target : steps) {
    const std::string name = target == 'w'   ? "the win"
                             : target == 'k' ? "the collect"
                                             : "step " + std::to_string(target - 'a');
    SCOPED_TRACE("killed after " + name);
    testsupport::TempDir dir("tutorial-heist-kill");
    auto k = testsupport::CampaignOfModes(
        [&dir](Mode mode, int* fd) { return StartChild(dir.path(), mode, fd); }, Mode::Setup,
        Mode::Play, Mode::Finish);
    k.steps = std::string(1, target);
    k.mustKill = k.steps;
    k.rounds = 1;
    k.seed = 2027u + unsigned(target);
    k.occurrence = [](char, std::mt19937&) { return 1; };
    k.done = kDone;
    k.stepTimeoutMs = 60000;
    k.unfinished = "the tutorial did not end";
    // Step 9 is entered as the won heist's reward panel opens.
    const bool afterWin = target == 'w' || target == 'j' || target == 'k';
    auto expect = [&](const Seen& s, const std::string& when) {
      SCOPED_TRACE(when);
      if (when.rfind("at the start of round", 0) == 0) {
        EXPECT_EQ(s.money, kBaseMoney);
        EXPECT_EQ(s.pending, 0);
        EXPECT_EQ(s.heistCompleted, 0);
        return;
      }
      if (when == "at the last start") {
        if (afterWin) {
          EXPECT_EQ(s.money + s.pending, kBaseMoney + kWalkCash + heistCash)
              << "the win is saved once, with the walk";
          EXPECT_EQ(s.seeHeist, 1) << "the tutorial's end is in the win's commit";
          EXPECT_EQ(s.heistCompleted, 1);
          EXPECT_EQ(s.controlRoll, 0) << "the next rolls are the player's own";
        } else {
          EXPECT_EQ(s.pending, 0) << "no heist won yet";
          EXPECT_LE(s.money - kBaseMoney, kWalkCash) << "the walk's cash at most, no heist";
          EXPECT_EQ(s.heistStarted, 1);
          EXPECT_EQ(s.heistCompleted, 0) << "the tutorial resumes";
        }
        return;
      }
      // At the end.
      EXPECT_EQ(s.ended, 1) << "the tutorial is not stuck";
      EXPECT_EQ(s.seeHeist, 1);
      EXPECT_EQ(s.heistCompleted, 1);
      EXPECT_EQ(s.controlRoll, 0);
      EXPECT_EQ(s.pending, 0) << "what was owed is paid";
      EXPECT_EQ(s.tutorialRan, afterWin ? 0 : 1)
          << (afterWin ? "the tutorial does not play again" : "the tutorial plays from its start");
      EXPECT_EQ(s.heistWon, afterWin ? 0 : 1);
      if (!afterWin) {
        EXPECT_GT(s.won, 0);
      }
    };
    Seen atStart{}, atEnd{};
    // The finishing start's counts, kept to check the end against them.
    auto keep = [&](const Seen& s, const std::string& when) {
      if (when == "at the last start") atStart = s;
      expect(s, when);
    };
    testsupport::RunKillCampaign<Seen>(k, keep, &atEnd);
    if (HasFatalFailure()) return;
    if (afterWin) {
      EXPECT_EQ(atEnd.money, kBaseMoney + kWalkCash + heistCash) << "the heist is paid once";
    } else {
      // The walk from tile 19 plays again, as the resume puts the pawn back
      // there (its cash at most once more); the heist pays once.
      EXPECT_GE(atEnd.money, atStart.money + atEnd.won)
          << "start " << atStart.money << " tile " << atStart.tile << " won " << atEnd.won;
      EXPECT_LE(atEnd.money, atStart.money + kWalkCash + atEnd.won)
          << "start " << atStart.money << " tile " << atStart.tile << " won " << atEnd.won;
    }
  }
}

}  // namespace
}  // namespace boardtest
