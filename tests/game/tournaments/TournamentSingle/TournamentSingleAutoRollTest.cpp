// A headless auto-roll run of the whole game in the third city: the pawn
// lands on the board's tokens, the top bar fills, each milestone is paid
// once through the reward panel, and when the tournament's time runs out in
// virtual time the next one starts in a new round of the cycle.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/board/Board/BoardTile.h"
#include "game/board/Board/DiceManager.h"
#include "game/social/CommunityChest/CommunityChestController.h"
#include "tests/game/tournaments/TournamentSingle/TournamentSingleWorld.h"

namespace tournamenttest {
namespace {

class SingleAutoRollTest : public SingleWorld {
 protected:
  game::DiceManager& dice() { return *dynamic_cast<game::DiceManager*>(hub()->diceManager); }
  // The faces of the next roll: onto the nearest token within reach, else
  // onto the nearest colour tile (no raid, card or corner waits for taps).
  void AimAtAToken() {
    const int pawn = board().PawnTileIndex();
    const int tiles = board().TileCount();
    int aim = 0;
    for (int d = 2; d <= 12 && aim == 0; ++d)
      if (single().tokenCreatedObj.count((pawn + d) % tiles)) aim = d;
    for (int d = 2; d <= 12 && aim == 0; ++d) {
      const game::BoardTile& tile = *board().tiles[std::size_t((pawn + d) % tiles)];
      if (board().IsShieldableTile(tile.TileIndex) || tile.HasSingleTournamentToken) aim = d;
    }
    if (aim == 0) aim = 2;
    dice().SetRollNumber1(aim / 2);
    dice().SetRollNumber2(aim - aim / 2);
  }
};

TEST_F(SingleAutoRollTest, AnAutoRollRunCollectsTokensPaysEachMilestoneOnceAndRollsOverOnTime) {
  BootSingle({SingleTournament("Auto", {10, 10, 1000000}, 5, 1, 6)},
             engine::TimeSpan::FromMinutes(8), [](platform::PlayerPrefs& p) {
               p.SetInt("AutoRollActive", 1);
               p.SetInt("TotalDice", 5000);
               p.SetInt("RailroadTileActive", 0);
               p.SetInt(game::DiceManager::kCustomDiceTestKey, 1);
             });
  // Past the community chest's tutorial, which would hold the auto-roll for a tap.
  dynamic_cast<game::CommunityChestController&>(*hub()->communityChestController)
      ._model->DataJson->FinishedTutorial = true;
  const engine::DateTime end = doc().ExpireTime;
  std::set<int> milestoneSets;
  int landings = 0;
  float fullest = 0;
  single().OnTournamentRewardReceived.AddListener([&landings](int) { ++landings; });
  hub()->SetAutoRoll(true);
  ASSERT_TRUE(CollectUntil(
      [&] {
        if (!board().IsWalking()) AimAtAToken();
        for (const auto& set : SetsOf("TournamentSingle/Milestone")) milestoneSets.insert(set.Id);
        fullest =
            std::max(fullest, single()._viewTop->milestoneProgressBarAmount->fillAmount.get());
        return doc().CurrentRound == 1;
      },
      9 * 60))
      << landings << " tokens collected, milestone " << doc().CurrentMilestone << ", "
      << doc().CurrentToken << " points";
  hub()->SetAutoRoll(false);
  ASSERT_TRUE(CollectUntil([&] { return Settled(); }));

  EXPECT_GE(landings, 4) << "the pawn collected tokens";
  EXPECT_EQ(SetsOf("TournamentSingle/BigReward").size(), 0u) << "time ran out: no big reward";
  EXPECT_GT(fullest, 0.0f) << "the top bar filled";
  EXPECT_EQ(milestoneSets.size(), 2u) << "each of the two reachable milestones, once";
  EXPECT_GE(recorder_->Count("Gameplay/Pickup/TSToken"), landings);
  // The new round's tournament runs from the old one's end, with fresh tokens.
  EXPECT_EQ(doc().CurrentTournament, 0);
  EXPECT_EQ(doc().CurrentMilestone, 0);
  EXPECT_GE(doc().ExpireTime, end.AddHours(1));
  EXPECT_EQ(single().tokenCreatedObj.size(), 6u);
  EXPECT_TRUE(single()._viewTop->IsShown());
}

}  // namespace
}  // namespace tournamenttest
