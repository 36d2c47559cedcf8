// A reward set saved when it is handed over is shown again by the next start
// when the process ended before it was paid in full, with only what was not
// yet paid, and is then paid once.

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/rewards/RewardPanel/RewardManager.h"
#include "tests/game/rewards/RewardTestFixture.h"

namespace rewardtest {
namespace {

using game::RewardStyle;
using game::config::AlbumType;
using game::config::PawnType;

// Plays the end and the start of a process by destroying one RewardWorld and building the next on
// the same data folder. The first test cuts the payout at five points and compares the totals
// after full collection with those noted at the beginning. The second changes the conditions
// between two starts and looks at what is left of the saved set. References and pointers into a
// world are good only until the next start.
class RewardRestartTest : public RewardTest {};

TEST_F(RewardRestartTest, ASetTheProcessEndedWithIsShownAgainAndPaidOnce) {
  struct Stop {
    const char* when;
    std::function<bool(RewardWorld&)> reached;
  };
  // Each predicate gets the running world as an argument because every round builds its own. They
  // are polled while the panel is being clicked through, so a stop falls wherever the payout first
  // satisfies it.
  const std::vector<Stop> stops = {
      {"handed over", [](RewardWorld&) { return true; }},
      {"during the show", [](RewardWorld& w) { return w.engine().clock().time() > 2.0; }},
      {"cash paid, dice not yet", [](RewardWorld& w) { return w.data().GetTotalMoney() > 2500; }},
      {"first pack opened", [](RewardWorld&) { return FakeAlbum::SavedCardCount() > 0; }},
      {"pawn revealed", [](RewardWorld& w) { return w.panel().style == RewardStyle::Pawn; }},
  };
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.when);
    world_.reset();
    testsupport::TempDir dir("reward-restart");
    // The old world has to go before the new one is built. With a plain assignment the new world
    // would be built first, and the old destructor would then reset the global registry that the
    // new one had just filled.
    auto start = [&] {
      world_.reset();
      world_ = std::make_unique<RewardWorld>(dir.path());
      return world_.get();
    };
    RewardWorld* w = start();
    const uint64_t money = w->data().GetTotalMoney();
    const int dice = w->data().GetTotalDice();
    w->panel().GetMultipleRewards(
        {Cash(700), Dice(20), Pack(AlbumType::Basic), Pack(AlbumType::Basic), Pawn(PawnType::Dog)},
        "Restart", nullptr, nullptr, RewardStyle::Box, true, false, game::SceneType::Board);
    // Clicks only when the panel is open and neither coroutine runs, then checks the stop in the
    // same poll, so a stop caused by a click is seen at once.
    ASSERT_TRUE(w->RunUntil([&] {
      game::RewardManager& p = w->panel();
      if (p.IsShown() && !p.showCoroutine.IsRunning() && !p.claimCoroutine.IsRunning()) {
        if (p.style == RewardStyle::Pawn) {
          // Left open: the process ends with the reveal on screen.
        } else if (p.collectBtn->interactable()) {
          p.ButtonClick();
        }
      }
      return stop.reached(*w);
    }));

    // Once the pawn is revealed everything is paid; its equip choice is what is lost.
    const bool somethingUnpaid = !w->data().GetPendingRewards().Sets.empty();
    EXPECT_EQ(somethingUnpaid, std::string(stop.when) != "pawn revealed");
    w = start();
    // A short run gives the start time to show the set again before the flag is read.
    w->RunFor(0.1);
    EXPECT_EQ(w->panel().IsShowingRewards(), somethingUnpaid) << "shown again at the start";
    ASSERT_TRUE(w->CollectEverything());
    const int perPack = w->assets().albumPackDataSO.AlbumPacksData[0].CardsCount;
    // The sums hold for every stop. If the cash was paid before the end, the second world adds
    // none and the gain is still 700; if not, the second world adds all of it.
    EXPECT_EQ(w->data().GetTotalMoney(), money + 700);
    EXPECT_EQ(w->data().GetTotalDice(), dice + 20);
    EXPECT_EQ(FakeAlbum::SavedCardCount(), 2 * perPack);
    EXPECT_EQ(FakePawns::SavedPawnCount(), 1);
    EXPECT_TRUE(w->data().GetPendingRewards().Sets.empty());

    // A third start shows that collecting also emptied the saved set, so nothing is paid a second
    // time.
    w = start();
    w->RunFor(3);
    EXPECT_FALSE(w->panel().IsShowingRewards()) << "nothing is left to show";
    EXPECT_EQ(w->data().GetTotalMoney(), money + 700);
    EXPECT_EQ(FakeAlbum::SavedCardCount(), 2 * perPack);
    EXPECT_EQ(FakePawns::SavedPawnCount(), 1);
    // Drops the world before `dir` leaves scope, so it does not outlive its folder.
    world_.reset();
  }
}

TEST_F(RewardRestartTest, ARestoredSetKeepsItsStyleReasonAndHeaderButDropsWhatIsNoLongerValid) {
  auto& w = Start();
  // The crowns count as valid only while a contest runs; with it active both items reach the saved
  // set.
  w.contest.active = true;
  w.panel().GetMultipleRewards(
      {Crowns(50), Dice(3)}, "DailyReward",
      std::make_shared<game::CustomRewardHeaderConfigWithText>("rewards/daily", "روز سوم"), nullptr,
      RewardStyle::Chest, false, false, game::SceneType::CommunityChest);
  auto saved = w.data().GetPendingRewards();
  ASSERT_EQ(saved.Sets.size(), 1u);
  EXPECT_EQ(saved.Sets[0].Items.size(), 2u);

  // `w` dangles from here on, while `saved` is a copy and stays usable.
  auto& next = Restart();  // no contest runs now, and the board is in front
  next.RunFor(0.2);
  ASSERT_TRUE(next.panel().IsShown());
  EXPECT_EQ(next.panel().style, RewardStyle::Chest);
  EXPECT_EQ(next.panel().rewardReason, "DailyReward");
  EXPECT_TRUE(next.panel().headerText->gameObject().activeSelf());
  EXPECT_EQ(next.panel().headerText->text(), "روز سوم");
  // Two items went in; Crowns(50) is dropped and Dice(3) stays, both on the panel and in the saved
  // set.
  ASSERT_EQ(next.panel().rewards.size(), 1u) << "the crowns are no longer valid";
  ASSERT_EQ(next.data().GetPendingRewards().Sets.at(0).Items.size(), 1u)
      << "and leave the saved set";
  ASSERT_TRUE(next.CollectEverything());
  EXPECT_TRUE(next.data().GetPendingRewards().Sets.empty());
}

}  // namespace
}  // namespace rewardtest
