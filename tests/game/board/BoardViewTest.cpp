// The drawn board: tiles, pawn and roll button where the player looks for
// them, the HUD's counters, and the pointer (as an input script delivers it)
// working the roll button and the auto-roll stop button.

#include <sstream>

#include "engine/image/Image.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/UI/BoardView.h"
#include "game/board/UI/BottomGameplayMenu.h"
#include "game/board/UI/RollManager.h"
#include "tests/game/board/BoardTestFixture.h"

namespace boardtest {
namespace {

using engine::Color;

engine::RgbaImage Shot(BoardWorld& w, const std::filesystem::path& dir) {
  const std::string path = (dir / "board.png").string();
  EXPECT_TRUE(w.host()->SaveScreenshot(path));
  auto image = engine::LoadImageFile(path);
  return image ? *image : engine::RgbaImage{};
}

// Where a tile's centre is drawn.
engine::Vector2 TileCentre(BoardWorld& w, int tile) {
  return game::BoardView::ToCanvas(w.board().tiles[tile]->transform().position());
}

TEST_F(BoardTest, TheBoardTheDiceAndTheRollButtonAreDrawnWhereExpected) {
  auto& w = Start({.withHost = true});
  ASSERT_TRUE(w.host());
  w.engine().Frame();
  engine::RgbaImage shot = Shot(w, dir_.path());
  ASSERT_EQ(shot.width, 1080);
  // The roll button is the large green button at the bottom centre.
  EXPECT_EQ(shot.At(540 - 170, 1650), (Color{46, 125, 50, 255}));
  EXPECT_EQ(shot.At(540 + 170, 1650 + 60), (Color{46, 125, 50, 255}));
  // The pawn stands on the start tile.
  const auto start = TileCentre(w, 0);
  EXPECT_EQ(shot.At(int(start.x), int(start.y)), (Color{183, 28, 28, 255}));
  // Colour tiles carry their set's colour band, from the board's palette.
  const auto brown = TileCentre(w, 1);
  EXPECT_EQ(shot.At(int(brown.x) - 30, int(brown.y) - 36), (Color{0x8B, 0x5A, 0x2B, 255}));
  const auto darkBlue = TileCentre(w, 39);
  EXPECT_EQ(shot.At(int(darkBlue.x) - 30, int(darkBlue.y) - 36), (Color{0x1F, 0x4F, 0xA3, 255}));
  // The corners are the corners of the square ring.
  EXPECT_NEAR(TileCentre(w, 10).x, 1080 - start.x, 0.5);
  EXPECT_NEAR(TileCentre(w, 20).y, 2 * 880 - start.y, 0.5);
}

TEST_F(BoardTest, TheBottomBarShowsTheDiceAndTheMultiplierAsTheyAreWhenRefreshed) {
  auto& w = Start({.savedState = [](platform::PlayerPrefs& p) {
    p.SetInt("DiceMaxCapacity", 1500);
    p.SetInt("TotalDice", 1200);
  }});
  auto* menu = w.parts().bottomGameplayMenu;
  menu->ShowDice();
  // The capacity, then the dice held, in logical order: the right-to-left
  // line shows the dice held first.
  EXPECT_EQ(menu->txtDiceTotal->text(), "1500 / 1200");
  EXPECT_EQ(menu->txtDiceMultiplier->text(), "1");
  EXPECT_FLOAT_EQ(menu->DiceTotalProgressFill->fillAmount, 0.8f);

  w.data().SetGameMultiplier(2);
  w.data().SetTotalDice(3000);
  menu->ShowDice();
  EXPECT_EQ(menu->txtDiceTotal->text(), "1500 / 3000");
  EXPECT_EQ(menu->txtDiceMultiplier->text(), "2");
  EXPECT_FLOAT_EQ(menu->DiceTotalProgressFill->fillAmount, 1.0f)
      << "more dice than the capacity fill the bar";
}

TEST_F(BoardTest, AScriptedHoldOnTheRollButtonStartsAutoRollAndTheStopButtonEndsIt) {
  auto& w = Start({.savedState =
                       [](platform::PlayerPrefs& p) {
                         p.SetInt("AutoRollActive", 1);
                         p.SetInt("TotalDice", 200);
                       },
                   .withPointer = true});
  // Times are game seconds since the engine started.
  const double t = w.engine().clock().unscaledTime();
  std::ostringstream script;
  script << t + 0.5 << " down 540 1650\n"
         << t + 1.5 << " up 540 1650\n"
         << t + 12 << " down 540 1830\n"
         << t + 12.1 << " up 540 1830\n";
  auto parsed = engine::ParseInputScript(script.str());
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  engine::InputScriptPlayer player(w.engine(), parsed.events);

  w.engine().RunFor(11);
  EXPECT_TRUE(w.hub().autoRoll);
  EXPECT_TRUE(w.parts().rollManager->stopOverlayVisible);
  const int spentWhileAuto = 200 - w.data().GetTotalDice();
  EXPECT_GE(spentWhileAuto, 2);
  w.engine().RunFor(1.5);
  EXPECT_FALSE(w.hub().autoRoll);
  ASSERT_TRUE(w.RunUntilIdle());
  const int dice = w.data().GetTotalDice();
  w.engine().RunFor(5);
  EXPECT_EQ(w.data().GetTotalDice(), dice);
  EXPECT_NE(w.board().CharacterTileStand, 0);
}

}  // namespace
}  // namespace boardtest
