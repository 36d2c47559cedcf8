// The drawn board: tiles, pawn and roll button where the player looks for
// them, the HUD's counters, and the pointer (as an input script delivers it)
// working the roll button and the auto-roll stop button.

#include <set>
#include <sstream>
#include <string>

#include "engine/image/Image.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/Board/BoardManager.h"
#include "game/board/Board/BoardTile.h"
#include "game/board/Board/DiceManager.h"
#include "game/board/BoardCharacters/BoardCharacterLook.h"
#include "game/board/BoardCharacters/CharacterReaction.h"
#include "game/board/UI/BoardView.h"
#include "game/board/UI/BottomGameplayMenu.h"
#include "game/board/UI/RollManager.h"
#include "game/core/config/CitiesMapSO.h"
#include "game/rewards/RewardPanel/SpriteKey.h"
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
  // The roll button is the large green button at the bottom centre, with a
  // die's white face on each side of its label.
  EXPECT_EQ(shot.At(540 - 170, 1650 + 75), (Color{46, 125, 50, 255}));
  EXPECT_EQ(shot.At(540 + 170, 1650 - 75), (Color{46, 125, 50, 255}));
  for (const int side : {-150, 150}) {
    int white = 0;
    for (int y = 1650 - 40; y < 1650 + 40; ++y)
      for (int x = 540 + side - 40; x < 540 + side + 40; ++x) {
        const Color c = shot.At(x, y);
        white += c.r > 200 && c.g > 200 && c.b > 200;
      }
    EXPECT_GT(white, 2500) << "the die at " << side;
  }
  // The pawn stands on the start tile as its picture: the black top hat.
  const auto start = TileCentre(w, 0);
  const auto* view = w.engine().FindObjectOfType<game::BoardView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(game::SpriteKeyOf(view->pawnCore), w.assets().pawnDataSO.pawnTheme[0].pawnSprite);
  ASSERT_TRUE(view->pawnCore->sprite);
  EXPECT_FALSE(view->pawnCore->sprite->source.Empty()) << "a picture of the atlas";
  int hat = 0;
  for (int y = int(start.y) - 50; y < int(start.y) + 50; ++y)
    for (int x = int(start.x) - 50; x < int(start.x) + 50; ++x) {
      const Color c = shot.At(x, y);
      hat += c.r < 70 && c.g < 70 && c.b < 70;
    }
  EXPECT_GT(hat, 150);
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
  script << t + 0.5 << " down 540 1650\n" << t + 1.5 << " up 540 1650\n";
  auto parsed = engine::ParseInputScript(script.str());
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  engine::InputScriptPlayer player(w.engine(), parsed.events);

  w.engine().RunFor(11);
  EXPECT_TRUE(w.hub().autoRoll);
  EXPECT_TRUE(w.parts().rollManager->stopOverlayVisible);
  const int spentWhileAuto = 200 - w.data().GetTotalDice();
  EXPECT_GE(spentWhileAuto, 2);
  // The stop overlay (the UI shell's, tested with it) runs the roll manager's stop.
  w.parts().rollManager->PressStopOverlay();
  w.engine().RunFor(1.5);
  EXPECT_FALSE(w.hub().autoRoll);
  ASSERT_TRUE(w.RunUntilIdle());
  const int dice = w.data().GetTotalDice();
  w.engine().RunFor(5);
  EXPECT_EQ(w.data().GetTotalDice(), dice);
  EXPECT_NE(w.board().CharacterTileStand, 0);
}

TEST_F(BoardTest, EveryTextFitsItsBoxAtAReadableSizeWhateverTheAmounts) {
  for (const int city : {0, 11}) {
    SCOPED_TRACE("city " + std::to_string(city));
    auto& w = Start({.savedState =
                         [&](platform::PlayerPrefs& p) {
                           p.SetString("TotalMoney", "9999999999999");  // 13 digits
                           p.SetInt("DiceMaxCapacity", 100000);
                           p.SetInt("TotalDice", 99999);
                           p.SetInt("CityLevel", city);
                         },
                     .withHost = true});
    ASSERT_TRUE(w.host());
    w.parts().bottomGameplayMenu->ShowDice();
    w.engine().Frame();
    Shot(w, dir_.path());  // lays out and draws every text
    auto* view = w.engine().FindObjectOfType<game::BoardView>();
    ASSERT_TRUE(view);
    const engine::ui::Text* diceTotal = w.parts().bottomGameplayMenu->txtDiceTotal;
    ASSERT_NE(diceTotal->lastLayout(), nullptr);
    EXPECT_EQ(diceTotal->lastLayout()->lines.size(), 1u) << "the dice counter wraps";

    // Tile texts shrink to fit their tile (tested on their own below).
    std::set<const engine::ui::Text*> tileTexts;
    for (const auto& tile : view->tiles) tileTexts.insert({tile.name, tile.price});
    int checked = 0;
    for (engine::ui::Text* text : w.engine().FindObjectsOfType<engine::ui::Text>()) {
      if (text->text().empty()) continue;
      const auto* layout = text->lastLayout();
      ASSERT_NE(layout, nullptr) << text->text();
      ++checked;
      EXPECT_TRUE(layout->fits) << "\"" << text->text() << "\" overflows its box";
      const int smallest = tileTexts.count(text) ? game::BoardView::kSmallestTileTextSize
                                                 : game::BoardView::kMinTextSize;
      EXPECT_GE(layout->size, smallest)
          << "\"" << text->text() << "\" is drawn at " << layout->size;
    }
    EXPECT_GE(checked, 70);  // 40 names, 26 prices and the HUD
  }
}

