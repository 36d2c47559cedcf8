// Cards arriving in the album: one grant completing two sets and then the
// album, the last album completed twice over (its duplicates completing it
// again at once) before chest mode, chest mode paying nothing at start-up,
// and an album pack whose cards complete sets saved in one step with the
// pack's own grant, so a kill between them never draws the pack again.

#include <gtest/gtest.h>

#include <filesystem>

#include "game/core/Data/AlbumJsonData.h"
#include "game/core/Data/DataService.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/events/Album/AlbumViewPanel.h"
#include "game/rewards/RewardEntity/AlbumReward.h"
#include "game/rewards/RewardPanel/RewardManager.h"
#include "game/rewards/RewardPanel/RewardManagerAlbumPack.h"
#include "tests/game/events/EventTestFixture.h"

namespace eventtest {
namespace {

using game::AlbumJsonData;
using State = game::IAlbumController::AlbumState;
using Strings = std::vector<std::string>;

// Every card of the current album `copies` times, but `short` fewer of
// card 5 in the sets listed; sets with all their cards are claimed.
std::function<void(game::DataManager&)> Owning(int albumIndex, int copies,
                                               std::vector<int> shortSets) {
  return [=](game::DataManager& data) {
    auto doc = std::make_shared<AlbumJsonData>();
    doc->AlbumVersion = 2;
    doc->IsAlbumActive = true;
    doc->CurrentAlbumIndex = albumIndex;
    doc->AlbumFinishTime = kStart.AddDays(5);
    for (int set = 0; set < 6; ++set) {
      auto& entry = doc->PlayerSets.emplace_back(set);
      const bool isShort = std::find(shortSets.begin(), shortSets.end(), set) != shortSets.end();
      for (int card = 0; card < 6; ++card) {
        const int count = isShort && card == 5 ? copies - 1 : copies;
        if (count > 0) entry.SetCards.emplace_back(set, card, count);
      }
      entry.RewardClaimed = !isShort && copies == 1;
    }
    data.AlbumJson = doc;
  };
}

Strings PendingReasons(EventWorld& w) {
  Strings reasons;
  for (const auto& set : w.data().GetPendingRewards().Sets) reasons.push_back(set.Reason);
  return reasons;
}

game::config::AlbumDataSO::AlbumCard Card(EventWorld& w, int set, int card) {
  return w.album().model()->GetDataCardsInSet(set)[std::size_t(card)];
}

TEST_F(EventTest, OneGrantCompletesTwoSetsInOrderAndThenTheAlbum) {
  EventWorld& w = Start({.documents = Owning(0, 1, {1, 3})});
  w.RunFor(0.1);
  ASSERT_TRUE(PendingReasons(w).empty());
  w.album().GetAlbumCards({Card(w, 3, 5), Card(w, 1, 5)});
  EXPECT_EQ(PendingReasons(w),
            (Strings{"Album/CompleteSet", "Album/CompleteSet", "Album/CompleteAlbum"}));
  const auto sets = w.events->Named("Album/SetComplete");
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0].body["Body"]["SetsCompleted"], 5);
  EXPECT_EQ(sets[1].body["Body"]["SetsCompleted"], 6);
  EXPECT_EQ(w.outside.designs[0].rfind("Completing Set:IranWonders:2:", 0), 0u) << "set 1 first";
  EXPECT_EQ(w.outside.designs[1].rfind("Completing Set:IranWonders:4:", 0), 0u);
  EXPECT_EQ(w.events->Count("Album/AlbumComplete"), 1);
  // Not the last album: the next one has begun, with its panels built anew.
  EXPECT_EQ(w.data().AlbumJson->CurrentAlbumIndex, 1);
  EXPECT_EQ(w.album()._viewPanel->AlbumSetsTitleList.size(), 6u);
  EXPECT_FALSE(w.hub().canRollAgain) << "the completions hold the roll";
  ASSERT_TRUE(w.CollectEverything());
  EXPECT_TRUE(w.hub().canRollAgain) << "given back once every panel has closed";
}

TEST_F(EventTest, TheLastAlbumIsCompletedTwiceThenOnlyFeedsItsChest) {
  EventWorld& w = Start({.documents = Owning(1, 2, {0})});
  w.album().GetAlbumCards({Card(w, 0, 5)});
  // Every card had a duplicate: the first completion leaves every set full,
  // and they complete again at once, and the album with them.
  EXPECT_EQ(w.events->Count("Album/SetComplete"), 12);
  EXPECT_EQ(w.events->Count("Album/AlbumComplete"), 2);
  EXPECT_EQ(w.events->Count("Album/StartChestMode"), 1);
  EXPECT_EQ(w.album().CurrentAlbumState(), State::Finished);
  EXPECT_EQ(w.data().AlbumJson->AlbumFinishCount, 2);
  EXPECT_EQ(w.album().model()->PlayerAllCardsCount(), 0) << "a finished album keeps no card";
  // The first completion pays the first-time list (with its pawn), the second the other.
  const auto pending = w.data().GetPendingRewards().Sets;
  std::vector<std::size_t> albumItems;
  for (const auto& set : pending)
    if (set.Reason == "Album/CompleteAlbum") albumItems.push_back(set.Items.size());
  EXPECT_EQ(albumItems, (std::vector<std::size_t>{3, 2}));
  EXPECT_EQ(pending.size(), 14u);
  ASSERT_TRUE(w.CollectEverything(300));
  EXPECT_TRUE(w.hub().canRollAgain);
  // Cards keep arriving in chest mode; no set completes on them.
  w.album().GetAlbumCards(w.album().model()->GetDataCardsInSet(2));
  EXPECT_EQ(w.events->Count("Album/SetComplete"), 12);
  EXPECT_EQ(w.album().model()->PlayerAllCardsCount(), 6);
}

