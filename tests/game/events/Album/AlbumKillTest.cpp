// Album packs, set and album completions and star chests are each paid
// exactly once, whatever moment the process is killed at. Each child boots
// the real game in virtual time on a small album of its own (one album, two
// sets of two one-star cards) and plays it: it hands album packs to the
// reward panel, collects and opens them (their cards complete the sets and
// the album, twice, then only feed the chest), buys the star chest whenever
// the stars cover it, and reports each step; the parent kills it at a chosen
// step (and a random moment after it).
//
// Right before handing a pack over or buying a chest the child counts it in a
// key of its own, saved with that step's commit. Every start must find the
// cards drawn plus those of packs still owed equal to what the counted packs
// hold, and the dice paid plus those still owed equal to what the counted
// completions (read from the album document) and chests owe.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <iterator>
#include <string>

#include "engine/app/Engine.h"
#include "engine/ui/Button.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameProcess.h"
#include "game/core/Data/AlbumJsonData.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/SceneType.h"
#include "game/core/config/AlbumDataSO.h"
#include "game/events/Album/AlbumController.h"
#include "game/events/Album/AlbumViewWelcome.h"
#include "game/rewards/RewardEntity/AlbumReward.h"
#include "game/rewards/RewardPanel/RewardManager.h"
#include "game/rewards/RewardPanel/RewardManagerAlbumPack.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameChild.h"
#include "tests/support/KillChildPlay.h"
#include "tests/support/RewardPanelDriver.h"
#include "tests/support/TempDir.h"

