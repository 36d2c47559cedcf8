// The star chests: which copies a price spends (the exact total first, else
// the smallest sum above it), the same choice on a list far too long for the
// plain search, the album chest never spending a card's last copy, and the
// badge and the buy button agreeing from exactly the price on.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <numeric>
#include <random>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Data/AlbumJsonData.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/events/Album/AlbumStarSearch.h"
#include "game/events/Album/AlbumViewChestPanel.h"
#include "game/events/Album/AlbumViewPanel.h"
#include "tests/game/events/EventTestFixture.h"
#include "tests/support/RewardPanelDriver.h"

namespace eventtest {
namespace {

using game::AlbumJsonData;
using game::AlbumStarSearch;
using Numbers = std::vector<int>;

// The search without its skip of equal numbers: the result it must keep.
bool PlainSearch(const Numbers& numbers, int target, int sum, std::size_t index, Numbers& current,
                 std::optional<Numbers>& best) {
  if (sum >= target) {
    const int bestSum = best ? std::accumulate(best->begin(), best->end(), 0) : 0;
    if (sum == target || !best || sum < bestSum) best = current;
    return sum == target;
  }
  for (std::size_t i = index; i < numbers.size(); ++i) {
    current.push_back(numbers[i]);
    if (PlainSearch(numbers, target, sum + numbers[i], i + 1, current, best)) return true;
    current.pop_back();
  }
  return false;
}

std::optional<Numbers> PlainClosest(Numbers numbers, int target) {
  std::sort(numbers.begin(), numbers.end(), std::greater<>());
  Numbers current;
  std::optional<Numbers> best;
  PlainSearch(numbers, target, 0, 0, current, best);
  return best;
}

TEST(AlbumStarSearchTest, ThePriceIsPaidExactlyElseWithTheSmallestSumAboveIt) {
  struct Case {
    Numbers stars;
    int price;
    std::optional<Numbers> spent;
  } cases[] = {
      {{4, 4, 3}, 5, Numbers{4, 3}}, {{4, 3, 3}, 6, Numbers{3, 3}},
      {{2, 2, 2}, 3, Numbers{2, 2}}, {{1, 4, 2}, 7, Numbers{4, 2, 1}},
      {{3, 1}, 0, Numbers{}},        {{3, 1}, -2, Numbers{}},
      {{3, 1}, 5, std::nullopt},     {{}, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.stars) + " for " + std::to_string(c.price));
    EXPECT_EQ(AlbumStarSearch::GetClosestTotal(c.stars, c.price), c.spent);
  }
}

TEST(AlbumStarSearchTest, EqualStarsAreTriedOncePerDepthWithTheSameResult) {
  // Lists the plain search still finishes: every choice must match it.
  std::mt19937 random(5);
  for (int round = 0; round < 300; ++round) {
    Numbers stars(1 + random() % 14);
    for (int& s : stars) s = 1 + int(random() % 4);
    const int total = std::accumulate(stars.begin(), stars.end(), 0);
    const int price = int(random() % (total + 3));
    SCOPED_TRACE(::testing::PrintToString(stars) + " for " + std::to_string(price));
    EXPECT_EQ(AlbumStarSearch::GetClosestTotal(stars, price), PlainClosest(stars, price));
  }
  // Hundreds of copies, none of them an exact fit: the plain search would
  // not end; this one must, with the smallest sum above the price.
  Numbers evens(600, 2);
  evens.insert(evens.end(), 300, 4);
  const auto start = std::chrono::steady_clock::now();
  const auto spent = AlbumStarSearch::GetClosestTotal(evens, 201);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_TRUE(spent);
  EXPECT_EQ(std::accumulate(spent->begin(), spent->end(), 0), 202);
  EXPECT_EQ(spent->front(), 4) << "the larger stars are taken first";
  EXPECT_LT(seconds, 2.0);
}

// A running album whose player owns the given copies of set 0's cards.
std::function<void(game::DataManager&)> Owning(std::vector<int> copies) {
  return [copies](game::DataManager& data) {
    auto doc = std::make_shared<AlbumJsonData>();
    doc->AlbumVersion = 2;
    doc->IsAlbumActive = true;
    doc->AlbumFinishTime = kStart.AddDays(5);
    doc->PlayerSets = {AlbumJsonData::AlbumSetModelInfo(0)};
    for (std::size_t i = 0; i < copies.size(); ++i)
      if (copies[i] > 0) doc->PlayerSets[0].SetCards.emplace_back(0, int(i), copies[i]);
    // Paid already, when complete.
    doc->PlayerSets[0].RewardClaimed = doc->PlayerSets[0].SetCards.size() == 6;
    data.AlbumJson = doc;
  };
}

void PriceAlbumChest(game::config::ConfigAssets& assets, int price) {
  for (auto& album : assets.albumDataSO.albums) album.albumChestRequiredStars = price;
}

TEST_F(EventTest, TheAlbumChestSpendsDuplicatesOnlyAndPaysThroughTheRewardPanel) {
  // Set 0's cards are worth 1, 1, 2, 2, 3, 4 stars in the shipped album.
  EventWorld& w = Start({.tweakConfig = [](auto& a) { PriceAlbumChest(a, 6); },
                         .documents = Owning({1, 3, 2, 1, 3, 2})});
  game::AlbumModel& model = *w.album().model();
  ASSERT_EQ(model.StarsOf(0, 4), 3);
  ASSERT_EQ(model.StarsOf(0, 5), 4);
  // Duplicates: 1+1 (card 1), 2 (card 2), 3+3 (card 4), 4 (card 5) = 14.
  ASSERT_EQ(model.PlayerExtraCardsStarCount(), 14);
  ASSERT_TRUE(w.album().ChestRewardActive());
  w.album().GetAlbumChest();
  EXPECT_EQ(model.PlayerExtraCardsStarCount(), 8) << "6 stars spent exactly";
  for (int card = 0; card < 6; ++card) EXPECT_FALSE(model.IsNewCard(0, card)) << "card " << card;
  EXPECT_EQ(testsupport::PendingSets(w.rewards()), 1);
  ASSERT_EQ(w.data().GetPendingRewards().Sets.size(), 1u);
  EXPECT_EQ(w.data().GetPendingRewards().Sets[0].Reason, "Album/AlbumChest");
  EXPECT_EQ(w.data().GetPendingRewards().Sets[0].Style, int(game::RewardStyle::Chest))
      << "the chest opens in the reward panel's chest style";
  EXPECT_EQ(w.outside.designs.front(), "Album Chest:Album chest:14");
  const int dice = w.data().GetTotalDice();
  ASSERT_TRUE(w.CollectEverything());
  EXPECT_EQ(w.data().GetTotalDice(), dice + 100) << "the shipped chest's dice";
  EXPECT_TRUE(std::find(w.outside.designs.begin(), w.outside.designs.end(),
                        "Album Pack:3 Star:Chest") != w.outside.designs.end());
}

TEST_F(EventTest, TheChestBadgeAndItsBuyButtonAgreeFromExactlyThePrice) {
  struct Case {
    int price;
    bool affordable;
  } cases[] = {{15, false}, {14, true}, {13, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    EventWorld& w = Start({.tweakConfig = [&](auto& a) { PriceAlbumChest(a, c.price); },
                           .documents = Owning({1, 3, 2, 1, 3, 2})});
    EXPECT_EQ(w.album().ChestRewardActive(), c.affordable);
    w.album()._viewPanel->OpenPanel();
    w.RunFor(0.2);
    EXPECT_EQ(w.album()._viewPanel->chestNotificationIcon->activeSelf(), c.affordable);
    w.album().ClickOnChestBtn();
    game::AlbumViewChestPanel& chest = *w.album()._viewChest;
    EXPECT_TRUE(chest.IsShown());
    EXPECT_EQ(chest.ownedStarsCountText->text(), "14");
    EXPECT_EQ(chest.chestStarsNeededText->text(), std::to_string(c.price));
    EXPECT_EQ(chest.buyChestButton->interactable(), c.affordable);
    // A chest the stars do not cover is never handed over.
    const int pending = testsupport::PendingSets(w.rewards());
    w.album().GetAlbumChest();
    EXPECT_EQ(testsupport::PendingSets(w.rewards()), pending + (c.affordable ? 1 : 0));
    ASSERT_TRUE(w.CollectEverything());
  }
}

TEST_F(EventTest, TheFinishedAlbumsChestMaySpendLastCopies) {
  WorldOptions options;
  options.tweakConfig = [](auto& a) {
    for (auto& album : a.albumDataSO.albums) album.notAlbumChestRequiredStars = 5;
  };
  // The last album, completed twice: chest mode.
  options.documents = [](game::DataManager& data) {
    Owning({1, 1, 0, 0, 0, 1})(data);  // 1 + 1 + 4 stars, no duplicate
    data.AlbumJson->CurrentAlbumIndex = 1;
    data.AlbumJson->AlbumFinishCount = 2;
    data.AlbumJson->EndEventSent = true;
  };
  EventWorld& w = Start(std::move(options));
  ASSERT_EQ(w.album().CurrentAlbumState(), game::IAlbumController::AlbumState::Finished);
  game::AlbumModel& model = *w.album().model();
  ASSERT_EQ(model.PlayerCardsStarCount(), 6);
  ASSERT_TRUE(w.album().ChestRewardActive());
  w.album().GetNotAlbumChest();
  // 4 + 1 is exact: the 4-star card and one 1-star card go.
  EXPECT_EQ(model.PlayerCardsStarCount(), 1);
  EXPECT_EQ(model.PlayerAllCardsCount(), 1);
  EXPECT_EQ(w.outside.designs.front(), "Album Chest:NonAlbum chest:6");
  ASSERT_TRUE(w.CollectEverything());
  bool resourced = false;
  for (const auto& r : w.outside.resources)
    resourced |= r.itemId == "Album_NonAlbumChest" && r.currency == "Dice" && r.amount == 50;
  EXPECT_TRUE(resourced);
}

}  // namespace
}  // namespace eventtest
