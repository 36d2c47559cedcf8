// The reward values: the cash amount rules, the album pack drawing, the
// power-up and crown rules, the base type and the configured reward lists.

#include <set>
#include <tuple>

#include "engine/core/Random.h"
#include "game/core/Features/Event/ICashGrabController.h"
#include "game/rewards/RewardEntity/AlbumReward.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardEntity/DiceReward.h"
#include "game/rewards/RewardEntity/LiveOpsReward.h"
#include "game/rewards/RewardEntity/PawnReward.h"
#include "game/rewards/RewardEntity/PowerUpReward.h"
#include "game/rewards/RewardEntity/RewardFactory.h"
#include "tests/game/rewards/RewardTestFixture.h"

namespace rewardtest {
namespace {

using game::AlbumReward;
using game::CashReward;
using game::config::AlbumCardRarity;
using game::config::StoreCashPackage;
using PackInfo = game::config::AlbumPackDataSO::AlbumPackInfo;

// Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4, while 0.5 becomes 0. Anything
// else goes to the nearest, as 3.6 does to 4, and a negative percentage gives 0 instead of
// wrapping the unsigned amount.
TEST(CashRewardTest, APercentageOfAPackageIsRoundedToTheNearestWithTiesToEven) {
  const std::vector<std::tuple<uint64_t, float, uint64_t>> cases = {
      {5, 0.5f, 2}, {7, 0.5f, 4},        {3, 0.5f, 2},          {1, 0.5f, 0},
      {9, 0.5f, 4}, {20000, 0.1f, 2000}, {60000, 0.25f, 15000}, {1800000, 0.333f, 599400},
      {0, 0.5f, 0}, {10, -0.5f, 0},      {4, 0.9f, 4},
  };
  for (const auto& [count, percentage, expected] : cases)
    EXPECT_EQ(CashReward::PercentageOf(count, percentage), expected)
        << count << " x " << percentage;
}

// Amounts taken from a percentage need the shop configuration and the player's city, so these
// tests run in the fixture's world, unlike the plain rounding test above.
class CashAmountTest : public RewardTest {};

TEST_F(CashAmountTest, AFixedAmountWinsAndAPercentageFollowsTheCurrentCitysShop) {
  // The second package gets a different odd count in each of the first two cities, so half of it
  // is 2.5 in one and 3.5 in the other. The result shows both which city was read and how the tie
  // was rounded.
  auto& w = Start({.tweakConfig = [](game::config::ConfigAssets& a) {
    a.shopDataSO.cityShopDatas[0].shopMoneyItems[1].count = 5;
    a.shopDataSO.cityShopDatas[1].shopMoneyItems[1].count = 7;
  }});
  // With a fixed amount set, the percentage is ignored: 1100 stays 1100 despite the 0.5.
  EXPECT_EQ(CashReward(1100, StoreCashPackage::Second, 0.5f).GetAmount(), 1100u);
  EXPECT_EQ(CashReward(0, StoreCashPackage::Second, 0.0f).GetAmount(), 0u);
  CashReward share(0, StoreCashPackage::Second, 0.5f);
  EXPECT_EQ(share.GetAmount(), 2u);
  // The same reward object is asked again after the move. Its amount is not fixed at construction,
  // so it goes from 2 to 4.
  w.data().SetCityLevel(1);
  EXPECT_EQ(share.GetAmount(), 4u) << "recomputed for the city the player is in";
  EXPECT_EQ(share.ShowAmount(), "4");
  EXPECT_TRUE(w.LoggedErrors().empty());
}

// Three lookups can fail, and each gives 0 with a log line of its own: a valid package the city's
// list is too short for, a package value outside the enum, and a city the shop does not have.
TEST_F(CashAmountTest, APackageTheShopDoesNotListGivesNothingAndALogLine) {
  auto& w = Start({.tweakConfig = [](game::config::ConfigAssets& a) {
    // Two entries remain, indices 0 and 1, so the fourth package at index 3 is missing.
    a.shopDataSO.cityShopDatas[0].shopMoneyItems.resize(2);
  }});
  EXPECT_EQ(CashReward(0, StoreCashPackage::Fourth, 0.5f).GetAmount(), 0u);
  EXPECT_TRUE(w.LogContains("has no cash package 3"));
  EXPECT_EQ(CashReward(0, static_cast<StoreCashPackage>(9), 0.5f).GetAmount(), 0u);
  EXPECT_TRUE(w.LogContains("cash package 9 is out of range"));
  w.data().SetCityLevel(500);
  EXPECT_EQ(CashReward(0, StoreCashPackage::First, 0.5f).GetAmount(), 0u);
  EXPECT_TRUE(w.LogContains("the shop lists no city 500"));
}

// The chances are added up in turn and the first sum that reaches the drawn value decides. With
// 0.6, 0.3 and 0.1 a draw of exactly 0.6 is still one star, and 0.85 falls under 0.9 for two
// stars.
TEST(AlbumRewardTest, TheRarityWalkTakesEachChanceInTurnAndLeavesTheRestToFourStars) {
  PackInfo pack;
  pack.OneStarChance = 0.6f;
  pack.TwoStarChance = 0.3f;
  pack.ThreeStarChance = 0.1f;
  // The sums here are 0.5, 0.7 and 0.8, so 0.79 is three stars, while 0.81 and 1.0 pass every sum
  // and become four stars.
  PackInfo below = pack;  // chances summing to 0.8
  below.OneStarChance = 0.5f;
  below.TwoStarChance = 0.2f;
  below.ThreeStarChance = 0.1f;
  const std::vector<std::tuple<const PackInfo*, float, AlbumCardRarity>> cases = {
      {&pack, 0.0f, AlbumCardRarity::OneStar},     {&pack, 0.6f, AlbumCardRarity::OneStar},
      {&pack, 0.6001f, AlbumCardRarity::TwoStars}, {&pack, 0.85f, AlbumCardRarity::TwoStars},
      {&pack, 0.95f, AlbumCardRarity::ThreeStars}, {&below, 0.5f, AlbumCardRarity::OneStar},
      {&below, 0.69f, AlbumCardRarity::TwoStars},  {&below, 0.79f, AlbumCardRarity::ThreeStars},
      {&below, 0.81f, AlbumCardRarity::FourStars}, {&below, 1.0f, AlbumCardRarity::FourStars},
  };
  for (const auto& [info, v, expected] : cases)
    EXPECT_EQ(AlbumReward::DrawRarity(v, *info), expected) << v;
}

// Builds four lists indexed by rarity, each with the same number of cards. The set index repeats
// the rarity, so the pair of set and card index identifies a card across the whole pool.
AlbumReward::CardPool PoolOf(int perRarity) {
  AlbumReward::CardPool pool;
  for (int r = 0; r < 4; ++r)
    for (int i = 0; i < perRarity; ++i) {
      game::config::AlbumDataSO::AlbumCard card;
      card.name = "card " + std::to_string(r) + "." + std::to_string(i);
      card.setIndex = r;
      card.cardIndex = i;
      card.rarity = static_cast<AlbumCardRarity>(r);
      pool[std::size_t(r)].push_back(card);
    }
  return pool;
}

// The three chances sum to 0.9, which leaves 0.1 for four stars, so a draw can reach any rarity.
PackInfo Pack(int cards, AlbumCardRarity guaranteed) {
  PackInfo pack;
  pack.PackName = "test";
  pack.CardsCount = cards;
  pack.PackGuaranteeCardStar = guaranteed;
  pack.OneStarChance = 0.4f;
  pack.TwoStarChance = 0.3f;
  pack.ThreeStarChance = 0.2f;
  return pack;
}

// Draws 200 packs from one seeded generator, so a failing round comes back the same on the next
// run. The guaranteed card is expected at the front of the pack.
TEST(AlbumRewardTest, APackNeverHoldsACardTwiceAndAlwaysHoldsItsGuaranteedCard) {
  engine::Random random(11);
  for (int round = 0; round < 200; ++round) {
    // A new pool each round keeps one pack's draws from affecting the next.
    AlbumReward::CardPool pool = PoolOf(6);
    auto cards = AlbumReward::DrawPack(pool, Pack(6, AlbumCardRarity::FourStars), random);
    ASSERT_EQ(cards.size(), 6u);
    EXPECT_EQ(cards.front().rarity, AlbumCardRarity::FourStars);
    std::set<std::pair<int, int>> seen;
    // An insert that reports false means the pair of set and card index is already in the pack.
    for (const auto& card : cards)
      EXPECT_TRUE(seen.insert({card.setIndex, card.cardIndex}).second) << "a card twice";
  }
  // The guaranteed card is drawn whatever the configured count: a pack of 0 cards still holds one,
  // and a pack of 1 holds only that one.
  for (int count : {0, 1}) {
    AlbumReward::CardPool pool = PoolOf(3);
    auto cards = AlbumReward::DrawPack(pool, Pack(count, AlbumCardRarity::ThreeStars), random);
    ASSERT_EQ(cards.size(), 1u) << count;
    EXPECT_EQ(cards.front().rarity, AlbumCardRarity::ThreeStars);
  }
}

class AlbumPackTest : public RewardTest {};

// Covers three shortages: one rarity has no cards, the whole pool is smaller than the pack, and
// the album has no sets at all.
TEST_F(AlbumPackTest, ARarityWithoutCardsFallsBackToTheNearestAndAnEmptyAlbumGivesNothing) {
  auto& w = Start();
  engine::Random random(3);
  AlbumReward::CardPool pool = PoolOf(2);
  // List 3 holds the four-star cards, so the guaranteed card has to come from the nearest list
  // that still has some, which is rarity 2, three stars.
  pool[3].clear();  // no four-star card
  auto cards = AlbumReward::DrawPack(pool, Pack(1, AlbumCardRarity::FourStars), random);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards.front().rarity, AlbumCardRarity::ThreeStars);
  EXPECT_TRUE(w.LogContains("no card of rarity 3 left; one of rarity 2 is drawn instead"));

