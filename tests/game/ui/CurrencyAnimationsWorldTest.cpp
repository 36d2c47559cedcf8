// The currency animations over the drawn board of the whole game: points of
// the board's world turned into screen points through the board camera,
// amounts floating over the tiles of every side, and the dice of a grant
// tumbling to their counter while the saved count is already right.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TapTarget.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/board/Board/BoardManager.h"
#include "game/board/Board/BoardTile.h"
#include "game/board/UI/BoardView.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardEntity/DiceReward.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardManagerDice.h"
#include "game/rewards/RewardPanel/RewardManagerMoney.h"
#include "game/ui/Hub/CurrencyAnimations.h"
#include "game/ui/Hub/DiceAnimationForCurrencyManager.h"
#include "game/ui/Hub/TopMenu.h"
#include "game/ui/Hub/UiManager.h"
#include "tests/support/GameWorld.h"

namespace gametest {
namespace {

using engine::Vector2;

// Runs the whole game and checks its currency animations against what the board view draws and
// what the save holds. The fixture compares two independent answers, the position the view gives a
// tile's body and the screen point the UI computes from that tile's world position. Flying dice
// and floating amounts are found by name under the animations' parent, so an empty result means
// they have not started or are already gone. The tests therefore depend on time: each looks
// shortly after a grant, then runs on until the items are cleared.
class CurrencyAnimationsWorldTest : public GameWorld {
 protected:
  game::CurrencyAnimations& animations() {
    return *dynamic_cast<game::CurrencyAnimations*>(hub()->currencyManager->view);
  }
  game::BoardView& view() { return *engine().FindObjectOfType<game::BoardView>(); }
  // Where the board view draws a tile's body now.
  Vector2 Drawn(int tile) {
    return view()
        .tiles[std::size_t(tile)]
        .body->GetComponent<engine::ui::RectTransform>()
        ->position();
  }
  engine::Transform* Centre(int tile) { return board().tiles[std::size_t(tile)]->GetTileCenter(); }
  Vector2 ScreenPointOf(int tile) {
    // Works from the tile centre's world position and never touches the board view, so agreement
    // with Drawn is a real check.
    const engine::Vector3 at = ui().ScreenPointOfBoard(Centre(tile)->position());
    return {at.x, at.y};
  }
  // The children of the animations' parent with this name.
  std::vector<engine::GameObject*> Made(const std::string& name) {
    // Looked up afresh on every call; the pointers are good only while the animation keeps its
    // objects, so don't hold them past its end.
    std::vector<engine::GameObject*> out;
    for (engine::Transform* child : animations().itemsParent->transform().children())
      if (child->gameObject().name() == name) out.push_back(&child->gameObject());
    return out;
  }
  void MoveCamera(Vector2 follow, float size) {
    ui().pawnCamera->SetFollow(follow);
    // With the offset at zero the follow point alone places the camera, whatever an earlier step
    // left there.
    ui().pawnCamera->SetOffset({0, 0});
    ui().pawnCamera->SetOrthographicSize(size);
    // The camera and the tiles drawn through it get two seconds to settle before positions are
    // compared.
    RunFor(2);
  }
};

TEST_F(CurrencyAnimationsWorldTest, ABoardPointBecomesTheScreenPointWhereTheBoardDrawsIt) {
  StartGame();
  // The second camera shifts the view and the third changes its size too, so a conversion that
  // ignores either the camera's position or its zoom fails here.
  const struct {
    Vector2 follow;
    float size;
  } cameras[] = {{{0, 0}, ui().defaultZoom}, {{1.5f, -2}, ui().defaultZoom}, {{-1, 1}, 2.5f}};
  for (const auto& camera : cameras) {
    MoveCamera(camera.follow, camera.size);
    for (int tile : {0, 5, 13, 22, 31}) {
      const Vector2 drawn = Drawn(tile);
      const Vector2 point = ScreenPointOf(tile);
      EXPECT_NEAR(point.x, drawn.x, 0.5) << "tile " << tile << " size " << camera.size;
      EXPECT_NEAR(point.y, drawn.y, 0.5) << "tile " << tile << " size " << camera.size;
    }
    // The dice of a grant from a tile start where the tile is drawn.
    hub()->currencyManager->AddDice(3, Centre(13), false);
    // Early enough that the dice are still near their start, which the distance below relies on.
    RunFor(0.12);
    const auto dice = Made("FlyingIcon");
    ASSERT_EQ(dice.size(), 3u);
    for (engine::GameObject* die : dice) {
      const Vector2 at = die->GetComponent<engine::ui::RectTransform>()->position();
      // The bound is on the sideways and upward distances added together: a die 80 across and 50
      // up counts as 130 and passes.
      EXPECT_LT(std::abs(at.x - Drawn(13).x) + std::abs(at.y - Drawn(13).y), 140)
          << "a die sets off from its tile, not from the raw world point";
    }
    // Lets these dice finish; any left over would be counted with the next camera's three.
    RunFor(2);
  }
}

TEST_F(CurrencyAnimationsWorldTest, AnAmountFloatsUprightAboveItsTileOnEverySideAndFollowsIt) {
  StartGame();
  // One tile of each side of the board (corners turn the pawn; the next tile is on the side).
  std::map<int, int> tileOfSide;
  for (std::size_t i = 0; i < board().tiles.size(); ++i) {
    const game::BoardTile* tile = board().tiles[i];
    // emplace keeps the first tile found for a rotation and ignores later ones, so the map ends
    // with one tile a side.
    if (!tile->isCorner) tileOfSide.emplace(int(tile->tileSideRotation), int(i));
  }
  ASSERT_EQ(tileOfSide.size(), 4u);
  const Vector2 offset = game::CurrencyAnimations::kTileAmountOffset;
  for (const auto& [rotation, tile] : tileOfSide) {
    // The previous side left the camera following {1, 1}; each side starts again from the centre.
    MoveCamera({0, 0}, ui().defaultZoom);
    int done = 0;
    // A counter rather than a flag, so a callback that runs twice fails as well as one that never
    // runs.
    animations().EarnMoneyOnTitle(Centre(tile), 1500, rotation, [&] { ++done; });
    // No frame has run since the call, so the amount has to exist as soon as it returns.
    const auto made = Made("TileAmount");
    ASSERT_EQ(made.size(), 1u) << rotation;
    engine::GameObject* amount = made.front();
    // The thousands groups are expected in reverse order: 1500 reads "500,1", as 201000 reads
    // "000,201" in the last test.
    EXPECT_EQ(amount->GetComponent<engine::ui::Text>()->text(), "500,1");
    auto at = [&] { return amount->GetComponent<engine::ui::RectTransform>()->position(); };
    EXPECT_NEAR(at().x, Drawn(tile).x + offset.x, 0.5) << "side " << rotation;
    EXPECT_NEAR(at().y, Drawn(tile).y + offset.y, 0.5) << "side " << rotation;
    EXPECT_EQ(amount->transform().rotation(), 0) << "upright on side " << rotation;
    // The camera moves while it floats: it stays over its tile.
    ui().pawnCamera->SetFollow({1, 1});
    RunFor(1.5);
    EXPECT_NEAR(at().x, Drawn(tile).x + offset.x, 0.5) << "side " << rotation;
    EXPECT_NEAR(at().y, Drawn(tile).y + offset.y, 0.5) << "side " << rotation;
    // 3.1 seconds in all since the call, by when the callback must have run; the object itself
    // gets a moment more to go.
    RunFor(1.6);
    EXPECT_EQ(done, 1);
    RunFor(0.1);
    EXPECT_TRUE(Made("TileAmount").empty());
  }
}

TEST_F(CurrencyAnimationsWorldTest, TheDiceOfAGrantTumbleInTheirOwnStatesAfterTheCountIsSaved) {
  StartGame([](platform::PlayerPrefs& p) { p.SetInt("TotalDice", 40); });
  hub()->currencyManager->AddDice(300, nullptr, false);
  // 40 + 300, read before a single frame has run.
  EXPECT_EQ(data().GetTotalDice(), 340) << "saved before anything flies";
  RunFor(0.15);
  const auto dice = Made("FlyingIcon");
  // A grant of 300 does not fly 300 icons; AmountOfItems sets how many stand for it.
  ASSERT_EQ(int(dice.size()), game::CurrencyAnimations::AmountOfItems(300));
  std::set<std::string> states;
  for (engine::GameObject* die : dice) {
    auto* tumble = die->GetComponent<game::DiceAnimationForCurrencyManager>();
    ASSERT_NE(tumble, nullptr);
    // Without this, two empty names would compare equal on the next line.
    ASSERT_FALSE(tumble->playedState().empty());
    EXPECT_EQ(tumble->diceAnimator->GetCurrentStateInfo().name, tumble->playedState());
    states.insert(tumble->playedState());
  }
  // 18 draws over the controller's few states: every one comes up.
  EXPECT_EQ(states.size(), dice.front()->GetComponent<engine::anim::Animator>()->clips().size());
  // Were there a single clip, the equality above would hold with no variety at all.
  EXPECT_GE(states.size(), 2u);
  RunFor(2);
  EXPECT_TRUE(Made("FlyingIcon").empty());
  // Landing adds nothing: the count was complete at the grant.
  EXPECT_EQ(data().GetTotalDice(), 340);
}

TEST_F(CurrencyAnimationsWorldTest, ACollectedRewardCountsTheCashUpAndFliesItsDiceOnceSaved) {
  StartGame([](platform::PlayerPrefs& p) {
    p.SetString("TotalMoney", "1000");
    p.SetInt("TotalDice", 40);
  });
  game::IRewardManager* panel = ui().rewardManager();
  ASSERT_NE(panel, nullptr);
  panel->GetMultipleRewards(
      {std::make_shared<game::RewardManagerMoney>(
           std::make_shared<game::CashReward>(200000, game::config::StoreCashPackage::First, 0.0f)),
       std::make_shared<game::RewardManagerDice>(std::make_shared<game::DiceReward>(30))},
      "Test", std::make_shared<game::DefaultRewardHeaderConfig>(), nullptr, game::RewardStyle::Box,
      true, false, game::SceneType::Board);
  ASSERT_TRUE(RunUntil(
      [&] { return engine::ui::FindTapTarget(*engine().ui(), "collectBtn").has_value(); }, 10));
  RunFor(1);
  Script("0 tap collectBtn");
  // The cash is saved with the collect; the counter only catches up with it.
  ASSERT_TRUE(RunUntil([&] { return data().GetTotalMoney() == 201000u; }, 5));
  // Taken in the very frame the saved total became 1000 + 200000, while the counter still lags.
  const uint64_t shown = hub()->currencyManager->moneyTextValue;
  EXPECT_LT(shown, 201000u);
  bool countedBetween = false, diceFlew = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        const uint64_t now = hub()->currencyManager->moneyTextValue;
        // Strictly between the ends, so a counter that jumps straight from 1000 to 201000 leaves
        // the flag false. Both flags gather over frames because what they record is brief.
        countedBetween |= now > 1000u && now < 201000u;
        // Counts only a frame with dice in the air and 40 + 30 already saved, which proves the
        // save came before the landing.
        diceFlew |= !Made("FlyingIcon").empty() && data().GetTotalDice() == 70;
        // diceFlew is part of the end condition because there are no icons before the flight
        // either, and the wait could otherwise end too soon.
        return ui().topMenu->txtMoney->text() == "000,201" && data().GetTotalDice() == 70 &&
               Made("FlyingIcon").empty() && diceFlew;
      },
      10));
  EXPECT_TRUE(countedBetween) << "the cash counted up through the values between";
  EXPECT_EQ(data().GetTotalMoney(), 201000u);
}

}  // namespace
}  // namespace gametest
