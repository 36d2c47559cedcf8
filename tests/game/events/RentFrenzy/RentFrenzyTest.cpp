// Rent frenzy in the whole game: two extra rent targets while it runs, none
// added again by an extension, the extra ones removed at the end, and a
// scene start during the event creating all the targets at once.

#include "game/events/RentFrenzy/RentFrenzyController.h"

#include <gtest/gtest.h>

#include <set>

#include "game/board/TileAction/RentManager.h"
#include "tests/support/GameWorld.h"
#include "tests/support/VevivedivRecorder.h"

namespace gametest {
namespace {

// The accessors go through the hub on each call and keep no pointer, so a test must call StartGame
// before it uses them.
class RentFrenzyTest : public GameWorld {
 protected:
  game::RentFrenzyController& frenzy() {
    return *dynamic_cast<game::RentFrenzyController*>(hub()->rentFrenzyController);
  }
  game::RentManager& rents() { return *dynamic_cast<game::RentManager*>(hub()->rentManager); }
  std::size_t Targets() { return rents().rentItems.size(); }
};

TEST_F(RentFrenzyTest, BaseThreeGrowsToFiveOnceAndShrinksBackToThreeOfThem) {
  testsupport::VevivedivRecorder events;
  StartGame([](platform::PlayerPrefs& prefs) { prefs.SetInt("BoardRentCount", 3); });
  RunFor(1.0);
  // The base count is checked before the event starts, so the later 5 can only be 3 base targets
  // plus 2 extra.
  ASSERT_EQ(Targets(), 3u);

  frenzy().IncreaseRentFrenzyTime(1);
  EXPECT_TRUE(frenzy().isRunning);
  EXPECT_EQ(data().GetRentFrenzyTokenCount(), 2);
  EXPECT_EQ(Targets(), 5u);
  const auto start = events.Body("LiveOps/RentFrenzy/Start")["Body"]["Settings"];
  EXPECT_EQ(start["BaseRentTokens"], 3);
  EXPECT_EQ(start["ExtraRentTokens"], 2);
  EXPECT_EQ(start["TotalRentTokens"], 5);
  std::set<int> during;
  // The tiles are remembered while all five targets stand; after the end, each of the three left
  // must be among them, so the removal may not swap a kept target for a new tile.
  for (const auto& [tile, marker] : rents().rentItems) during.insert(tile);

  frenzy().IncreaseRentFrenzyTime(1);
  EXPECT_EQ(Targets(), 5u) << "an extension adds no target";
  EXPECT_EQ(data().GetRentFrenzyTokenCount(), 2);
  EXPECT_EQ(events.Body("LiveOps/RentFrenzy/Update")["Body"]["Settings"]["TotalRentTokens"], 5);

  // Two additions of one minute make 120 seconds, and the limit of 130 leaves ten to spare.
  ASSERT_TRUE(RunUntil([&] { return !frenzy().isRunning; }, 130));
  EXPECT_EQ(data().GetRentFrenzyTokenCount(), 0);
  // The token count is zero as soon as the run stops, but the targets are counted only after two
  // more seconds.
  RunFor(2.0);
  EXPECT_EQ(Targets(), 3u);
  for (const auto& [tile, marker] : rents().rentItems) EXPECT_TRUE(during.count(tile)) << tile;
  const auto end = events.Body("LiveOps/RentFrenzy/End")["Body"];
  EXPECT_EQ(end["Duration"], 0);
  EXPECT_EQ(end["Settings"]["ExtraRentTokens"], 0);
  EXPECT_EQ(end["Settings"]["TotalRentTokens"], 3);
}

// The saved state alone puts the scene inside a run: a finish time at 12:30 and an earlier last
// sighting at 11:00. The restore must bring 3 + 2 targets without passing for a new start in the
// reports.
TEST_F(RentFrenzyTest, ASceneStartDuringTheEventCreatesFiveTargetsWithoutAStart) {
  testsupport::VevivedivRecorder events;
  StartGame([](platform::PlayerPrefs& prefs) {
    prefs.SetInt("BoardRentCount", 3);
    prefs.SetString("RentFrenzyTimer", "2026-01-01 12:30:00");
    prefs.SetString("RentFrenzyLastSeen", "2026-01-01 11:00:00");
  });
  RunFor(1.0);
  EXPECT_TRUE(frenzy().isRunning);
  EXPECT_EQ(Targets(), 5u);
  EXPECT_EQ(events.Count("LiveOps/RentFrenzy/Start"), 0);
}

}  // namespace
}  // namespace gametest