  AlbumReward::CardPool few = PoolOf(1);  // four cards in all
  // Six cards are asked for but only four exist. Once the one-star card is gone the other rarities
  // fill in, and the pack then ends at four.
  auto short_ = AlbumReward::DrawPack(few, Pack(6, AlbumCardRarity::OneStar), random);
  EXPECT_EQ(short_.size(), 4u) << "the pack ends short instead of reading past a list";
  EXPECT_TRUE(w.LogContains("the album has no card left to draw; the pack holds 4 cards"));

  // With no sets in the album the claim has nothing to draw from and must grant no cards.
  w.album.sets.clear();
  AlbumReward pack(game::config::AlbumType::Golden);
  pack.Claim({});
  EXPECT_TRUE(w.album.granted.empty());
}

// Each call draws again and replaces the pack the reward remembers. The claim grants the
// remembered pack, so cards shown to the player have to come from the last call before it.
TEST_F(AlbumPackTest, GetCardsDrawsAFreshPackAndTheClaimGrantsExactlyThoseCards) {
  auto& w = Start();
  AlbumReward pack(game::config::AlbumType::Golden);
  const auto first = pack.GetCards();
  const auto second = pack.GetCards();
  // The golden pack is entry 3 of the configured packs; the count is read from there, so the test
  // follows changes to that number.
  const int count = w.assets().albumPackDataSO.AlbumPacksData[3].CardsCount;
  ASSERT_EQ(int(first.size()), count);
  ASSERT_EQ(int(second.size()), count);
  auto names = [](const auto& cards) {
    std::vector<std::string> out;
    for (const auto& c : cards) out.push_back(c.name);
    return out;
  };
  EXPECT_NE(names(first), names(second)) << "two independent draws";
  pack.Claim({});
  // The second draw is granted, not the first: the claim neither draws anew nor keeps the older
  // pack.
  EXPECT_EQ(names(w.album.granted), names(second));
  EXPECT_FALSE(pack.rewardCards.has_value()) << "forgotten after the claim";
}

class RewardKindsTest : public RewardTest {};

// The claim passes the configured minutes to the event. The type None must leave the recorded
// extensions at the single 15 and only write a log line.
TEST_F(RewardKindsTest, APowerUpExtendsItsEventAndNoneOnlyLogs) {
  auto& w = Start();
  game::PowerUpReward rush(game::config::PowerUpType::BoardRush, 15);
  EXPECT_EQ(rush.ShowAmount(), "15 دقیقه");
  EXPECT_EQ(rush.GetSprite(), "powerups/BoardRush");
  rush.Claim({});
  EXPECT_EQ(w.boardRush.extensions, std::vector<int>{15});
  game::PowerUpReward none(game::config::PowerUpType::None, 15);
  none.Claim({});
  EXPECT_EQ(w.boardRush.extensions, std::vector<int>{15});
  EXPECT_TRUE(w.LogContains("Power up Reward is not defined! Type: None"));
}

TEST_F(RewardKindsTest, APowerUpForAnEventNotBuiltYetIsLogged) {
  auto& w = Start();
  // The event's stand-in, as the game builds it until the event is built.
  game::ICashGrabController standIn;
  // The hub holds a plain pointer to this local object, so it is set back to null before the test
  // returns; otherwise the hub would be left pointing at a destroyed object.
  w.hub().cashGrabController = &standIn;
  game::PowerUpReward grab(game::config::PowerUpType::CashGrab, 10);
  grab.Claim({});
  w.hub().cashGrabController = nullptr;
  EXPECT_TRUE(w.LogContains("Power up CashGrab: the event is not built yet; 10 minutes"));
}

// Whether crowns are active is read from the contest at each call, so the same reward changes its
// answer as soon as the contest starts.
TEST_F(RewardKindsTest, CrownsAreActiveOnlyWhileAContestRuns) {
  auto& w = Start();
  game::LiveOpsReward crowns(200, game::config::LiveOpsRewardType::Premium);
  EXPECT_FALSE(crowns.IsActive());
  w.contest.active = true;
  EXPECT_TRUE(crowns.IsActive());
  EXPECT_EQ(crowns.GetSprite(), "tournament/premium_icon");
  crowns.Claim({});
  // Claiming crowns also makes the contest update the rank, once per claim.
  EXPECT_EQ(w.contest.rankUpdates, 1);
  // The contest is still running here, so the inactive answer comes from the unknown crown type,
  // which also has an empty sprite name.
  game::LiveOpsReward other(200, static_cast<game::config::LiveOpsRewardType>(4));
  EXPECT_FALSE(other.IsActive());
  EXPECT_EQ(other.GetSprite(), "");
}

// The base type answers with Dice as a fallback and logs that the method is missing, and cloning
// it gives null. Callers of a clone therefore need to check the result.
TEST_F(RewardKindsTest, TheBaseTypeLogsAndACloneKeepsTheConfiguredFields) {
  auto& w = Start();
  game::Reward base;
  EXPECT_EQ(base.GetRewardItem(), game::config::RewardItems::Dice);
  EXPECT_TRUE(w.LogContains("Method not implemented!"));
  EXPECT_EQ(base.Clone<game::Reward>(), nullptr);

  CashReward cash(0, StoreCashPackage::Third, 0.25f);
  auto copy = cash.Clone<CashReward>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->cashRelatedStore, StoreCashPackage::Third);
  EXPECT_EQ(copy->cashPercentage, 0.25f);
  // A clone asked for as another type gives null and a log line instead of a wrongly typed object.
  EXPECT_EQ(cash.Clone<game::DiceReward>(), nullptr);
  EXPECT_TRUE(w.LogContains("the copy is not of the requested type"));
  AlbumReward pack(game::config::AlbumType::Pro);
  // Fills the remembered pack first, so that the missing cards in the copy show they were left out
  // and not just never drawn.
  pack.GetCards();
  auto packCopy = pack.Clone<AlbumReward>();
  EXPECT_EQ(packCopy->albumType, game::config::AlbumType::Pro);
  EXPECT_FALSE(packCopy->rewardCards.has_value()) << "drawn cards are not copied";
}

