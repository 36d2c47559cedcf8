// Board rush in the whole game: reaching the second city starts it, its icon
// and countdown show on the board and its panel opens by itself; the next
// city pays through the reward panel. The album button shows whether the
// album is on.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/UI/BottomGameplayMenu.h"
#include "game/core/Features/Event/IAlbumController.h"
#include "game/events/BoardRush/BoardRushController.h"
#include "game/events/BoardRush/BoardRushView.h"
#include "game/ui/Hub/RightMenu.h"
#include "game/ui/Hub/UiManager.h"
#include "tests/support/GameWorld.h"
#include "tests/support/RewardPanelDriver.h"

namespace gametest {
namespace {

// Plays the rush from the outside: a test writes the new city level into the saved data, goes back
// to the board and polls with RunUntil until the expected panel appears or the time limit runs
// out. The level has to be set before BackToBoard, because the return is what makes the game react
// to it. The accessors look up the controller, reward panel and icon anew on each call, and the
// tests use them after StartGame.
class BoardRushGameTest : public GameWorld {
 protected:
  game::BoardRushController& rush() {
    return *dynamic_cast<game::BoardRushController*>(hub()->boardRushController);
  }
  game::RewardManager& rewards() { return *testsupport::AsRewardPanel(ui().rewardManager()); }
  engine::GameObject& icon() { return ui().rightMenu->boardRushBtn->gameObject(); }
};

TEST_F(BoardRushGameTest, TheSecondCityStartsTheRushAndTheThirdPaysIt) {
  StartGame();
  RunFor(1.0);
  EXPECT_FALSE(icon().activeSelf()) << "no rush, no icon";

  data().SetCityLevel(1);
  ui().BackToBoard(true, false);
  ASSERT_TRUE(RunUntil([&] { return rush()._view->IsShown(); }, 20)) << "its panel opens by itself";
  EXPECT_TRUE(rush().isRunning);
  EXPECT_TRUE(icon().activeSelf());
  EXPECT_EQ(rush()._view->TimerText->text(), "1 روز") << "a day, rounded up to the second";
  // The start panel is closed by a tap on its button and seen to be gone before the next city is
  // set up.
  Script("0.2 tap BtnOk\n");
  ASSERT_TRUE(RunUntil([&] { return !rush()._view->IsShown(); }, 5));

  const uint64_t money = data().GetTotalMoney();
  data().SetCityLevel(2);
  ui().BackToBoard(true, false);
  ASSERT_TRUE(RunUntil([&] { return testsupport::PanelShown(rewards()); }, 20));
  // The condition also does the work: on each poll it taps collect once neither the show nor the
  // claim is playing and the button takes input. It turns true when both the rewards and the panel
  // are gone, so several rewards in a row are handled too.
  ASSERT_TRUE(RunUntil(
      [&] {
        if (testsupport::PanelShown(rewards()) && !testsupport::ShowPlaying(rewards()) &&
            !testsupport::ClaimPlaying(rewards()) && testsupport::CollectInteractable(rewards()))
          testsupport::TapCollect(rewards());
        return !testsupport::RewardsShowing(rewards()) && !testsupport::PanelShown(rewards());
      },
      60));
  // City level 2 is paid from entry 1, the city just completed.
  const auto& paid = data().boardRushDataSO->CitiesData[1].rewards;
  EXPECT_EQ(data().GetTotalMoney(), money + paid[0].As<game::config::CashReward>()->cashAmount);
}

TEST_F(BoardRushGameTest, TheAlbumButtonIsDimmedUntilTheAlbumIsOn) {
  StartGame();
  RunFor(0.5);
  auto* look = bar().BtnAlbum->GetComponent<engine::ui::Image>();
  EXPECT_EQ(look->color, bar().albumOffColor);
  hub()->albumController->ActivateAlbum();
  // No frame runs between the activation and this check, so the colour has to change within the
  // call.
  EXPECT_EQ(look->color, bar().albumOnColor);
}

}  // namespace
}  // namespace gametest
