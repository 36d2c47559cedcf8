// The reward panel drawn in the window over the board: the dimmed board, the
// header, the items in their rows with their amounts, the box and the collect
// button, and later the album pack's cards and the pawn reveal.

#include <cstdlib>

#include "engine/anim/Animator.h"
#include "engine/image/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/rewards/RewardPanel/RewardManager.h"
#include "tests/game/rewards/RewardTestFixture.h"

namespace rewardtest {
namespace {

using game::RewardStyle;

class RewardPanelDrawTest : public RewardTest {
 protected:
  engine::RgbaImage Shot(RewardWorld& w, const std::string& name) {
    const std::string path = (dir_.path() / (name + ".png")).string();
    EXPECT_TRUE(w.host()->SaveScreenshot(path));
    if (const char* keep = std::getenv("REWARD_SCREENSHOT_DIR"))
      w.host()->SaveScreenshot(std::string(keep) + "/" + name + ".png");
    auto image = engine::LoadImageFile(path);
    return image ? *image : engine::RgbaImage{};
  }
  static int Brightness(engine::Color c) { return int(c.r) + c.g + c.b; }
};

TEST_F(RewardPanelDrawTest, TheSetIsDrawnOverTheDimmedBoardWithItsAmountsAndTheCollectButton) {
  auto& w = Start({.withBoard = true, .withHost = true});
  const engine::RgbaImage board = Shot(w, "board");
  w.panel().GetMultipleRewards(
      {Cash(1250000), Dice(215), PowerUp(game::config::PowerUpType::BoardRush, 15),
       Pack(game::config::AlbumType::Golden), Pawn(game::config::PawnType::Duck)},
      "Draw", std::make_shared<game::DefaultRewardHeaderConfig>(), nullptr, RewardStyle::Box, true,
      false, game::SceneType::Board);
  ASSERT_TRUE(w.RunUntil([&] {
    return w.panel().IsShown() && !w.panel().showCoroutine.IsRunning() &&
           w.panel().botPanelWithClaimButtonAnimator->GetCurrentStateInfo().name == "open";
  }));
  w.RunFor(0.5);
  const engine::RgbaImage shown = Shot(w, "reward_box");
  ASSERT_EQ(shown.width, 1080);
  // A tile of the board's left column, outside every part of the panel.
  EXPECT_LT(Brightness(shown.At(70, 1150)) * 2, Brightness(board.At(70, 1150)))
      << "the board lies dimmed under the panel";
  const engine::Vector2 collect =
      w.panel().collectBtn->GetComponent<engine::ui::RectTransform>()->position();
  const engine::Color button = shown.At(int(collect.x), int(collect.y) - 50);
  EXPECT_GT(button.g, button.r + 40) << "the green collect button";

  w.panel().ButtonClick();
  ASSERT_TRUE(w.RunUntil([&] {
    return w.panel().style == RewardStyle::Album &&
           w.panel().botPanelWithClaimButtonAnimator->GetCurrentStateInfo().name == "open";
  }));
  w.RunFor(0.5);
  Shot(w, "reward_album");
  w.panel().ButtonClick();
  ASSERT_TRUE(w.RunUntil([&] {
    return w.panel().style == RewardStyle::Pawn && w.panel().equipPawnButton->interactable();
  }));
  Shot(w, "reward_pawn");
  w.panel().PawnClaimAndEquip();
  ASSERT_TRUE(w.RunUntilPanelDone());
}

}  // namespace
}  // namespace rewardtest