// The claim checks its dictionary before paying. A missing key and a key holding another type are
// logged with different lines, and in both cases the money stays as it was.
TEST_F(RewardKindsTest, AClaimMissingAKeyOfItsTypeGrantsNothing) {
  auto& w = Start();
  const uint64_t before = w.data().GetTotalMoney();
  CashReward(500, StoreCashPackage::First, 0).Claim({{game::claimkeys::kApplyMultiplier, false}});
  // All the keys are present this time, but "From" holds a bool, which is not the type the claim
  // expects.
  CashReward(500, StoreCashPackage::First, 0)
      .Claim({{game::claimkeys::kFrom, false},
              {game::claimkeys::kIsTileMoney, false},
              {game::claimkeys::kApplyMultiplier, false}});
  EXPECT_EQ(w.data().GetTotalMoney(), before);
  EXPECT_TRUE(w.LogContains("CashReward: the claim dictionary has no \"From\""));
  EXPECT_TRUE(w.LogContains("CashReward: the claim dictionary's \"From\" has another type"));
}

// Each configured value becomes a reward object of the matching kind, in the list's order. An
// empty slot is dropped and leaves no null entry behind, so seven slots give six rewards.
TEST(RewardFactoryTest, ConfiguredListsBecomeRewardsOfTheirKindsSkippingEmptySlots) {
  game::config::RewardList list = {
      game::config::CashReward{0, StoreCashPackage::Second, 0.5f},
      game::config::Reward{},
      game::config::DiceReward{25},
      game::config::PowerUpReward{game::config::PowerUpType::CashGrab, 10},
      game::config::AlbumReward{game::config::AlbumType::Standard},
      game::config::PawnReward{game::config::PawnType::Duck},
      game::config::LiveOpsReward{30, game::config::LiveOpsRewardType::Premium},
  };
  auto rewards = game::ToRewards(list);
  ASSERT_EQ(rewards.size(), 6u);
  std::vector<game::config::RewardItems> kinds;
  for (const auto& r : rewards) kinds.push_back(r->GetRewardItem());
  using game::config::RewardItems;
  EXPECT_EQ(kinds, (std::vector<RewardItems>{RewardItems::Money, RewardItems::Dice,
                                             RewardItems::PowerUp, RewardItems::Album,
                                             RewardItems::Pawn, RewardItems::LiveOps}));
  auto* cash = dynamic_cast<CashReward*>(rewards[0].get());
  ASSERT_NE(cash, nullptr);
  EXPECT_EQ(cash->cashPercentage, 0.5f);
  // The pawn sits at index 5 of the configured list but at 4 here, because the empty slot before
  // it was skipped.
  EXPECT_EQ(dynamic_cast<game::PawnReward*>(rewards[4].get())->pawnType,
            game::config::PawnType::Duck);
}

}  // namespace
}  // namespace rewardtest