// In chest mode a set whose cards have all arrived again is not paid at the
// next start: cards there only feed the chest.
TEST_F(EventTest, TheStartUpCheckPaysNothingInChestMode) {
  EventWorld& w = Start({.documents = [](game::DataManager& data) {
    Owning(1, 1, {})(data);
    data.AlbumJson->AlbumFinishCount = 2;
    data.AlbumJson->EndEventSent = true;
    for (auto& set : data.AlbumJson->PlayerSets) set.RewardClaimed = false;
  }});
  ASSERT_EQ(w.album().CurrentAlbumState(), State::Finished);
  w.RunFor(0.5);
  EXPECT_FALSE(w.LogContains("unclaimed set rewards"));
  EXPECT_EQ(w.events->Count("Album/SetComplete"), 0);
  EXPECT_EQ(w.events->Count("Album/AlbumComplete"), 0);
  EXPECT_TRUE(PendingReasons(w).empty());
}

// The reward panel as the album sees it, keeping a copy of the data folder
// right after each set handed over: what a kill at that moment leaves.
class SnapshotRewards : public game::IRewardManager {
 public:
  SnapshotRewards(game::IRewardManager& panel, std::filesystem::path from, std::filesystem::path to)
      : panel_(panel), from_(std::move(from)), to_(std::move(to)) {}
  void GetMultipleRewards(const ItemList& items, const std::string& reason,
                          std::shared_ptr<game::RewardHeaderConfig> header,
                          std::function<void()> after, game::RewardStyle style, bool forced,
                          bool extraParticle, game::SceneType scene) override {
    panel_.GetMultipleRewards(items, reason, std::move(header), std::move(after), style, forced,
                              extraParticle, scene);
    if (taken_) return;
    taken_ = true;
    std::filesystem::copy(from_, to_, std::filesystem::copy_options::recursive);
  }

 private:
  game::IRewardManager& panel_;
  std::filesystem::path from_, to_;
  bool taken_ = false;
};

TEST_F(EventTest, APackCompletingSetsIsSavedInOneStepWithItsOwnGrant) {
  constexpr int kCards = 36;
  auto wholeAlbumPacks = [](game::config::ConfigAssets& a) {
    a.albumPackDataSO.AlbumPacksData[0].CardsCount = kCards;
  };
  testsupport::TempDir killed("album-pack-kill");
  {
    EventWorld& w =
        Start({.tweakConfig = wholeAlbumPacks, .savedState = [](platform::PlayerPrefs& prefs) {
                 prefs.SetInt("MaxReachedXp", 5000);
               }});
    SnapshotRewards snapshot(w.rewards(), dir_.path(), killed.path() / "data");
    w.album().rewardManager = &snapshot;
    w.rewards().GetMultipleRewards(
        {std::make_shared<game::RewardManagerAlbumPack>(
            std::make_shared<game::AlbumReward>(game::config::AlbumType::Basic))},
        "Test/Pack", nullptr, nullptr, game::RewardStyle::None, true, false,
        game::SceneType::Board);
    ASSERT_TRUE(w.CollectEverything(300));
    EXPECT_EQ(w.events->Count("Album/SetComplete"), 6);
    EXPECT_EQ(w.prefs().GetInt("AlbumCardsCollectedCount", 0), kCards);
    w.album().rewardManager = &w.rewards();
    ASSERT_TRUE(std::filesystem::exists(killed.path() / "data"));
  }
  // What the kill left: the pack is either still owed or its cards are in,
  // never both.
  world_.reset();
  game::DataService disk(killed.path() / "data");
  const auto saved = disk.LoadJson<AlbumJsonData>("AlbumInfo");
  ASSERT_TRUE(saved);
  int cards = 0;
  for (const auto& set : saved->PlayerSets)
    for (const auto& card : set.SetCards) cards += card.Count;
  WorldOptions options;
  options.tweakConfig = wholeAlbumPacks;
  EventWorld again(killed.path() / "data", options);
  int packs = 0;
  for (const auto& set : again.data().GetPendingRewards().Sets)
    for (const auto& item : set.Items) packs += item.ItemType == "AlbumPack" ? 1 : 0;
  EXPECT_EQ(cards + packs * kCards, kCards) << cards << " cards kept, " << packs << " packs owed";
}

}  // namespace
}  // namespace eventtest
