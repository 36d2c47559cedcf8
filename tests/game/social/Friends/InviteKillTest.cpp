// A newcomer reported by the game-data pull is counted and its milestone
// paid exactly once, whatever moment the process is killed at. Each child is
// the next start: one newcomer arrives (as a pull would report it, once),
// its panel shows, the invite panel's bar runs and pays the milestone, and
// the reward panel is collected; the parent kills it at a chosen step.
//
// Every newcomer crosses one milestone of 10 dice. Right before a newcomer
// is received the child counts it in a key of its own, saved with the
// receipt's commit; every start must find the newcomers counted equal to
// those counted in the invited count plus those still waiting, and the dice
// paid plus those pending equal to what the invited count owes.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <iterator>
#include <string>

#include "engine/app/Engine.h"
#include "engine/ui/Button.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameProcess.h"
#include "game/core/Data/FriendJsonData.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/social/Friends/FriendsController.h"
#include "game/social/Friends/InviteFriendPanelView.h"
#include "game/social/Friends/NewFriendPanelView.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameChild.h"
#include "tests/support/KillChildPlay.h"
#include "tests/support/RewardPanelDriver.h"
#include "tests/support/TempDir.h"

namespace invitekilltest {
namespace {

namespace fs = std::filesystem;

constexpr int kBaseDice = 1000;  // above the capacity: no free dice come back
constexpr int kMilestoneDice = 10;
constexpr const char* kNewcomersKey = "KillTestNewcomers";

struct Counts {
  int newcomers = 0, invited = 0, waiting = 0;
  int diceGained = 0, pendingDice = 0;
};

constexpr char kSteps[] = {'n', 'f', 'i', 'g', 'r', 'p', 'b'};
const char* StepName(char step) {
  switch (step) {
    case 'n':
      return "newcomer saved";
    case 'f':
      return "new-friend panel shown";
    case 'i':
      return "invite panel shown";
    case 'g':
      return "milestone granted";
    case 'r':
      return "reward panel shown";
    case 'p':
      return "collect tapped";
    default:
      return "the start done";
  }
}

enum class Mode { Setup, Play, Finish };

game::config::BotFriendDataSO Milestones(const game::config::BotFriendDataSO& shipped) {
  game::config::BotFriendDataSO data = shipped;
  data.inviteRewards.clear();
  for (int count = 1; count <= 60; ++count)
    data.inviteRewards.push_back(
        {count, {game::config::Reward(game::config::DiceReward{kMilestoneDice})}});
  return data;
}

Counts Measure(game::DataManager& data, platform::PlayerPrefs& prefs) {
  Counts c;
  c.newcomers = prefs.GetInt(kNewcomersKey, 0);
  if (data.FriendJson) {
    c.invited = data.FriendJson->FriendsInvitedCount;
    c.waiting = int(data.FriendJson->PendingInvitees.size());
  }
  c.diceGained = prefs.GetInt("TotalDice", 0) - kBaseDice;
  for (const auto& set : data.GetPendingRewards().Sets)
    for (const auto& item : set.Items)
      if (item.ItemType == "Dice") c.pendingDice += item.DiceAmount;
  return c;
}

[[noreturn]] void RunChild(const fs::path& folder, Mode mode, int fd) {
  {
    testsupport::KillChild child(mode == Mode::Play, fd, folder, 17);
    engine::Engine& engine = child.engine();
    game::DataManager& data = child.data();
    platform::PlayerPrefs& prefs = data.Prefs();
    if (mode != Mode::Setup) testsupport::SendReport(fd, Measure(data, prefs));
    game::GameManager* hub = child.LoadScenes();
    game::RewardManager* panel = child.panel;
    auto* friends = hub ? dynamic_cast<game::FriendsController*>(hub->friendsController) : nullptr;
    if (friends == nullptr || !friends->_model || !friends->_model->botFriendDataSO) _exit(6);
    static const game::config::BotFriendDataSO milestones =
        Milestones(*friends->_model->botFriendDataSO);
    friends->_model->botFriendDataSO = &milestones;
    game::FriendJsonData& doc = *friends->_model->DataJson;
    if (mode == Mode::Setup) {
      prefs.SetInt("TotalDice", kBaseDice);
      doc.IsFirstTimeEnter = false;
      data.CommitPlayerState();
      _exit(0);
    }
    for (int i = 0; i < 3; ++i) engine.Frame();
    auto step = child.Stepper();
    // This start's newcomer; one from an earlier start may still wait.
    const bool queued = !doc.PendingInvitees.empty();
    game::NewFriendData newcomer;
    newcomer.userName = "newcomer-" + std::to_string(prefs.GetInt(kNewcomersKey, 0) + 1);
    prefs.SetInt(kNewcomersKey, prefs.GetInt(kNewcomersKey, 0) + 1);
    friends->ReceiveNewcomers({newcomer});
    step('n');
    if (!queued) friends->ShowPendingNewcomers();

    testsupport::RewardPanelPlayer panelPlayer;
    bool inviteShown = false;
    int invited = doc.FriendsInvitedCount;
    for (long long frame = 0; frame < 200000; ++frame) {
      engine.Frame();
      panelPlayer.Frame(*panel, step);
      game::NewFriendPanelView& welcome = *friends->newFriendPanel;
      if (welcome.IsShown() && !welcome.IsClosing()) {
        step('f');
        welcome.btnOk->onClick.Invoke();
      }
      if (friends->invitePanel->IsShown() && !inviteShown) {
        inviteShown = true;
        step('i');
      }
      if (doc.FriendsInvitedCount != invited) {
        invited = doc.FriendsInvitedCount;
        step('g');
      }
      if (!doc.PendingInvitees.empty() || testsupport::RewardsShowing(*panel) ||
          !data.GetPendingRewards().Sets.empty())
        continue;
      testsupport::EndOfPlay(
          mode == Mode::Finish, data, fd, [&] { return Measure(data, prefs); }, step);
    }
  }
  _exit(7);
}

void ExpectCountedAndPaidOnce(const Counts& c, const std::string& when) {
  SCOPED_TRACE(when);
  EXPECT_EQ(c.invited + c.waiting, c.newcomers) << "each newcomer counted once";
  EXPECT_EQ(c.diceGained + c.pendingDice, kMilestoneDice * c.invited)
      << "each milestone reached paid once";
}

TEST(InviteKillTest, AKillBetweenThePullAndTheInvitePanelCountsAndPaysEachNewcomerOnce) {
  testsupport::TempDir dir("invite-kill");
  auto k = testsupport::KillChild::Campaign<Mode>(dir.path(), RunChild, kSteps);
  k.occurrence = [](char, std::mt19937&) { return 1; };
  k.rounds = 14;
  k.seed = 41;
  k.stepName = StepName;
  k.unfinished = "the last start's newcomer was not counted";
  Counts atEnd;
  testsupport::RunKillCampaign<Counts>(k, ExpectCountedAndPaidOnce, &atEnd);
  if (HasFatalFailure()) return;
  EXPECT_EQ(atEnd.waiting, 0);
  EXPECT_EQ(atEnd.pendingDice, 0);
  EXPECT_GE(atEnd.newcomers, 10) << "too few newcomers to prove anything";
}

}  // namespace
}  // namespace invitekilltest
