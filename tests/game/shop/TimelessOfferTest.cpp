// The timeless offers: the cash packages sized from the city's shop cash
// packs, the first one covering a shortfall, the dice package by the
// multiplier, and in the real game the out-of-dice pop-up bought by taps.

#include <fstream>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/config/ShopDataSO.h"
#include "game/core/config/TimelessImmediateDataSO.h"
#include "game/shop/SpecialOffer/Timeless/FinishedCurrencySpecialOfferManager.h"
#include "game/shop/SpecialOffer/Timeless/FinishedCurrencyView.h"
#include "game/ui/Hub/UiManager.h"
#include "tests/support/GameWorld.h"

namespace gametest {
namespace {

using game::FinishedCurrencySpecialOfferManager;
namespace config = game::config;
using Asset = config::TimelessImmediateDataSO;

// Builds a city whose cash packs keep the order of the list, because a package picks its base by
// position: First reads the front entry and Third the one at index 2. The 1000 beside each amount
// is the same for every pack and plays no part in the expected rewards.
config::ShopDataSO::CityShopData City(std::vector<uint64_t> cash) {
  config::ShopDataSO::CityShopData city;
  for (uint64_t c : cash) city.shopMoneyItems.push_back({c, 1000});
  return city;
}

Asset::CashPackage Cash(const char* name, Asset::StoreCashPackage base, float extra) {
  return {name, "Money", 19000, base, extra};
}

// The reward is the base pack plus its extra share: 10000 with 0.5 gives 15000, and 120000 with
// 0.25 gives 150000.
TEST(TimelessOfferRules, CashPackagesFollowTheCitysPacksAndTheFirstCoveringOneIsOffered) {
  Asset asset;
  asset.CashPackages = {Cash("a", Asset::StoreCashPackage::First, 0.5f),
                        Cash("b", Asset::StoreCashPackage::Third, 0.25f)};
  const auto city = City({10000, 50000, 120000});
  const auto offers = FinishedCurrencySpecialOfferManager::MoneyOffers(asset, &city);
  // Stops the test here on a wrong count, since the lines below index both offers.
  ASSERT_EQ(offers.size(), 2u);
  EXPECT_EQ(offers[0].specialOfferDataReward.at(0).reward, 15000u);
  EXPECT_EQ(offers[1].specialOfferDataReward.at(0).reward, 150000u);
  EXPECT_EQ(offers[1].specialOfferDataReward.at(0).type, config::RewardItems::Money);
  struct Need {
    uint64_t need;
    int offer;
  };
  // A reward equal to the need still covers it, so 15000 stays with offer 0 and 15001 moves on to
  // offer 1. When even the largest falls short, as for 200000, the answer is -1.
  for (const Need& n : {Need{1, 0}, Need{15000, 0}, Need{15001, 1}, Need{20000, 1}, Need{150000, 1},
                        Need{200000, -1}}) {
    SCOPED_TRACE(n.need);
    EXPECT_EQ(FinishedCurrencySpecialOfferManager::MoneyOfferFor(offers, n.need), n.offer);
  }

  // The share is cut to a whole number before the shared rounding.
  Asset odd;
  // A tenth of 33333 is 3333.3, cut to 3333; the sum 36666 then comes out of the rounding as
  // 36000.
  odd.CashPackages = {Cash("c", Asset::StoreCashPackage::First, 0.1f)};
  const auto oddCity = City({33333});
  EXPECT_EQ(FinishedCurrencySpecialOfferManager::MoneyOffers(odd, &oddCity)[0]
                .specialOfferDataReward[0]
                .reward,
            36000u);

  // A package based on a pack the city lacks offers nothing it cannot cover.
  Asset missing;
  // The package keeps its place in the list with a reward of 0, so offer indexes still match the
  // asset's packages.
  missing.CashPackages = {Cash("d", Asset::StoreCashPackage::Sixth, 0.5f)};
  const auto shortCity = City({1000});
  EXPECT_EQ(FinishedCurrencySpecialOfferManager::MoneyOffers(missing, &shortCity)[0]
                .specialOfferDataReward[0]
                .reward,
            0u);
}

TEST(TimelessOfferRules, TheFirstDicePackageListingTheMultiplierIsOffered) {
  Asset asset;
  asset.dicePackages = {{"x", "Dice", 1000, 10, {Asset::DiceMulti::One, Asset::DiceMulti::Two}},
                        {"y",
                         "Dice",
                         2000,
                         40,
                         {Asset::DiceMulti::Three, Asset::DiceMulti::Five, Asset::DiceMulti::Ten}},
                        {"z", "Dice", 3000, 90, {Asset::DiceMulti::Five}}};
  // Both y and z list Five, and the earlier one wins, so 5 gives 1. No package lists 20 or 4,
  // which gives -1.
  for (auto [multiplier, package] : {std::pair{1, 0}, {2, 0}, {5, 1}, {10, 1}, {20, -1}, {4, -1}}) {
    SCOPED_TRACE(multiplier);
    EXPECT_EQ(FinishedCurrencySpecialOfferManager::DicePackageFor(asset, multiplier), package);
  }
  const auto offers = FinishedCurrencySpecialOfferManager::DiceOffers(asset);
  ASSERT_EQ(offers.size(), 3u);
  EXPECT_EQ(offers[1].name, "y");
  EXPECT_EQ(offers[1].price, 2000);
  EXPECT_EQ(offers[1].specialOfferDataReward.at(0).reward, 40u);
  EXPECT_EQ(offers[1].specialOfferDataReward.at(0).type, config::RewardItems::Dice);
}

class TimelessOfferTest : public GameWorld {
 protected:
  // The settings file must be complete before the game boots: the unnamed stream closes at the end
  // of its statement, ahead of StartGame. The player's values are seeded in the callback, and the
  // five seconds let the start settle before a test acts.
  void Start(int city, int dice) {
    std::ofstream(dataDir() / "settings.json") << R"({"purchaseConfirm": "approve"})";
    StartGame([&](platform::PlayerPrefs& p) {
      p.SetInt("CityLevel", city);
      p.SetInt("TotalDice", dice);
      p.SetInt("SeeFinishTotalDiceTutorial", 1);
    });
    RunFor(5);
  }
  FinishedCurrencySpecialOfferManager& offers() {
    // The cast reaches the concrete manager, whose offers, active offer and view the tests read
    // directly.
    return *dynamic_cast<FinishedCurrencySpecialOfferManager*>(
        ui().finishedCurrencySpecialOfferManager());
  }
  game::FinishedCurrencyView& view() { return *offers()._view; }
};

TEST_F(TimelessOfferTest, RunningOutOfDiceOffersTheMultipliersPackAndATapBuysItOnce) {
  Start(1, 0);
  const Asset& asset = *data().timelessImmediateDataSO;
  // The expected package comes from the shipped asset and the live multiplier, so changed prices
  // or amounts need no edit here.
  const int package =
      FinishedCurrencySpecialOfferManager::DicePackageFor(asset, data().GetGameMultiplier());
  // A -1 would turn into a huge index in the cast below.
  ASSERT_GE(package, 0);
  const auto& shipped = asset.dicePackages[std::size_t(package)];
  Script("0.1 tap BtnRollDice\n");
  ASSERT_TRUE(RunUntil([&] { return view().IsShown(); }, 10)) << "the pop-up on the board";
  EXPECT_EQ(offers().activeSpecial.name, shipped.name);
  EXPECT_EQ(offers().triggerOpen, "Auto");
  EXPECT_EQ(view().rewardTxt->text(),
            game::CurrencyManager::GetDigitWithSpecialChar(uint64_t(shipped.rewardCount), ","));
  EXPECT_EQ(view().priceText->text(),
            game::CurrencyManager::GetDigitWithSpecialChar(shipped.price, ","));
  EXPECT_FALSE(view().panelRemainingTimeText->gameObject().activeSelf());
  EXPECT_FALSE(view().discountGO->activeSelf());

  Script("0.5 tap TimelessOfferBuyBtn\n");
  // The player started with 0 dice, so the total equals the package's count after exactly one
  // payment.
  ASSERT_TRUE(RunUntil([&] { return data().GetTotalDice() == shipped.rewardCount; }, 10));
  ASSERT_TRUE(RunUntil([&] { return !view().IsShown(); }, 5)) << "the bought offer closes";
  // Leaves time for a second payment to show up before the totals are checked again.
  RunFor(3);
  EXPECT_EQ(data().GetTotalDice(), shipped.rewardCount) << "paid once";
  EXPECT_EQ(data().GetPurchaseTotalCount(), 1);
  EXPECT_EQ(data().GetPurchaseAmountTotal(), shipped.price);
}

TEST_F(TimelessOfferTest, ACashShortfallQueuesForTheBuildViewAndANewCityChangesTheAmounts) {
  Start(1, 100);
  const auto& packs = data().shopDataSO->cityShopDatas;
  // More than two entries means index 2 exists, so the move to city level 2 below has packs to
  // read.
  ASSERT_GT(packs.size(), 2u);
  // A copy, not a reference: the rebuild for the new city must not change the amounts compared at
  // the end.
  const auto first = offers().timelessMoneyOffers;
  ASSERT_FALSE(first.empty());
  const uint64_t need = first[0].specialOfferDataReward[0].reward;
  // The need equals the first offer's reward, the largest shortfall that offer still covers.
  offers().ActivateTimelessFinishedMoneyPackage(need);
  RunFor(2);
  EXPECT_FALSE(view().IsShown()) << "the cash offer belongs to the build view";
  EXPECT_EQ(offers().activeSpecial.name, first[0].name);
  // One more than the first reward calls for the second offer. If the asset has a single package,
  // nothing covers the need and the earlier active offer is expected to stay.
  offers().ActivateTimelessFinishedMoneyPackage(need + 1);
  EXPECT_EQ(offers().activeSpecial.name, first.size() > 1 ? first[1].name : first[0].name);

  data().SetCityLevel(2);
  // The offers are rebuilt after the level is set, so they are sized from the new city's packs.
  offers().CreateTimelessFinishedPackages();
  const auto second = offers().timelessMoneyOffers;
  // The number of offers follows the asset's packages, not the city, so it stays the same while
  // the amounts change.
  ASSERT_EQ(second.size(), first.size());
  EXPECT_NE(second[0].specialOfferDataReward[0].reward, first[0].specialOfferDataReward[0].reward)
      << "the bases are the new city's";
}

}  // namespace
}  // namespace gametest
