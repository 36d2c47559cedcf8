// Builder bash in the build view: while it runs each card shows its
// discount badge and price, an upgrade charges the discounted price once
// and plays one particle show, and the discount ends with the visit after
// the event is over.

#include <gtest/gtest.h>

#include "game/events/BuilderBash/BuilderBashController.h"
#include "game/events/BuilderBash/BuilderBashModel.h"
#include "game/ui/Pictures/SpriteKey.h"
#include "tests/game/city/CityWorld.h"

namespace citytest {
namespace {

class BuilderBashBuildTest : public CityWorld {
 protected:
  game::BuilderBashController& bash() {
    return *dynamic_cast<game::BuilderBashController*>(hub()->builderBashController);
  }
};

TEST_F(BuilderBashBuildTest, AnUpgradeChargesTheDiscountedPriceOnceAndTheBadgeShowsIt) {
  StartCity(1'000'000);
  bash().IncreaseDiscountTime(15);
  ASSERT_TRUE(OpenBuild());
  const auto& building = City(0).buildings[0];
  const int32_t base = building.upgradeCost.at(0);
  const int32_t discounted = game::BuilderBashModel::DiscountedCost(0, base);
  ASSERT_LT(discounted, base);
  EXPECT_TRUE(card(0).discountBadgeGO->activeSelf());
  EXPECT_EQ(game::SpriteKeyOf(card(0).discountBadgeImage), "events/bash_50");
  EXPECT_EQ(card(0).CalculateFinalCost(), discounted) << "the card's price is discounted";

  const uint64_t money = data().GetTotalMoney();
  const int shows = bash().particleShows;
  card(0).upgradeButton->onClick.Invoke();
  ASSERT_TRUE(
      RunUntil([&] { return data().GetBuildingLevel("Tehran", building.buildingName) == 1; }, 10));
  RunFor(3);
  EXPECT_EQ(data().GetTotalMoney(), money - uint64_t(discounted)) << "charged once, discounted";
  EXPECT_EQ(bash().particleShows, shows + 1);

  // The event ends during the visit: the visit keeps its discount, the next does not.
  bash().ExpireTimerTest();
  EXPECT_EQ(card(1).CalculateFinalCost(),
            game::BuilderBashModel::DiscountedCost(1, City(0).buildings[1].upgradeCost.at(0)));
  manager()->backToBoardButton->onClick.Invoke();
  ASSERT_TRUE(RunUntil([&] { return manager() == nullptr && hub()->canRollAgain; }, 20));
  ASSERT_TRUE(OpenBuild());
  EXPECT_FALSE(card(1).discountBadgeGO->activeSelf());
  EXPECT_EQ(card(1).CalculateFinalCost(), City(0).buildings[1].upgradeCost.at(0));
}

}  // namespace
}  // namespace citytest
