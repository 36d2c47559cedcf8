// Builder bash: the discounted cost by building position (exact, half to
// even), the discount's lifetime over a visit to the build scene, a grant
// after the finish time has passed, and one particle show per building.

#include "game/events/BuilderBash/BuilderBashController.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/events/BuilderBash/BuilderBashModel.h"
#include "tests/support/GameWorld.h"
#include "tests/support/VevivedivRecorder.h"

namespace gametest {
namespace {

using game::BuilderBashModel;

TEST(BuilderBashCost, DiscountByPositionRoundsHalfToEvenWithoutLosingPrecision) {
  struct Case {
    int building;
    int32_t base, cost;
  } cases[] = {
      {0, 1001, 500},  // 500.5
      {4, 15, 14},     // 13.5
      {4, 1000, 900},
      {2, 10, 7},
      {1, 25, 15},
      {0, 1003, 502},                                        // 501.5
      {0, std::numeric_limits<int32_t>::max(), 1073741824},  // exact, beyond a float
      {0, 16777217, 8388608},                                // 8388608.5
      {5, 1000, 1000},
      {-1, 1000, 1000},  // no discount outside 0..4
  };
  for (const Case& c : cases)
    EXPECT_EQ(BuilderBashModel::DiscountedCost(c.building, c.base), c.cost)
        << "building " << c.building << ", base " << c.base;
}

class BuilderBashTest : public GameWorld {
 protected:
  game::BuilderBashController& bash() {
    return *dynamic_cast<game::BuilderBashController*>(hub()->builderBashController);
  }
};

TEST_F(BuilderBashTest, TheDiscountLastsUntilTheBoardAfterTheEventsEnd) {
  StartGame();
  RunFor(0.5);
  EXPECT_EQ(bash().GetDiscountedUpgradeCost(0, 1000), 1000);
  EXPECT_EQ(bash().GetDiscountSprite(0), "");

  bash().IncreaseDiscountTime(15);
  EXPECT_EQ(bash().GetDiscountedUpgradeCost(0, 1000), 500);
  EXPECT_EQ(bash().GetDiscountSprite(0), "events/bash_50");
  EXPECT_EQ(bash().GetDiscountSprite(5), "");
  bash().OnLeaveBuildScene();
  EXPECT_EQ(bash().GetDiscountedUpgradeCost(1, 1000), 600) << "back to the board while it runs";

  bash().ExpireTimerTest();
  EXPECT_FALSE(bash().isRunning);
  EXPECT_EQ(bash().GetDiscountedUpgradeCost(1, 1000), 600) << "the visit keeps its discount";
  bash().OnLeaveBuildScene();
  EXPECT_EQ(bash().GetDiscountedUpgradeCost(1, 1000), 1000);
  EXPECT_EQ(bash().GetDiscountSprite(1), "");
}

TEST_F(BuilderBashTest, AGrantAfterTheFinishTimeHasPassedStartsAFullRunFromNow) {
  testsupport::VevivedivRecorder events;
  StartGame();
  RunFor(0.5);
  bash().IncreaseDiscountTime(15);
  // As after a suspension: the finish time has passed, the countdown has
  // not fired yet.
  const engine::DateTime now = data().Clock().Now();
  data().SetBuilderBashTime(now.AddMinutes(-5));
  ASSERT_TRUE(bash().isRunning);
  bash().IncreaseDiscountTime(10);
  EXPECT_GE(data().GetBuilderBashTime(), now.AddMinutes(10).AddSeconds(-1));
  EXPECT_EQ(events.Count("LiveOps/BuilderBash/Start"), 2);
  RunFor(2.0);
  EXPECT_TRUE(bash().isRunning) << "the run is not cut short";

  bash().IncreaseDiscountTime(5);  // a real extension reports nothing
  EXPECT_EQ(events.Count("LiveOps/BuilderBash/Start"), 2);
  EXPECT_EQ(events.Count("LiveOps/BuilderBash/Update"), 0);
}

TEST_F(BuilderBashTest, TwoQuickUpgradesOfOneBuildingGiveOneParticleShow) {
  StartGame();
  RunFor(0.5);
  bash().IncreaseDiscountTime(15);
  engine::Transform* place = &hub()->gameObject().transform();
  bash().SpawnUpgradeParticles(place, 2);
  RunFor(1.0);
  bash().SpawnUpgradeParticles(place, 2);
  bash().SpawnUpgradeParticles(place, 3);
  EXPECT_EQ(bash().particleShows, 2);
  RunFor(1.0);  // the first show has placed its particles
  bash().SpawnUpgradeParticles(place, 2);
  EXPECT_EQ(bash().particleShows, 3);
  RunFor(5.0);
  EXPECT_TRUE(bash().activeBashParticles.empty());
}

}  // namespace
}  // namespace gametest
