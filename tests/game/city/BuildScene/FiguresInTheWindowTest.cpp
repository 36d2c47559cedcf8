#include <gtest/gtest.h>

#include "engine/image/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardCharacters/CharacterReaction.h"
#include "game/board/Camera/Cinetouch.h"
#include "game/board/UI/BoardView.h"
#include "game/city/BuildScene/BuildersScript.h"
#include "game/city/BuildScene/CharacterMovementController.h"
#include "game/ui/Hub/UiManager.h"
#include "tests/game/city/CityWorld.h"

namespace {

class FiguresInTheWindowTest : public citytest::CityWorld {};

TEST_F(FiguresInTheWindowTest, TheBoardDragsZoomsAndItsFiguresReactToATapBetweenRolls) {
  StartCity(1'000'000);
  ASSERT_TRUE(RunUntil([&] { return hub()->canRollAgain; }, 20));
  game::UiManager& hubUi = ui();
  const auto* view = engine().FindObjectOfType<game::BoardView>();
  ASSERT_NE(view, nullptr);

  // One finger on the board's bottom row drags far to the right: the view
  // stops at its limit and the board is drawn shifted with it.
  Script("0 down 150 1340 4\n0.1 move 300 1340 4\n0.2 move 900 1340 4\n0.3 up 900 1340 4\n");
  RunFor(0.6);
  EXPECT_FLOAT_EQ(hubUi.pawnCameraOfset.m_Offset.x, -game::Cinetouch::kOffsetLimitX);
  EXPECT_NEAR(view->world->anchoredPosition->x, 200, 0.01f);

  // Two fingers (ids 1 and 2) spread apart: the board zooms in to its limit.
  Script(
      "0 down 400 1340 1\n0.05 down 500 1340 2\n0.1 move 100 1340 1\n0.1 move 1000 1340 2\n"
      "0.2 up 100 1340 1\n0.2 up 1000 1340 2\n");
  RunFor(0.5);
  EXPECT_FLOAT_EQ(hubUi.pawnCamera->orthographicSize(), game::Cinetouch::kMinSize);
  EXPECT_NEAR(view->world->transform().localScale->x, hubUi.defaultZoom / game::Cinetouch::kMinSize,
              1e-4f);

  // A figure taps as a button does, by its name.
  Script("0 tap BoardCharacter2\n");
  RunFor(0.1);
  EXPECT_EQ(sdk_->Count(game::CharacterReaction::kTapEvent), 1);
  EXPECT_EQ(sdk_->Body(game::CharacterReaction::kTapEvent)["Character"], "BoardCharacter2");

  // While a roll holds the board a drag moves nothing.
  hub()->canRollAgain = false;
  const engine::Vector3 held = hubUi.pawnCameraOfset.m_Offset;
  Script("0 down 540 1340 4\n0.1 move 900 1340 4\n0.2 up 900 1340 4\n");
  RunFor(0.4);
  EXPECT_EQ(hubUi.pawnCameraOfset.m_Offset, held);
  hub()->canRollAgain = true;
}

TEST_F(FiguresInTheWindowTest, TheBuildViewShowsTheCrewOfALandmarkBeingBuiltAndWalkers) {
  StartCity(1'000'000);
  ASSERT_TRUE(OpenBuild());
  auto walkers = engine().FindObjectsOfType<game::CharacterMovementController>();
  ASSERT_EQ(walkers.size(), 2u);
  std::vector<engine::Vector3> before;
  for (auto* w : walkers) before.push_back(w->transform().localPosition);

  game::BuildingModel* landmark = manager()->createdCity->parents[0];
  ASSERT_NE(landmark->BuildersCrew, nullptr);
  auto* crew = landmark->BuildersCrew->GetComponent<game::BuildersScript>();
  ASSERT_NE(crew, nullptr);
  EXPECT_FALSE(landmark->BuildersCrew->activeInHierarchy());
  card(0).upgradeButton->onClick.Invoke();
  ASSERT_TRUE(RunUntil([&] { return landmark->BuildersCrew->activeInHierarchy(); }, 2));
  int shown = 0;
  for (auto* f : crew->Characters) shown += f->activeSelf() ? 1 : 0;
  EXPECT_LT(shown, int(crew->Characters.size())) << "one by one";
  RunFor(0.3);
  shown = 0;
  for (auto* f : crew->Characters) shown += f->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, int(crew->Characters.size()));
  RunFor(3.5);
  EXPECT_FALSE(landmark->BuildersCrew->activeInHierarchy()) << "gone with the build";
  for (std::size_t i = 0; i < walkers.size(); ++i)
    EXPECT_NE(walkers[i]->transform().localPosition, before[i]) << "walker " << i;
}

}  // namespace

namespace {

class BuildViewDrawTest : public citytest::CityWorld {
 protected:
  bool Draws() const override { return true; }
};

TEST_F(BuildViewDrawTest, TheBoardNeverShowsThroughTheBuildViewWhileItZoomsOnABuild) {
  StartCity(1'000'000);
  ASSERT_TRUE(RunUntil([&] { return hub()->canRollAgain; }, 20));
  // Points down both sides between the header and the cards, where the
  // camera's zoom on a landmark off the centre once left the board bare.
  std::vector<engine::Vector2> points;
  for (float y = 420; y <= 1460; y += 40)
    for (float x : {4.0f, 60.0f, 150.0f, 240.0f, 840.0f, 930.0f, 1020.0f, 1076.0f})
      points.push_back({x, y});
  const engine::RgbaImage board = DrawFrame();
  ASSERT_TRUE(OpenBuild());
  for (int landmark : {0, 4}) {
    card(landmark).upgradeButton->onClick.Invoke();
    int frames = 0;
    for (double t = 0; t < 3.5; t += 0.1, ++frames) {
      RunFor(0.1);
      const engine::RgbaImage shot = DrawFrame();
      int bare = 0;
      for (const engine::Vector2 p : points)
        bare += shot.At(int(p.x), int(p.y)) == board.At(int(p.x), int(p.y));
      EXPECT_EQ(bare, 0) << "landmark " << landmark << ", " << t << " s after the tap";
    }
    EXPECT_GE(frames, 30);
  }
}

}  // namespace