TEST_F(BoardTest, EveryTileTextOfEveryCityStaysInsideItsTile) {
  // The last cities' prices are the longest; every name of every board is
  // shaped and measured against the rectangle of the tile it is printed on,
  // so neighbouring texts never meet.
  int cities = 0;
  for (int city = 0; cities == 0 || city < cities; ++city) {
    SCOPED_TRACE("city " + std::to_string(city));
    auto& w = Start({.savedState = [&](platform::PlayerPrefs& p) { p.SetInt("CityLevel", city); },
                     .withHost = true});
    ASSERT_TRUE(w.host());
    ASSERT_TRUE(w.data().citiesMapSO);
    cities = int(w.data().citiesMapSO->cityMapDatas.size());
    ASSERT_GE(cities, 4);
    w.engine().Frame();
    Shot(w, dir_.path());  // lays out and draws every text
    auto* view = w.engine().FindObjectOfType<game::BoardView>();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->tiles.size(), 40u);
    for (const auto& tile : view->tiles) {
      const engine::Rect cell = tile.body->rectTransform()->WorldRect();
      for (const engine::ui::Text* text : {tile.name, tile.price}) {
        if (text->text().empty()) continue;
        const auto* layout = text->lastLayout();
        ASSERT_NE(layout, nullptr) << text->text();
        const engine::Rect box = text->rectTransform()->WorldRect();
        EXPECT_TRUE(layout->fits) << "\"" << text->text() << "\" overflows its box";
        EXPECT_GE(layout->size, game::BoardView::kSmallestTileTextSize) << text->text();
        for (const auto& line : layout->lines) {
          const float left = box.x + line.x, right = left + line.width;
          const float top = box.y + line.y, bottom = top + line.height;
          EXPECT_TRUE(left >= cell.x + 2 && right <= cell.x + cell.w - 2 && top >= cell.y &&
                      bottom <= cell.y + cell.h)
              << "\"" << text->text() << "\" on tile " << tile.tile->TileIndex << " spans " << left
              << ".." << right << " x " << top << ".." << bottom << " of the tile's " << cell.x
              << ".." << cell.x + cell.w << " x " << cell.y << ".." << cell.y + cell.h;
        }
      }
    }
  }
}

TEST_F(BoardTest, AnIdleBoardIsDrawnOnlyWhenTheCountdownOrAFigureChanges) {
  auto& w = Start({.withHost = true, .drawFrames = true});
  ASSERT_TRUE(w.host());
  engine::Renderer& renderer = w.host()->renderer();
  // The figures stand still while their walks are switched off.
  auto figures = w.engine().FindObjectsOfType<game::CharacterReaction>();
  ASSERT_EQ(figures.size(), 3u);
  for (auto* figure : figures) figure->SetEnabled(false);
  w.engine().RunFor(1);
  long long before = renderer.framesDrawn();
  w.engine().RunFor(10);
  long long idle = renderer.framesDrawn() - before;
  // The countdown shows whole seconds: one frame a second, not sixty.
  EXPECT_GE(idle, 9);
  EXPECT_LE(idle, 11);
  EXPECT_GE(renderer.framesUnchanged(), 500);

  // Walking figures are drawn at their own frame rate, not at sixty.
  for (auto* figure : figures) figure->SetEnabled(true);
  w.engine().RunFor(1);
  before = renderer.framesDrawn();
  const long long unchanged = renderer.framesUnchanged();
  w.engine().RunFor(10);
  idle = renderer.framesDrawn() - before;
  EXPECT_GE(idle, 9);
  EXPECT_LE(idle, 10 * (game::BoardCharacterLook::kWalkFrameRate + 1) + 1);
  EXPECT_GE(renderer.framesUnchanged() - unchanged, 400);

  // A roll moves the pawn and the dice: those frames are drawn.
  const long long beforeRoll = renderer.framesDrawn();
  ASSERT_TRUE(w.RollWithFaces(2, 3));
  ASSERT_TRUE(w.RunUntilIdle());
  EXPECT_GT(renderer.framesDrawn() - beforeRoll, 30);
}

engine::Color RollFace(game::BoardView& view) {
  return view.rollButton->targetGraphic()->color;
}

