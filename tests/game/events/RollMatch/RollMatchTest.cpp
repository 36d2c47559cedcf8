// Roll match in the whole game: the pair matches in either order, a match
// pays 3 dice times the multiplier at once (saved before its show), runs the
// dice manager's two actions once each, draws and reports a new pair; the
// pair is forgotten at the end and at a scene start after it.

#include "game/board/Board/BoardManager.h"
#include "game/board/Board/DiceManager.h"
#include "game/events/RollMatch/RollMatchController.h"

#include <gtest/gtest.h>

#include "game/events/RollMatch/RollMatchView.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Pictures/SpriteKey.h"
#include "tests/support/GameWorld.h"
#include "tests/support/VevivedivRecorder.h"

namespace gametest {
namespace {

class RollMatchTest : public GameWorld {
 protected:
  game::RollMatchController& match() {
    return *dynamic_cast<game::RollMatchController*>(hub()->rollMatchController);
  }
  // Overwrites the drawn pair in the saved data, so a test knows which roll will match. It has to
  // come after the event's start and again after each match, since a match draws a new pair.
  void Pair(int a, int b) {
    data().SetRollMatchDice(1, a);
    data().SetRollMatchDice(2, b);
  }
};

// The first roll equals the pair and still must not match, because the event has not started. The
// matching cases pass empty actions and run their show to its end, so DiceRolled has to accept
// them.
TEST_F(RollMatchTest, ThePairMatchesInEitherOrderOnlyWhileTheEventRuns) {
  StartGame();
  RunFor(0.5);
  Pair(3, 4);
  EXPECT_FALSE(match().DiceRolled(3, 4, {}, {})) << "not running";
  match().IncreaseRollMatchTime(30);
  struct Case {
    int pa, pb, ra, rb;
    bool matches;
  } cases[] = {
      {3, 4, 4, 3, true}, {3, 4, 3, 4, true},  {3, 4, 3, 3, false},
      {5, 5, 5, 5, true}, {5, 5, 5, 4, false},
  };
  // One equal die is not enough: pair 3 and 4 refuses a roll of 3 and 3, and a double 5 refuses 5
  // and 4.
  for (const Case& c : cases) {
    Pair(c.pa, c.pb);
    EXPECT_EQ(match().DiceRolled(c.ra, c.rb, {}, {}), c.matches)
        << "pair " << c.pa << c.pb << ", roll " << c.ra << c.rb;
    // Waits out the show of a matching case, so that the next case does not roll into it.
    RunUntil([&] { return !match().ShowRunning(); }, 20);
  }
}

TEST_F(RollMatchTest, AMatchPaysAtOnceAndTheShowRunsBothActionsOnce) {
  testsupport::VevivedivRecorder events;
  StartGame([](platform::PlayerPrefs& p) { p.SetInt("TotalDice", 500); });
  RunFor(0.5);
  match().IncreaseRollMatchTime(30);
  struct Case {
    int multiplier, paid;
  } cases[] = {{1, 3}, {10, 30}};
  for (const Case& c : cases) {
    // Drops the earlier case's reports, so the update read below belongs to this match.
    events.Clear();
    data().SetGameMultiplier(c.multiplier);
    Pair(2, 6);
    // Read anew for each case, because the first payment stays in the total. Multiplier 1 pays 3 x
    // 1 = 3 and multiplier 10 pays 3 x 10 = 30.
    const int dice = data().GetTotalDice();
    int rolled = 0, after = 0;
    ASSERT_TRUE(match().DiceRolled(
        6, 2, [&] { ++rolled; }, [&] { ++after; }));
    EXPECT_EQ(data().GetTotalDice(), dice + c.paid) << "granted as the roll matches";
    // A second store opened on the same file sees what was saved, not what the running game holds
    // in memory.
    EXPECT_EQ(platform::PlayerPrefs(dataDir() / "PlayerPrefs.sqlite").GetInt("TotalDice"),
              dice + c.paid)
        << "and saved with it";
    EXPECT_EQ(rolled, 0) << "the roll shows 0.2 s into the show";
    ASSERT_TRUE(RunUntil([&] { return !match().ShowRunning(); }, 20));
    EXPECT_EQ(rolled, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(data().GetTotalDice(), dice + c.paid) << "the show pays nothing more";
    const auto update = events.Body("LiveOps/RollMatch/Update")["Body"];
    EXPECT_EQ(update["Rewarded"], c.paid);
    EXPECT_EQ(update["BaseReward"], 3);
    // By now the data holds the pair drawn after the match, so the report must carry that one and
    // not the 2 and 6 that were just paid.
    EXPECT_EQ(update["Match"],
              (nlohmann::ordered_json{data().GetRollMatchDice(1), data().GetRollMatchDice(2)}))
        << "the new pair";
  }
}

TEST_F(RollMatchTest, ARealRollOfThePairPaysAndGivesTheTurnBack) {
  StartGame([](platform::PlayerPrefs& p) {
    p.SetInt("TotalDice", 50);
    p.SetInt("CustomDiceTest", 1);
  });
  // Sets the roll to 2 and 1, the reverse of the pair 1 and 2, so the real roll also has to match
  // in the other order.
  dice().SetRollNumber1(2);
  dice().SetRollNumber2(1);
  match().IncreaseRollMatchTime(30);
  Pair(1, 2);
  // The tap comes only once the hub lets the player roll.
  ASSERT_TRUE(RunUntil([&] { return hub()->canRollAgain; }, 20));
  const int multiplier = data().GetGameMultiplier();
  const int before = data().GetTotalDice();
  Script("0.1 tap BtnRollDice\n");
  ASSERT_TRUE(RunUntil([&] { return match().ShowRunning(); }, 10));
  // Both conditions are needed: the pawn must have finished its walk and the hub must allow the
  // next roll.
  ASSERT_TRUE(RunUntil([&] { return !board().IsWalking() && hub()->canRollAgain; }, 40));
  // The roll itself costs the multiplier and the match pays three times it, a net gain of twice
  // the multiplier: at multiplier 1, 50 dice would become 50 - 1 + 3 = 52.
  EXPECT_EQ(data().GetTotalDice(), before - multiplier + 3 * multiplier);
  // The match does not replace the move: 2 + 1 takes the pawn three tiles on.
  EXPECT_EQ(data().GetCharacterTileIndex(), 3);
}

TEST_F(RollMatchTest, TheShowClosesInPlaysTheRolledDiceAndGoesBackToThePawnCamera) {
  StartGame();
  RunFor(0.5);
  match().IncreaseRollMatchTime(30);
  Pair(2, 6);
  // Gives an empty name when no camera is live, so a check fails with a readable message and does
  // not go through a null pointer.
  const auto live = [&] {
    const engine::VirtualCamera* camera = ui().cameraBrain.liveCamera();
    return camera ? camera->name() : std::string();
  };
  EXPECT_EQ(live(), "PawnCamera");
  ASSERT_TRUE(match().DiceRolled(6, 2, {}, {}));
  RunFor(1.5);
  EXPECT_EQ(live(), "RollMatchCamera");
  ASSERT_TRUE(RunUntil([&] { return !match().ShowRunning(); }, 20));
  // The show's end only begins the way back between the cameras. The zoom is compared after the
  // blend, as the output lies between the two views until then.
  ASSERT_TRUE(RunUntil([&] { return !ui().cameraBrain.IsBlending(); }, 5));
  EXPECT_EQ(live(), "PawnCamera");
  EXPECT_FLOAT_EQ(ui().cameraBrain.output().orthographicSize, ui().defaultZoom)
      << "the board is shown whole again";
  // The faces follow the order of the roll, 6 then 2, and not the order of the pair, 2 then 6.
  EXPECT_EQ(dice().DiceAnimation1.state, "rm6") << "the dice's show of the rolled faces";
  EXPECT_EQ(dice().DiceAnimation2.state, "rm2");
  // The icon shows the new pair's faces as pictures.
  game::RollMatchView& view = *match()._view;
  EXPECT_EQ(game::SpriteKeyOf(view.iconDice1),
            "dice/face_" + std::to_string(data().GetRollMatchDice(1)));
  EXPECT_EQ(game::SpriteKeyOf(view.iconDice2),
            "dice/face_" + std::to_string(data().GetRollMatchDice(2)));
}

// One minute of event fits in the 70-second limit. The key itself must be gone, not merely set to
// zero.
TEST_F(RollMatchTest, TheEndForgetsThePair) {
  StartGame();
  RunFor(0.5);
  match().IncreaseRollMatchTime(1);
  Pair(4, 4);
  ASSERT_TRUE(RunUntil([&] { return !match().isRunning; }, 70));
  EXPECT_FALSE(data().Prefs().HasKey("RollMatchNumber_1"));
}

}  // namespace
}  // namespace gametest
