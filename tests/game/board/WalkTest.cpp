// The walk over the tiles: which events fire on which tile and in which
// order, the saved tile, listener order, the special jump's landing and the
// board look-ups.

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/board/Board/BoardManager.h"
#include "game/board/Board/BoardTile.h"
#include "game/board/CharacterPawn/CharacterAnimation.h"
#include "game/board/CharacterPawn/CharacterManager.h"
#include "game/board/UI/BoardView.h"
#include "tests/game/board/BoardTestFixture.h"

namespace boardtest {
namespace {

using game::BoardTile;

// Records every tile event of the board in firing order.
std::vector<std::string>* RecordAllEvents(game::BoardManager& board) {
  // The caller owns the returned vector and wraps it in a unique_ptr. The pointer is also the key
  // under which the listeners are registered, and they push through it, so the vector has to live
  // as long as tiles may still fire.
  auto* log = new std::vector<std::string>();
  for (BoardTile* tile : board.tiles) {
    const std::string n = std::to_string(tile->TileIndex);
    tile->AddExitAction(log, "exit", [log, n] { log->push_back("exit " + n); });
    tile->AddEnterAction(log, "enter", [log, n] { log->push_back("enter " + n); });
    tile->AddCrossAction(log, "cross", [log, n] { log->push_back("cross " + n); });
    tile->AddTileAction(log, "land", [log, n] { log->push_back("land " + n); });
  }
  return log;
}

TEST_F(BoardTest, AThrowOfSevenFromTile35WalksOverTheCornerAndLandsOnTile2) {
  // The walk wraps past the last tile, 39: 35 + 3 + 4 = 42, and 42 - 40 = 2.
  auto& w =
      Start({.savedState = [](platform::PlayerPrefs& p) { p.SetInt("CharacterTileIndex", 35); }});
  ASSERT_EQ(w.board().CharacterTileStand, 35);
  std::unique_ptr<std::vector<std::string>> log(RecordAllEvents(w.board()));
  // No tile has index -1, so this value surviving to the end would mean the listener never ran.
  int savedDuringLanding = -1;
  // Reads the saved tile from inside the landing itself, which proves that the new tile is stored
  // before the landing's listeners run and not after them.
  w.board().tiles[2]->AddTileAction(&savedDuringLanding, "saved",
                                    [&] { savedDuringLanding = w.data().GetCharacterTileIndex(); });

  ASSERT_TRUE(w.RollWithFaces(3, 4));
  ASSERT_TRUE(w.RunUntilIdle());

  // The tile left behind fires only its exit, each of the six tiles passed fires enter, cross and
  // exit, and the last one fires enter and land without a cross: 1 + 6 * 3 + 2 = 21 events.
  const std::vector<std::string> expected = {
      "exit 35",  "enter 36", "cross 36", "exit 36",  "enter 37", "cross 37", "exit 37",
      "enter 38", "cross 38", "exit 38",  "enter 39", "cross 39", "exit 39",  "enter 0",
      "cross 0",  "exit 0",   "enter 1",  "cross 1",  "exit 1",   "enter 2",  "land 2"};
  EXPECT_EQ(*log, expected);
  EXPECT_EQ(w.board().CharacterTileStand, 2);
  EXPECT_EQ(w.data().GetCharacterTileIndex(), 2);
  EXPECT_EQ(savedDuringLanding, 2);
  // A record still present after the landing would make the next start finish the same walk again.
  EXPECT_FALSE(w.prefs().HasKey(game::BoardManager::kPendingWalkKey));
  // The pawn stands on the landing tile's centre, facing the first side again.
  auto pawn = w.board().characterManager->transform().position();
  auto centre = w.board().tiles[2]->GetTileCenter()->position();
  EXPECT_NEAR(pawn.x, centre.x, 0.01);
  EXPECT_NEAR(pawn.y, centre.y, 0.01);
  EXPECT_EQ(w.board().characterManager->characterAnimation->characterAnimator.state, "Fall");
}

TEST_F(BoardTest, CodeAddedLandingListenersRunAfterTheTilesOwnHandler) {
  auto& w = Start();
  // Tile 10 is empty: its scene-bound handler re-opens the roll gate.
  BoardTile* tile = w.board().tiles[10];
  // Gets one entry for each listener that runs, holding the state of the gate at that moment. The
  // single true expected below therefore shows two things: the gate was already open when the
  // first listener ran, and the removed second one stayed silent.
  std::vector<bool> gateSeen;
  tile->AddTileAction(&gateSeen, "first", [&] { gateSeen.push_back(w.hub().canRollAgain); });
  tile->AddTileAction(&gateSeen, "second", [&] { gateSeen.push_back(w.hub().canRollAgain); });
  tile->RemoveTileAction(&gateSeen, "second");
  // 4 + 6 brings the pawn from tile 0 to tile 10, where the listeners wait.
  ASSERT_TRUE(w.RollWithFaces(4, 6));
  ASSERT_TRUE(w.RunUntilIdle());
  EXPECT_EQ(gateSeen, std::vector<bool>{true});
}

TEST_F(BoardTest, AWalkOfZeroFiresNothingAndOnlySavesTheTile) {
  auto& w =
      Start({.savedState = [](platform::PlayerPrefs& p) { p.SetInt("CharacterTileIndex", 7); }});
  std::unique_ptr<std::vector<std::string>> log(RecordAllEvents(w.board()));
  // Makes the saved tile differ from the pawn's real one, 7. Without this the last check would
  // pass even if the walk of zero saved nothing.
  w.data().SetCharacterTileIndex(3);  // stale
  w.board().MoveCharacter(0, false);
  w.engine().RunFor(0.5);
  EXPECT_TRUE(log->empty());
  EXPECT_EQ(w.data().GetCharacterTileIndex(), 7);
}

TEST_F(BoardTest, TheSpecialJumpShakesTheTilesAroundTheLandingAcrossTheStartTile) {
  auto& w = Start();
  // The first four landings have neighbours on both sides of the seam between tiles 39 and 0; 20
  // is the plain case in the middle.
  for (int landing : {0, 1, 38, 39, 20}) {
    SCOPED_TRACE("landing on " + std::to_string(landing));
    // Clears what the previous landing left, since a tile still in "Jump" from that round would be
    // counted as shaken in this one.
    for (BoardTile* tile : w.board().tiles) tile->tileAnimator = {};
    w.board().ShakeTilesAround(landing);
    std::vector<int> shaken;
    for (BoardTile* tile : w.board().tiles)
      if (tile->tileAnimator.state == "Jump") shaken.push_back(tile->TileIndex);
    std::vector<int> expected;
    // In C++ the remainder keeps the sign of the left operand, so 40 is added before the second
    // one. Landing 0 with d = -2 gives -2, then 38; landing 39 with d = 2 gives 41, then 1.
    for (int d = -2; d <= 2; ++d) expected.push_back(((landing + d) % 40 + 40) % 40);
    // The shaken tiles are gathered in board order, while the window starts two tiles before the
    // landing: for 0 it is built as 38, 39, 0, 1, 2 and has to become 0, 1, 2, 38, 39.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shaken, expected);
  }
}

TEST_F(BoardTest, ASpecialJumpTakesOffOnTheLastButOneStepAndLandsOnTheRaidTile) {
  auto& w =
      Start({.savedState = [](platform::PlayerPrefs& p) { p.SetInt("CharacterTileIndex", 30); }});
  auto& anim = w.board().characterManager->characterAnimation->characterAnimator;
  // Filled by the enter listeners, one entry a step. The five steps from 30 to 35 give three
  // ordinary falls, then the take-off state on tile 34 and the special landing state on 35.
  std::vector<std::string> states;
  // The state the pawn shows when it comes down on each tile.
  for (BoardTile* tile : w.board().tiles)
    tile->AddEnterAction(&states, "state", [&] { states.push_back(anim.state); });
  w.board().MoveCharacter(5, true);  // 30 -> 35, a railroad
  ASSERT_TRUE(w.engine().RunUntil([&] { return !w.board().IsWalking(); }, 20));
  EXPECT_EQ(states, (std::vector<std::string>{"StartJumpFall", "StartJumpFall", "StartJumpFall",
                                              "specialStartFall", "specialEndFall"}));
  EXPECT_EQ(w.data().GetCharacterTileIndex(), 35);
}

TEST_F(BoardTest, TheTilesShakenByASpecialJumpGoBackToIdleAndOnlyThePawnsTileShowsIt) {
  auto& w =
      Start({.savedState = [](platform::PlayerPrefs& p) { p.SetInt("CharacterTileIndex", 30); }});
  auto* view = w.engine().FindObjectOfType<game::BoardView>();
  ASSERT_TRUE(view);
  w.board().MoveCharacter(5, true);  // 30 -> 35, a railroad
  // Tile 33 is the near edge of the shaken window, 35 - 2. Waiting for it stops the engine while
  // the jump is still under way, so that all five tiles can be checked in "Jump".
  auto shaking = [&] { return w.board().tiles[33]->tileAnimator.state == "Jump"; };
  ASSERT_TRUE(w.engine().RunUntil(shaking, 20)) << "the tiles around the landing did not shake";
  for (int t : {33, 34, 35, 36, 37}) EXPECT_EQ(w.board().tiles[t]->tileAnimator.state, "Jump") << t;
  ASSERT_TRUE(w.engine().RunUntil([&] { return !w.board().IsWalking(); }, 20));
  // The states are read one frame after the walk ends, not in the frame that ends it.
  w.engine().Frame();
  for (int t : {33, 34, 36, 37}) EXPECT_EQ(w.board().tiles[t]->tileAnimator.state, "Idle") << t;
  EXPECT_EQ(w.board().tiles[35]->tileAnimator.state, "Down");
  // Collects from the whole view, not just the shaken tiles, so a highlight left on any tile along
  // the way would show up too.
  std::vector<int> highlighted;
  for (const auto& tile : view->tiles)
    if (tile.highlight->gameObject().activeSelf()) highlighted.push_back(tile.tile->TileIndex);
  EXPECT_EQ(highlighted, std::vector<int>{35}) << "tiles without the pawn look occupied";
}

// 5 + 3 + 4 lands on the utility of tile 12, which pays for the thrown sum.
constexpr int kUtilityStart = 5;
constexpr int kUtilityTile = 12;

// The saved state shared by the tests below. With 50 dice, one throw leaves 49, the figure they
// check to see that a resumed walk does not spend a second time.
void OnTheWayToTheUtility(platform::PlayerPrefs& p) {
  p.SetInt("CharacterTileIndex", kUtilityStart);
  p.SetInt("TotalDice", 50);
}

TEST_F(BoardTest, AWalkResumedAfterAQuitPaysTheUtilityForTheSumThatWasThrown) {
  // Played through: what the landing pays.
  uint64_t before = 0, paidWhole = 0;
  {
    // The reference game has its own folder and ends with this block, so nothing it saves reaches
    // the interrupted game below.
    testsupport::TempDir wholeDir("board-whole");
    BoardWorld whole(wholeDir.path(), {.savedState = OnTheWayToTheUtility});
    before = whole.data().GetTotalMoney();
    ASSERT_TRUE(whole.RollWithFaces(3, 4));
    ASSERT_TRUE(whole.RunUntilIdle());
    ASSERT_EQ(whole.data().GetCharacterTileIndex(), kUtilityTile);
    paidWhole = whole.data().GetTotalMoney() - before;
    EXPECT_EQ(
        paidWhole,
        uint64_t(whole.assets().utilityTileDataSO.cityUtilityTileDatas[0].diceMultiplier) * 7);
  }

  // The same throw with the game quit in the middle of the walk.
  auto& first = Start({.savedState = OnTheWayToTheUtility});
  ASSERT_TRUE(first.RollWithFaces(3, 4));
  // Long enough for the walk to begin and too short for it to end. The assertion that follows
  // guards this: if the pawn's speed changes, the test stops there instead of passing without any
  // interruption.
  first.engine().RunFor(1.2);
  ASSERT_TRUE(first.board().IsWalking());
  auto& second = Restart();
  ASSERT_TRUE(second.RunUntilIdle());
  EXPECT_TRUE(second.LogContains("finishing the walk interrupted"));
  EXPECT_EQ(second.data().GetCharacterTileIndex(), kUtilityTile);
  // The starting sum comes from the reference game. It can be used here because both games begin
  // from the same saved state.
  EXPECT_EQ(second.data().GetTotalMoney() - before, paidWhole);
  EXPECT_EQ(second.data().GetTotalDice(), 49);
}

TEST_F(BoardTest, SavedWalksOfEveryFormAreFinishedAndBrokenOnesDropped) {
  struct Case {
    const char* record;
    int landing;  // -1: dropped, the pawn stays on its saved tile
  };
  // The record's first two numbers are the tile the walk starts from and its steps: 5 + 7 = 12. In
  // the six-part form the last two are the faces, 3 + 4 = 7. A face of 101, a single face without
  // its partner, or a record of only two parts makes the whole record invalid.
  for (const Case& c : {Case{"5_7_0", kUtilityTile}, Case{"5_7_0_1", kUtilityTile},
                        Case{"5_7_0_0_3_4", kUtilityTile}, Case{"5_7_0_0_3_101", -1},
                        Case{"5_7_0_0_3", -1}, Case{"5_7", -1}}) {
    SCOPED_TRACE(c.record);
    testsupport::TempDir folder("saved-walk");
    // The saved tile, 30, differs from the record's start tile, 5. A good record therefore has to
    // win over it and end on 12, while a broken one leaves the pawn on 30.
    BoardWorld w(folder.path(), {.savedState = [&](platform::PlayerPrefs& p) {
                   p.SetInt("CharacterTileIndex", 30);
                   p.SetString(game::BoardManager::kPendingWalkKey, c.record);
                 }});
    ASSERT_TRUE(w.RunUntilIdle());
    // Holds for broken records as well: they are removed, so they do not come back at the next
    // start.
    EXPECT_FALSE(w.prefs().HasKey(game::BoardManager::kPendingWalkKey));
    EXPECT_EQ(w.data().GetCharacterTileIndex(), c.landing < 0 ? 30 : c.landing);
    EXPECT_EQ(w.LogContains("holds no walk"), c.landing < 0);
  }
}

TEST_F(BoardTest, APressInTheFirstFrameOfAResumedWalkIsRefusedUntilTheWalkHasBegun) {
  auto& first = Start({.savedState = OnTheWayToTheUtility});
  const uint64_t before = first.data().GetTotalMoney();
  ASSERT_TRUE(first.RollWithFaces(3, 4));
  first.engine().RunFor(1.2);
  ASSERT_TRUE(first.board().IsWalking());

  // Starts as true, so the check below also fails if the callback never runs.
  bool rolled = true;
  // The faces differ from the interrupted 3 and 4 on purpose: a throw of 12 let through here would
  // change the landing, the dice left and the utility's pay.
  auto& second = Restart({}, [&](BoardWorld& w) { rolled = w.RollWithFaces(6, 6); });
  EXPECT_FALSE(rolled) << "a second throw started on the pawn of the resumed walk";
  ASSERT_TRUE(second.RunUntilIdle());
  // Gives a second walk, had one been started by mistake, time to show before the checks.
  second.engine().RunFor(1);
  EXPECT_FALSE(second.board().IsWalking());
  EXPECT_EQ(second.data().GetCharacterTileIndex(), kUtilityTile);
  EXPECT_EQ(second.board().CharacterTileStand, kUtilityTile);
  EXPECT_EQ(second.data().GetTotalDice(), 49);
  // The sum was read before the first throw, so the difference covers both runs: the landing is
  // paid once, for 7 and not for 12.
  EXPECT_EQ(second.data().GetTotalMoney() - before,
            uint64_t(second.assets().utilityTileDataSO.cityUtilityTileDatas[0].diceMultiplier) * 7);
  // The gate is open again: the next press rolls.
  EXPECT_TRUE(second.RollWithFaces(1, 2));
  ASSERT_TRUE(second.RunUntilIdle());
  EXPECT_EQ(second.data().GetCharacterTileIndex(), kUtilityTile + 3);
}

TEST_F(BoardTest, AThrowInTheFirstFrameOfAFreshStartIsWalkedOnceNotTakenForAnInterruptedWalk) {
  // No walk is saved: the throw's own record is no walk left by a stop.
  bool rolled = false;
  auto& w = Start({.savedState = OnTheWayToTheUtility},
                  [&](BoardWorld& world) { rolled = world.RollWithFaces(3, 4); });
  ASSERT_TRUE(rolled);
  ASSERT_TRUE(w.RunUntilIdle());
  w.engine().RunFor(1);
  EXPECT_FALSE(w.board().IsWalking());
  EXPECT_FALSE(w.LogContains("finishing the walk interrupted"));
  // Walked twice, the pawn would stand on 12 + 7 = 19; not walked at all, on 5.
  EXPECT_EQ(w.board().CharacterTileStand, kUtilityTile) << "walked twice or not at all";
  EXPECT_EQ(w.data().GetCharacterTileIndex(), kUtilityTile);
  EXPECT_EQ(w.data().GetTotalDice(), 49);
  EXPECT_FALSE(w.prefs().HasKey(game::BoardManager::kPendingWalkKey));
  // The gate is open again: the next press rolls and walks from the landing.
  EXPECT_TRUE(w.RollWithFaces(1, 2));
  ASSERT_TRUE(w.RunUntilIdle());
  EXPECT_EQ(w.data().GetCharacterTileIndex(), kUtilityTile + 3);
}

TEST_F(BoardTest, BoardLookUps) {
  auto& w = Start();
  auto& board = w.board();
  // The nearest raid is a count of steps ahead, not a tile: from 37 it is 5 + 40 - 37 = 8, and on
  // a raid tile it is 0. The camera side changes two tiles before a corner: 7 is still side 0 and
  // 8 is side 1, while 38 is back on side 0.
  struct Case {
    int pawnTile;
    int nearestRaid;
    int cameraSide;
  };
  // Raid tiles are 5, 15, 25 and 35.
  for (Case c : {Case{0, 5, 0}, Case{3, 2, 0}, Case{5, 0, 0}, Case{7, 8, 0}, Case{8, 7, 1},
                 Case{17, 8, 1}, Case{18, 7, 2}, Case{37, 8, 3}, Case{38, 7, 0}, Case{39, 6, 0}}) {
    // Places the pawn by writing the field, since both look-ups are checked here without any walk.
    board.CharacterTileStand = c.pawnTile;
    EXPECT_EQ(board.NearestHeistOrShoutDownTile(), c.nearestRaid) << c.pawnTile;
    EXPECT_EQ(board.CameraOffsetSideIndex(), c.cameraSide) << c.pawnTile;
  }
  auto colours = board.GetCorrectTiles<game::BoardTile>(
      [](const BoardTile& t) { return t.tileName.find("شانس") != std::string::npos; });
  EXPECT_EQ(colours.size(), 3u);
  EXPECT_EQ(colours.begin()->first, 7);
  // The last tile is 39. An index past it gives null and does not wrap round to the start tile.
  EXPECT_EQ(board.GetTile<game::BoardTile>(40), nullptr);
}

}  // namespace
}  // namespace boardtest
