// Colour sets: a full set shows its particles from the start, the cash-in
// clears it, gives 1 XP per tile and then the wheel, after a level-up when
// the XP completes one (also when a level-up was already pending), and the
// roll gate is held until the wheel closes.

#include <functional>
#include <string>
#include <vector>

#include "game/board/Board/BoardManager.h"
#include "game/board/ColorSet/ColorSetScript.h"
#include "game/board/ColorSet/ColorWheelController.h"
#include "game/board/TileAction/ColorHouseLevelScript.h"
#include "game/board/TileAction/ColorTileScript.h"
#include "game/core/Features/Reward/IXpManager.h"
#include "tests/game/board/BoardTestFixture.h"

namespace boardtest {
namespace {

using game::ColorTileScript;
using game::TileColor;

// Board indices of the tiles whose levels RedSetFull saves as LevelRed0 to LevelRed2; LandOnRed
// stops on the first of them.
constexpr int kRedTiles[] = {21, 23, 24};

// An XP keeper whose level-ups wait for the test: a gain that reaches the
// threshold stops there; while a level-up is pending further gains keep their
// callbacks for its end, as the real keeper does.
class HeldLevelUps : public engine::Component, public game::IXpManager {
 public:
  struct Gain {
    int count;
    bool real;  // false: only shown
  };
  // Takes one of three paths. A gain made while a level-up is pending is recorded but never paid,
  // and its callback waits. A gain that stays under the threshold is paid and called back with
  // false at once. A gain that reaches it is paid up to the threshold and starts the pending
  // state. With XP 8 of 10, the first point gives 9 and returns at once; the second gives 10 and
  // waits.
  void GainXp(int count, engine::Vector3 from, const std::string& reason,
              std::function<void(bool)> after, bool) override {
    EXPECT_EQ(reason, "ColorSet");
    gains.push_back({count, true});
    game::DataManager& data = *game::DataManager::Instance();
    auto* wallet = game::GameManager::instance()->currencyManager;
    if (pending) {
      if (after) deferred.push_back(std::move(after));
      return;
    }
    const int next = data.GetNextLevelXp();
    if (data.GetXP() + count < next) {
      wallet->AddXp(count, from, false, true);
      if (after) after(false);
      return;
    }
    // Only the part up to the threshold is paid: with XP 8 of 10, a gain of 5 would add 2 here and
    // drop the other 3.
    wallet->AddXp(next - data.GetXP(), from, false, true);
    pending = true;
    deferred.push_back(std::move(after));
  }
  // Leaves XP and callbacks alone, so a test can tell a point that was merely shown from one
  // handed to GainXp.
  void ShowGainFakeXp(int count, engine::Vector3) override { gains.push_back({count, false}); }
  // The level-up has played: the next threshold, then the callbacks.
  void FinishLevelUp(int nextThreshold) {
    // The threshold and the flag change before the callbacks run, so a gain made inside a callback
    // is measured against the new threshold and is not deferred again.
    game::DataManager::Instance()->SetNextLevelXp(nextThreshold);
    pending = false;
    // The list is moved out first because a callback may call GainXp, which can append to
    // deferred; appending to the vector being walked would invalidate the loop's iterators.
    auto callbacks = std::move(deferred);
    deferred.clear();
    for (auto& callback : callbacks)
      if (callback) callback(true);
  }
  bool pending = false;
  std::vector<std::function<void(bool)>> deferred;
  std::vector<Gain> gains;
};

class RecordingWheel : public game::ColorWheelController {
 public:
  void GetWheelReward(const std::vector<TileColor>& wheelColors, bool continueRoll) override {
    // Nothing spins here: the request is only noted, so the gate stays held until the test calls
    // Close.
    wheels.push_back(wheelColors);
    EXPECT_TRUE(continueRoll) << "the cash-in leaves the release to the wheel";
  }
  // The wheel closes.
  void Close() { game::GameManager::instance()->ContinueRollDice(true); }
  std::vector<std::vector<TileColor>> wheels;
};

// Valid for one world only: a test that calls Start again has to install a new pair.
struct Fakes {
  HeldLevelUps* xp;
  RecordingWheel* wheel;
};

// Saves a Red set with its three houses at level 5, so that a landing cashes it in, with the XP
// and threshold the case needs.
WorldOptions RedSetFull(int xp, int next) {
  WorldOptions o;
  // Captures by value, since the lambda runs after this function and its parameters are gone.
  o.savedState = [xp, next](platform::PlayerPrefs& p) {
    p.SetInt("TotalDice", 100);
    p.SetInt("XP", xp);
    p.SetInt("NextLevelXp", next);
    for (int i = 0; i < 3; ++i) p.SetInt("LevelRed" + std::to_string(i), 5);
    // The wheel an earlier case owed (the recording wheel never spins it).
    p.DeleteKey(game::ColorWheelController::kPendingWheelKey);
  };
  return o;
}

// Call after Start and before the landing. The colour set script and the board each keep their own
// wheel pointer, so both have to be redirected for the recording wheel to see every request.
Fakes Install(BoardWorld& w) {
  Fakes f{w.hub().gameObject().AddComponent<HeldLevelUps>(),
          w.hub().gameObject().AddComponent<RecordingWheel>()};
  w.hub().xpManager = f.xp;
  w.parts().colorSetScript->colorWheelController = f.wheel;
  w.board().colorWheelController = f.wheel;
  return f;
}

// Lands on Red 21 from 18 and returns once the landing has paid.
void LandOnRed(BoardWorld& w) {
  // The live position and the saved index are set together so they agree before the throw; 18 + 1
  // + 2 gives 21.
  w.board().CharacterTileStand = 18;
  w.data().SetCharacterTileIndex(18);
  // A failed ASSERT returns from this helper only, which is why it has to return void; the calling
  // test goes on.
  ASSERT_TRUE(w.RollWithFaces(1, 2));
  ASSERT_TRUE(w.engine().RunUntil(
      [&] { return w.board().CharacterTileStand == 21 && !w.board().IsWalking(); }, 30));
}

ColorTileScript* Red(BoardWorld& w, int tile) {
  return w.board().GetTile<ColorTileScript>(tile);
}

TEST_F(BoardTest, AFullSetShowsItsParticlesAtTheStartAndAPartialOneDoesNot) {
  // Pink is one level short on a single house, which must be enough to keep its tile 11 inactive.
  auto& w = Start({.savedState = [](platform::PlayerPrefs& p) {
    for (int i = 0; i < 3; ++i) p.SetInt("LevelRed" + std::to_string(i), 5);
    p.SetInt("LevelPink0", 5);
    p.SetInt("LevelPink1", 5);
    p.SetInt("LevelPink2", 4);
  }});
  for (int tile : kRedTiles) {
    EXPECT_TRUE(Red(w, tile)->ColorSetIsActive) << tile;
    EXPECT_TRUE(Red(w, tile)->HouseLevelScript->HotelCompletedParticles) << tile;
  }
  EXPECT_FALSE(w.board().GetTile<ColorTileScript>(11)->ColorSetIsActive);
  // Checking a colour never deactivates it.
  Red(w, 21)->SetLevel(3);
  // Red now stands at 3, 5 and 5, so this check meets an incomplete set while the flag is still up
  // from the start.
  w.parts().colorSetScript->CheckColorSetActivation(TileColor::Red);
  EXPECT_TRUE(Red(w, 21)->ColorSetIsActive);
}

TEST_F(BoardTest, ACashInFarFromTheNextLevelGivesAPointPerTileThenTheWheel) {
  // Three points take XP from 2 to 5, well under 10, so the keeper answers every gain at once and
  // nothing delays the wheel.
  auto& w = Start(RedSetFull(2, 10));
  Fakes f = Install(w);
  LandOnRed(w);
  EXPECT_FALSE(w.hub().canRollAgain);
  // One second of lead-in, half a second for each of the three tiles and a margin of 0.1, 2.6 in
  // all.
  w.engine().RunFor(1.0 + 3 * 0.5 + 0.1);
  EXPECT_EQ(w.data().GetXP(), 5);
  ASSERT_EQ(f.wheel->wheels.size(), 1u);
  EXPECT_EQ(f.wheel->wheels[0], std::vector<TileColor>{TileColor::Red});
  for (int tile : kRedTiles) {
    EXPECT_EQ(Red(w, tile)->GetLevel(), 0);
    EXPECT_FALSE(Red(w, tile)->ColorSetIsActive);
    EXPECT_FALSE(Red(w, tile)->HouseLevelScript->HotelObject);
  }
  EXPECT_FALSE(w.hub().canRollAgain) << "held until the wheel closes";
  f.wheel->Close();
  EXPECT_TRUE(w.RunUntilIdle(2));
  EXPECT_EQ(w.hub().rollBlockerCount, 0);
}

TEST_F(BoardTest, ACashInThatCompletesALevelSpinsTheWheelAfterTheLevelUpWithTheRestOfItsXp) {
  struct Case {
    const char* name;
    int xp;
    bool alreadyPending;  // a level-up waits before the landing
    int realGains;        // tiles whose point goes to the keeper
  };
  // In the first case the points make 9 and then 10, so the third tile finds a level-up pending.
  // In the second the first tile's point already meets one. From there on the tiles only show
  // their XP.
  for (const Case& c : {Case{"XP 8 of 10: the second tile completes the level", 8, false, 2},
                        Case{"a level-up already pending", 10, true, 1}}) {
    SCOPED_TRACE(c.name);
    auto& w = Start(RedSetFull(c.xp, 10));
    Fakes f = Install(w);
    f.xp->pending = c.alreadyPending;
    LandOnRed(w);
    w.engine().RunFor(1.0 + 3 * 0.5 + 0.5);
    ASSERT_EQ(f.xp->gains.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f.xp->gains[i].real, i < c.realGains) << "tile " << i;
    // Reached as 8 + 1 + 1 in the first case; in the second XP was 10 from the start and the
    // keeper paid nothing.
    EXPECT_EQ(w.data().GetXP(), 10) << "stopped at the threshold";
    EXPECT_TRUE(f.wheel->wheels.empty()) << "the wheel waits for the level-up";
    EXPECT_FALSE(w.hub().canRollAgain);

    // The new threshold of 14 lies above the 11 or 12 XP that follows, so no second level-up can
    // hold the wheel back.
    f.xp->FinishLevelUp(14);
    // The points that were only shown are granted now: 10 + 3 - 2 = 11 in the first case, 10 + 3 -
    // 1 = 12 in the second.
    EXPECT_EQ(w.data().GetXP(), 10 + 3 - c.realGains) << "the tiles after the level's";
    ASSERT_EQ(f.wheel->wheels.size(), 1u) << "then the wheel, once";
    EXPECT_FALSE(w.hub().canRollAgain);
    f.wheel->Close();
    EXPECT_TRUE(w.RunUntilIdle(2)) << "the hold is released once";
  }
}

TEST_F(BoardTest, ALandingOnAnIncompleteSetOrAnotherTilePaysOnlyAndLeavesTheGateAlone) {
  auto& w = Start({.savedState = [](platform::PlayerPrefs& p) {
    p.SetInt("TotalDice", 100);
    // The tile landed on is at level 5 itself, but the other two Red houses are not, so its own
    // level must not be enough for a cash-in.
    p.SetInt("LevelRed0", 5);
  }});
  Fakes f = Install(w);
  LandOnRed(w);
  EXPECT_TRUE(w.RunUntilIdle(5));
  EXPECT_TRUE(f.xp->gains.empty());
  EXPECT_TRUE(f.wheel->wheels.empty());
  // Asks directly for a tile outside the Red set, then for an index past the 40 tiles; neither may
  // pay, spin or take a hold on the gate.
  w.parts().colorSetScript->ActivationColorSetReward(7);
  w.parts().colorSetScript->ActivationColorSetReward(99);
  EXPECT_EQ(w.hub().rollBlockerCount, 0);
  EXPECT_EQ(Red(w, 21)->GetLevel(), 5);
}

TEST_F(BoardTest, ACashInStoppedHalfWayGrantsTheRestOfItsPointsAndOwesItsWheelAtTheNextStart) {
  {
    auto& w = Start(RedSetFull(2, 10));
    Install(w);
    LandOnRed(w);
    // Stops between the first and second points: XP has gone from 2 to 3, and two points and the
    // wheel are still owed.
    w.engine().RunFor(1.2);
    ASSERT_EQ(w.data().GetXP(), 3) << "one point granted";
  }
  HeldLevelUps* xp = nullptr;
  auto& w = Restart({}, [&](BoardWorld& world) {
    xp = world.hub().gameObject().AddComponent<HeldLevelUps>();
    world.hub().xpManager = xp;
  });
  w.engine().RunFor(0.5);
  EXPECT_EQ(w.data().GetXP(), 5) << "the two points left, once";
  for (int tile : kRedTiles) EXPECT_EQ(Red(w, tile)->GetLevel(), 0) << "spent, not cashed twice";
  // No recording wheel is installed in this world, so the board's own controller has to be the one
  // running.
  EXPECT_TRUE(w.parts().colorWheelController->IsRunning()) << "its wheel is shown again";
  EXPECT_FALSE(w.hub().canRollAgain) << "held by the wheel";
  // A second restart shows that the owed points were struck off once paid; otherwise XP would
  // climb past 5 again.
  auto& again = Restart({}, [&](BoardWorld& world) {
    world.hub().xpManager = world.hub().gameObject().AddComponent<HeldLevelUps>();
  });
  again.engine().RunFor(0.5);
  EXPECT_EQ(again.data().GetXP(), 5);
}

}  // namespace
}  // namespace boardtest
