// A tap on the board chest reaches it only when nothing else of the user
// interface lies under the pointer: one element over it is enough to take
// the tap.

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TapTarget.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "game/social/CommunityChest/CommunityChestController.h"
#include "game/social/CommunityChest/CommunityChestInBoard.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Pictures/PictureBook.h"
#include "game/ui/Pictures/SpriteKey.h"
#include "tests/support/GameWorld.h"

namespace chesttest {
namespace {

// Starts the game world and checks the chest on the board from two sides: what its button's child
// objects draw, and who receives a pointer tap at its position. The tap test finds one screen
// point and taps it twice, first with an image covering it and then with that image's canvas
// inactive, so the cover is the only thing the test changes between the taps.
class CommunityChestTapTest : public gametest::GameWorld {};

TEST_F(CommunityChestTapTest, TheBoardChestShowsItsPictureAndItsName) {
  StartGame();
  auto& chest = *dynamic_cast<game::CommunityChestController*>(hub()->communityChestController);
  engine::Transform& body = chest.boardChest->chestButton->transform();
  engine::Transform* pictureObject = body.Find("ChestPicture");
  ASSERT_NE(pictureObject, nullptr);
  auto* picture = pictureObject->gameObject().GetComponent<engine::ui::Image>();
  ASSERT_NE(picture, nullptr);
  // The key must resolve in the shared picture book, and the image must also hold a sprite with a
  // texture, since a valid key alone would not prove that anything is drawn.
  const std::string key = game::SpriteKeyOf(picture);
  EXPECT_FALSE(key.empty());
  EXPECT_NE(game::PictureBook::Shared().Resolve(key).sprite, nullptr) << key;
  EXPECT_TRUE(picture->sprite && picture->sprite->texture) << "drawn from the atlas";
  engine::Transform* name = body.Find("ChestName");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->gameObject().GetComponent<engine::ui::Text>()->text(), "صندوق");
}

TEST_F(CommunityChestTapTest, OneUiElementOverTheChestTakesTheTap) {
  StartGame();
  auto& chest = *dynamic_cast<game::CommunityChestController*>(hub()->communityChestController);
  game::CommunityChestInBoard& onBoard = *chest.boardChest;
  RunFor(1);
  const auto at = engine::ui::FindTapTarget(*engine().ui(), "CommunityChestInBoard");
  ASSERT_TRUE(at.has_value()) << "the chest shows on the board";
  int reached = 0;
  // Counts clicks on the button itself, so a tap that is swallowed leaves the count unchanged.
  onBoard.chestButton->onClick.AddListener([&] { ++reached; });

  // A single plain image over the chest, on a canvas drawn above the board.
  engine::ui::Canvas* overlay = engine::ui::CreateCanvas(engine(), "Overlay", 100);
  // The cover gets no click listener here: being under the pointer has to be enough to block the
  // chest.
  engine::ui::Image* cover =
      engine::ui::CreateImage(&overlay->gameObject(), "Cover", {0, 0, 0, 1}, {300, 300});
  engine::ui::PlaceOnCanvas(&cover->gameObject(), *at);
  Frame();
  Tap(at->x, at->y);
  RunFor(0.5);
  EXPECT_EQ(reached, 0) << "the element over the chest took the tap";
  EXPECT_FALSE(hub()->IsAnyPanelOpen());

  // Deactivating the canvas object also takes its child, the cover, out of play.
  overlay->gameObject().SetActive(false);
  Frame();
  Tap(at->x, at->y);
  RunFor(0.1);
  // The count is not reset after the first tap, so exactly 1 also rules out a late click from the
  // covered tap.
  EXPECT_EQ(reached, 1) << "with nothing over it the chest takes the tap";
}

}  // namespace
}  // namespace chesttest
