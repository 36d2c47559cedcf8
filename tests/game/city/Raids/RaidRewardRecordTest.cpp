// A raid's won reward is kept from the win to the collect: the collect pays
// it once and clears it; a record a dead process left is paid once by the
// next start, through the reward panel.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/city/Raids/RaidRewardRecord.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "tests/support/GameWorld.h"
#include "tests/support/RewardPanelDriver.h"

namespace citytest {
namespace {

using game::RaidKind;
using game::RaidReward;
using game::RaidRewardRecord;

// The tests put a raid reward into the player's prefs, by Save or as raw JSON under kKey, and
// follow it to the player's cash. It has two ways out. Collect adds the total straight to the
// money, while a game start or PayLeftOver turns the record into a pending set of the reward
// panel, which pays when its collect button is tapped. Both ways must leave the key removed, or
// the same reward could be paid again. Opening a second PlayerPrefs on the same file shows what
// was really written, apart from what the running game holds in memory.
class RaidRewardRecordTest : public gametest::GameWorld {
 protected:
  game::RewardManager& panel() { return *testsupport::FindRewardPanel(); }
};

TEST_F(RaidRewardRecordTest, SavedRecordSurvivesARestartAndTheCollectPaysItOnceAndClearsIt) {
  StartGame([](platform::PlayerPrefs& p) { p.SetString("TotalMoney", "100"); });
  RaidRewardRecord record(data());
  // The total is the amount times the multiplier: 2500 * 3 = 7500, so the 100 in cash becomes
  // 7600.
  record.Save({RaidKind::Shutdown, 2500, 3});
  {
    // Committed: a store opened on the same file sees it.
    platform::PlayerPrefs reopened(dataDir() / "PlayerPrefs.sqlite");
    EXPECT_TRUE(reopened.HasKey(RaidRewardRecord::kKey));
  }
  ASSERT_EQ(record.Load(), (RaidReward{RaidKind::Shutdown, 2500, 3}));

  auto paid = record.Collect(*hub()->currencyManager, nullptr);
  ASSERT_TRUE(paid.has_value());
  EXPECT_EQ(paid->Total(), 7500u);
  EXPECT_EQ(data().GetTotalMoney(), 7600u);
  EXPECT_FALSE(record.Has());
  // A second collect (a double tap) pays nothing.
  EXPECT_FALSE(record.Collect(*hub()->currencyManager, nullptr).has_value());
  EXPECT_EQ(data().GetTotalMoney(), 7600u);
  // The removed key and the new money are both looked up in the file: if only one of them were
  // saved, a restart would pay twice or lose the reward.
  platform::PlayerPrefs reopened(dataDir() / "PlayerPrefs.sqlite");
  EXPECT_FALSE(reopened.HasKey(RaidRewardRecord::kKey));
  EXPECT_EQ(reopened.GetString("TotalMoney"), "7600");
}

TEST_F(RaidRewardRecordTest, TheRecordKeepsTheOutcomeTheTournamentTokensAreCountedFrom) {
  StartGame();
  RaidRewardRecord record(data());
  RaidReward heist{RaidKind::Heist, 900, 2, 3, true};
  record.Save(heist);
  EXPECT_EQ(record.Load(), heist) << "a mega heist's gold";
  RaidReward shot{RaidKind::Shutdown, 900, 2};
  // A blocked shutdown is part of the outcome too, so the flag has to come back from the saved
  // text just as the heist's fields do.
  shot.shielded = true;
  record.Save(shot);
  EXPECT_EQ(record.Load(), shot);
  // Older records carry no outcome, and an unknown item is none: no tokens are owed.
  const struct {
    const char* text;
    // The heistItem expected after loading, with -1 for none. A missing item, the number 9 and the
    // text "x" all end as -1, while 1 is kept.
    int32_t item;
  } cases[] = {{R"({"Kind":"Heist","Amount":5,"Multiplier":1})", -1},
               {R"({"Kind":"Heist","Amount":5,"Multiplier":1,"HeistItem":9})", -1},
               {R"({"Kind":"Heist","Amount":5,"Multiplier":1,"HeistItem":"x"})", -1},
               {R"({"Kind":"Heist","Amount":5,"Multiplier":1,"HeistItem":1})", 1}};
  for (const auto& c : cases) {
    // Writing the text directly goes round Save, so Load meets forms that Save is not asked to
    // write here.
    data().Prefs().SetString(RaidRewardRecord::kKey, c.text);
    const auto loaded = record.Load();
    ASSERT_TRUE(loaded.has_value()) << c.text;
    EXPECT_EQ(loaded->heistItem, c.item) << c.text;
    // A bad item costs only the item: the record still loads and its cash stays owed, unlike a bad
    // kind or amount, which drops the whole record.
    EXPECT_EQ(loaded->amount, 5u);
  }
}

TEST_F(RaidRewardRecordTest, ARecordLeftByAKillIsPaidOnceThroughTheRewardPanelAtTheNextStart) {
  StartGame([](platform::PlayerPrefs& p) {
    p.SetString("TotalMoney", "100");
    // 1200 * 5 = 6000 is owed on top of the 100 in cash.
    p.SetString(RaidRewardRecord::kKey, R"({"Kind":"Heist","Amount":1200,"Multiplier":5})");
  });
  RunFor(1);
  // The record became the panel's pending set in one commit.
  EXPECT_FALSE(RaidRewardRecord(data()).Has());
  EXPECT_EQ(testsupport::PendingSets(panel()), 1);
  {
    platform::PlayerPrefs reopened(dataDir() / "PlayerPrefs.sqlite");
    EXPECT_FALSE(reopened.HasKey(RaidRewardRecord::kKey));
  }
  // The condition is checked again as the game runs, and taps only when the panel is up, its
  // button takes input and no show is playing. The wait ends when no set is pending and no reward
  // is still on display, so the money is read after the payment.
  ASSERT_TRUE(RunUntil([&] {
    if (testsupport::PanelShown(panel()) && testsupport::CollectInteractable(panel()) &&
        !testsupport::ShowPlaying(panel()))
      testsupport::TapCollect(panel());
    return testsupport::PendingSets(panel()) == 0 && !testsupport::RewardsShowing(panel());
  }));
  EXPECT_EQ(data().GetTotalMoney(), 6100u);
  EXPECT_TRUE(LogContains("The Heist reward of an earlier run (6000) was not collected"));
}

TEST_F(RaidRewardRecordTest, AnUnreadableRecordIsLoggedAndDroppedAndPaysNothing) {
  StartGame([](platform::PlayerPrefs& p) { p.SetString("TotalMoney", "100"); });
  RunFor(1);
  RaidRewardRecord record(data());
  // In turn: text that is no JSON, an unknown kind, a negative amount, and a record without amount
  // and multiplier.
  for (const char* text :
       {"not json", R"({"Kind":"Raid","Amount":5,"Multiplier":1})",
        R"({"Kind":"Heist","Amount":-5,"Multiplier":1})", R"({"Kind":"Heist"})"}) {
    SCOPED_TRACE(text);
    data().Prefs().SetString(RaidRewardRecord::kKey, text);
    // Calling the start's hand-over directly lets one running game try all four texts. False means
    // that nothing was given to the panel.
    EXPECT_FALSE(RaidRewardRecord::PayLeftOver(data(), testsupport::AsRewards(panel()),
                                               hub()->currencyManager));
    // The bad text must go as well, or it would be met again at the next start.
    EXPECT_FALSE(record.Has());
    EXPECT_EQ(testsupport::PendingSets(panel()), 0);
    EXPECT_EQ(data().GetTotalMoney(), 100u);
  }
  EXPECT_TRUE(LogContains("Raid reward record is unreadable"));
}

}  // namespace
}  // namespace citytest