namespace albumkilltest {
namespace {

namespace fs = std::filesystem;
using game::config::AlbumDataSO;
using State = game::IAlbumController::AlbumState;

constexpr int kBaseDice = 1000;  // above the capacity: no free dice come back
constexpr int kSetDice = 10;
constexpr int kFirstAlbumDice = 1000;
constexpr int kSecondAlbumDice = 100;
constexpr int kChestDice = 5;
constexpr int kSets = 2;
constexpr int kCardsPerPack = 2;  // the shipped basic pack
constexpr int kPacks = 24;
constexpr const char* kPacksKey = "KillTestPacks";
constexpr const char* kChestsKey = "KillTestChests";
constexpr const char* kRunKey = "KillTestRun";

struct Counts {
  int packs = 0, chests = 0;
  int cardsDrawn = 0, pendingPacks = 0;
  int finishCount = 0, claimedSets = 0;
  int diceGained = 0, pendingDice = 0;
};

constexpr char kSteps[] = {'g', 'r', 'p', 'h'};
const char* StepName(char step) {
  switch (step) {
    case 'g':
      return "pack handed over";
    case 'r':
      return "reward panel shown";
    case 'p':
      return "collect tapped";
    case 'h':
      return "chest bought";
    default:
      return "the album played out";
  }
}

enum class Mode { Setup, Play, Finish };

game::config::Reward Dice(int amount) {
  return game::config::Reward(game::config::DiceReward{amount});
}

AlbumDataSO SmallAlbum() {
  AlbumDataSO data;
  AlbumDataSO::Album album;
  album.albumName = "KillTest";
  for (int s = 0; s < kSets; ++s) {
    AlbumDataSO::AlbumSet set;
    set.setName = "Set" + std::to_string(s);
    for (int c = 0; c < 2; ++c)
      set.cards.push_back({"Card", "", s, c, game::config::AlbumCardRarity::OneStar});
    set.rewards = {Dice(kSetDice)};
    album.sets.push_back(set);
  }
  album.albumChest = {Dice(kChestDice)};
  album.notAlbumChest = {Dice(kChestDice)};
  album.completeAlbumFirstTimeRewards = {Dice(kFirstAlbumDice)};
  album.completeAlbumSecondTimeRewards = {Dice(kSecondAlbumDice)};
  album.albumChestRequiredStars = 2;
  album.notAlbumChestRequiredStars = 2;
  album.albumDurationInDays = 30;
  data.albums.push_back(album);
  return data;
}

Counts Measure(game::DataManager& data, platform::PlayerPrefs& prefs) {
  Counts c;
  c.packs = prefs.GetInt(kPacksKey, 0);
  c.chests = prefs.GetInt(kChestsKey, 0);
  c.diceGained = prefs.GetInt("TotalDice", 0) - kBaseDice;
  c.cardsDrawn = prefs.GetInt("AlbumCardsCollectedCount", 0);
  for (const auto& set : data.GetPendingRewards().Sets)
    for (const auto& item : set.Items) {
      if (item.ItemType == "Dice") c.pendingDice += item.DiceAmount;
      if (item.ItemType == "AlbumPack") ++c.pendingPacks;
    }
  if (const auto& doc = data.AlbumJson) {
    c.finishCount = doc->AlbumFinishCount;
    for (const auto& set : doc->PlayerSets) c.claimedSets += set.RewardClaimed ? 1 : 0;
  }
  return c;
}

[[noreturn]] void RunChild(const fs::path& folder, Mode mode, int fd) {
  {
    testsupport::KillChild child(mode == Mode::Play, fd, folder, 17);
    engine::Engine& engine = child.engine();
    game::DataManager& data = child.data();
    platform::PlayerPrefs& prefs = data.Prefs();
    static const AlbumDataSO album = SmallAlbum();
    data.albumDataSO = &album;
    if (mode != Mode::Setup) testsupport::SendReport(fd, Measure(data, prefs));
    const int run = prefs.GetInt(kRunKey, 0) + 1;
    prefs.SetInt(kRunKey, run);
    data.CommitPlayerState();
    const engine::DateTime start(2026, 5, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc);
    engine.clock().SetUtcNow(start.AddMinutes(10 * run));
    game::GameManager* hub = child.LoadScenes();
    game::RewardManager* panel = child.panel;
    auto* controller = hub ? dynamic_cast<game::AlbumController*>(hub->albumController) : nullptr;
    if (controller == nullptr) _exit(6);
    if (mode == Mode::Setup) {
      prefs.SetInt("TotalDice", kBaseDice);
      controller->ActivateAlbum();
      data.CommitPlayerState();
      _exit(0);
    }

    auto step = child.Stepper();
    testsupport::RewardPanelPlayer panelPlayer;
    for (long long frame = 0; frame < 400000; ++frame) {
      engine.Frame();
      if (controller->_viewWelcome->IsShown() && !controller->_viewWelcome->IsClosing())
        controller->_viewWelcome->ClosePanel();
      panelPlayer.Frame(*panel, step);
      if (testsupport::PanelShown(*panel) || testsupport::RewardsShowing(*panel) ||
          !data.GetPendingRewards().Sets.empty())
        continue;
      if (controller->ChestRewardActive()) {
        // The purchase and its record are saved together.
        prefs.SetInt(kChestsKey, prefs.GetInt(kChestsKey, 0) + 1);
        if (controller->CurrentAlbumState() == State::Finished) {
          controller->GetNotAlbumChest();
        } else {
          controller->GetAlbumChest();
        }
        step('h');
        continue;
      }
      if (prefs.GetInt(kPacksKey, 0) < kPacks) {
        prefs.SetInt(kPacksKey, prefs.GetInt(kPacksKey, 0) + 1);
        panel->GetMultipleRewards(
            {std::make_shared<game::RewardManagerAlbumPack>(
                std::make_shared<game::AlbumReward>(game::config::AlbumType::Basic))},
            "KillTest/Pack", nullptr, nullptr, game::RewardStyle::None, true, false,
            game::SceneType::Board);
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
  EXPECT_EQ(c.cardsDrawn + kCardsPerPack * c.pendingPacks, kCardsPerPack * c.packs)
      << "each pack handed over is owed or drawn, never both";
  const int setCompletions = c.finishCount * kSets + c.claimedSets;
  const int owed = kSetDice * setCompletions + kFirstAlbumDice * std::min(c.finishCount, 1) +
                   kSecondAlbumDice * std::max(c.finishCount - 1, 0) + kChestDice * c.chests;
  EXPECT_EQ(c.diceGained + c.pendingDice, owed)
      << "each set, album and chest once: " << setCompletions << " sets, " << c.finishCount
      << " albums, " << c.chests << " chests";
  EXPECT_LE(c.pendingPacks, 1) << "one pack handed over at a time";
}

TEST(AlbumKillTest, AKillAtAnyStepPaysEveryPackCompletionAndChestOnce) {
  testsupport::TempDir dir("album-kill");
  auto k = testsupport::KillChild::Campaign<Mode>(dir.path(), RunChild, kSteps);
  k.rounds = 16;
  k.seed = 43;
  k.done = 'b';
  k.stepName = StepName;
  k.unfinished = "the album was not played out";
  Counts atEnd;
  testsupport::RunKillCampaign<Counts>(k, ExpectPaidOnce, &atEnd);
  if (HasFatalFailure()) return;
  EXPECT_EQ(atEnd.pendingDice, 0);
  EXPECT_EQ(atEnd.packs, kPacks);
  EXPECT_EQ(atEnd.finishCount, 2) << "the album completed twice";
  EXPECT_GE(atEnd.chests, 1);
}

}  // namespace
}  // namespace albumkilltest