TEST_F(BoardTest, TheRollButtonShowsWhetherAPressWouldRoll) {
  using Look = game::BoardView::RollLook;
  auto& w = Start({.savedState = [](platform::PlayerPrefs& p) { p.SetInt("TotalDice", 3); }});
  auto* view = w.engine().FindObjectOfType<game::BoardView>();
  ASSERT_TRUE(view);
  w.engine().Frame();
  EXPECT_EQ(view->rollLook(), Look::Live);
  EXPECT_EQ(RollFace(*view), game::BoardView::kRollLive);

  // A roll under way: the button shows the press until the board is idle.
  ASSERT_TRUE(w.RollWithFaces(1, 2));
  w.engine().RunFor(0.5);
  EXPECT_EQ(view->rollLook(), Look::Pressed);
  EXPECT_EQ(RollFace(*view), game::BoardView::kRollPressed);
  ASSERT_TRUE(w.RunUntilIdle());
  w.engine().RunFor(0.2);
  EXPECT_EQ(view->rollLook(), Look::Live);

  // No dice for the multiplier, or the button switched off: greyed.
  w.data().SetTotalDice(0);
  w.engine().Frame();
  EXPECT_EQ(view->rollLook(), Look::Greyed);
  EXPECT_EQ(RollFace(*view), game::BoardView::kRollGreyed);
  w.data().SetTotalDice(3);
  w.parts().bottomGameplayMenu->disableRollDice();
  w.engine().Frame();
  EXPECT_EQ(view->rollLook(), Look::Greyed);
  w.parts().bottomGameplayMenu->enableRollDice();
  w.engine().Frame();
  EXPECT_EQ(view->rollLook(), Look::Live);
}

TEST_F(BoardTest, APressWithoutDiceSaysSoAndHighlightsTheFreeDiceCountdown) {
  auto& w = Start({.savedState = [](platform::PlayerPrefs& p) { p.SetInt("TotalDice", 0); },
                   .withPointer = true});
  auto* view = w.engine().FindObjectOfType<game::BoardView>();
  ASSERT_TRUE(view);
  w.engine().Frame();
  EXPECT_FALSE(view->hintText->gameObject().activeSelf());
  ASSERT_TRUE(view->countdownText->gameObject().activeSelf())
      << "below capacity the countdown shows";
  EXPECT_EQ(view->countdownText->color, game::BoardView::kCountdownColor);

  const double t = w.engine().clock().unscaledTime();
  std::ostringstream script;
  script << t + 0.5 << " down 540 1650\n" << t + 0.6 << " up 540 1650\n";
  auto parsed = engine::ParseInputScript(script.str());
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  engine::InputScriptPlayer player(w.engine(), parsed.events);
  w.engine().RunFor(1);
  EXPECT_TRUE(view->hintText->gameObject().activeSelf()) << "the press was not answered";
  EXPECT_EQ(view->hintText->text(), game::BoardView::kOutOfDiceText);
  EXPECT_EQ(view->countdownText->color, game::BoardView::kCountdownHighlight);
  EXPECT_EQ(w.data().GetSeeFinishTotalDiceTutorial(), 1) << "the out-of-dice flow did not run";
  EXPECT_EQ(w.data().GetTotalDice(), 0);
  EXPECT_FALSE(w.board().IsWalking());

  w.engine().RunFor(game::BoardView::kOutOfDiceAnswerSeconds);
  EXPECT_FALSE(view->hintText->gameObject().activeSelf());
  EXPECT_EQ(view->countdownText->color, game::BoardView::kCountdownColor);
}

}  // namespace
}  // namespace boardtest

namespace boardtest {
namespace {

TEST_F(BoardTest, AThrowTumblesTheDiceUntilThePawnSetsOffThenShowsTheFacesThrown) {
  auto& w = Start({.savedState = [](platform::PlayerPrefs& p) { p.SetInt("TotalDice", 50); }});
  auto* view = w.engine().FindObjectOfType<game::BoardView>();
  ASSERT_TRUE(view);
  w.engine().Frame();
  const int tile = w.board().CharacterTileStand;
  w.hub().RollDice();
  const std::string thrown[2] = {std::to_string(w.parts().diceManager->GetRollNumber1()),
                                 std::to_string(w.parts().diceManager->GetRollNumber2())};
  std::set<std::string> shown;
  const double start = w.engine().clock().time();
  while (w.engine().clock().time() - start < game::BoardView::kDiceThrowSeconds - 0.05) {
    w.engine().Frame();
    shown.insert(view->diceFaces[0]->text() + "," + view->diceFaces[1]->text());
    EXPECT_EQ(w.board().CharacterTileStand, tile) << "the pawn waits for the dice";
  }
  EXPECT_GE(shown.size(), 4u) << "the faces change while the dice tumble";
  w.engine().RunFor(0.1);
  EXPECT_EQ(view->diceFaces[0]->text(), thrown[0]);
  EXPECT_EQ(view->diceFaces[1]->text(), thrown[1]);
  ASSERT_TRUE(w.RunUntilIdle());
  EXPECT_NE(w.board().CharacterTileStand, tile) << "the walk followed the throw";
}

}  // namespace
}  // namespace boardtest
