// The timeline: its rows and their order, the time texts, the claims of the
// chest-help dice (one, or all at once through one reward panel) and the
// merge of a server timeline with the claims already made.

#include <gtest/gtest.h>

#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/core/Data/AttackReport.h"
#include "game/core/Data/FriendJsonData.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/Features/Analytics/IOutsideAnalytics.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/social/Friends/FriendsController.h"
#include "game/social/Friends/FriendsPanelView.h"
#include "game/ui/Hub/UiManager.h"
#include "tests/support/GameWorld.h"
#include "tests/support/RewardPanelDriver.h"

namespace gametest {
namespace {

using game::TimelineItemInfo;

// Records resource events as text so that tests can count exact matches, and ignores the other
// analytics calls. A ten-dice claim of a server entry reads
// "Dice:10:Liveops:FriendsTimeline_Player".
class Resources : public game::IOutsideAnalytics {
 public:
  std::vector<std::string> resources;
  // The cast gives "10" where std::to_string on a double would give "10.000000". The flow
  // direction is not recorded, so a match says nothing about it.
  void NewResourceEvent(ResourceFlow, const std::string& currency, double amount,
                        const std::string& itemType, const std::string& itemId) override {
    resources.push_back(currency + ":" + std::to_string(int64_t(amount)) + ":" + itemType + ":" +
                        itemId);
  }
  void NewDesignEvent(const std::string&) override {}
  void SetSessionRecordingUserId(const std::string&) override {}
  std::string SessionRecordingUrl() override { return {}; }
  std::string DeviceUniqueIdentifier() override { return "test-device"; }
};

// Entries reach the timeline in two ways: server ones as reply text through SaveTimeline, bot ones
// written straight into the saved document. The tests then read the sorted rows or claim rewards,
// and follow the dice as pending reward sets and as recorded analytics events.
class FriendsTimelineTest : public GameWorld {
 protected:
  // The recorder goes in after the game has started, so it replaces whatever the start registered.
  void SetUp() override {
    GameWorld::SetUp();
    StartGame();
    engine::Registry::Clear<game::IOutsideAnalytics>();
    engine::Registry::Set<game::IOutsideAnalytics>(&outside_);
  }
  // The registry holds only a pointer to a member of this fixture, so it is cleared first and the
  // world's teardown cannot call the recorder.
  void TearDown() override {
    engine::Registry::Clear<game::IOutsideAnalytics>();
    GameWorld::TearDown();
  }
  game::FriendsController& friends() {
    return *dynamic_cast<game::FriendsController*>(hub()->friendsController);
  }
  // This is the controller's live document: what a test writes here the controller reads next,
  // with no save or reload between.
  game::FriendJsonData& doc() { return *friends()._model->DataJson; }
  // The claimed flag is left at its default, so a fresh entry can be claimed unless its id was
  // claimed before.
  static TimelineItemInfo Chest(const std::string& id, const std::string& date) {
    TimelineItemInfo e;
    e.id = id;
    e.createdDate = date;
    e.type = "community-chest";
    e.targetUserName = "player-" + id;
    return e;
  }
  static std::string Reply(const std::vector<TimelineItemInfo>& entries) {
    platform::json::OrderedJson j = {{"succeed", true}, {"timeline", entries}};
    return j.dump();
  }
  // Counts dice that are granted but not yet collected. It rises on a claim and falls back once
  // the reward panel has paid the set out.
  int PendingDice() {
    int dice = 0;
    for (const auto& set : data().GetPendingRewards().Sets)
      for (const auto& item : set.Items)
        if (item.ItemType == "Dice") dice += item.DiceAmount;
    return dice;
  }
  int PendingSets() { return int(data().GetPendingRewards().Sets.size()); }
  // Written in UTC, as a server would send it, so the controller has to convert it to the device's
  // clock before it can show "3 days ago".
  std::string Iso(engine::TimeSpan ago) {
    return data().Clock().UtcNow().Add(-ago).ToRoundTripString();
  }

  Resources outside_;
};

TEST_F(FriendsTimelineTest, TimeTextsUseTheLargestWholeUnitAndAFutureDateReadsAsNow) {
  const engine::DateTime now = data().Clock().Now();
  // Remainders are dropped, not rounded: 90 seconds is 1 minute, 150 minutes is 2 hours and 53
  // hours is 2 days. A unit starts at its exact length, so 24 hours is already a day.
  const std::pair<engine::TimeSpan, std::string> cases[] = {
      {engine::TimeSpan::FromSeconds(90), "1 دقیقه پیش"},
      {engine::TimeSpan::FromSeconds(59), "59 ثانیه پیش"},
      {engine::TimeSpan::FromHours(24), "1 روز پیش"},
      {engine::TimeSpan::FromHours(53), "2 روز پیش"},
      {engine::TimeSpan::FromMinutes(150), "2 ساعت پیش"},
      // A clock turned back gives no negative count.
      {-engine::TimeSpan::FromMinutes(5), "0 ثانیه پیش"},
  };
  for (const auto& [ago, text] : cases)
    EXPECT_EQ(friends().GetTimePassedString(now - ago), text) << ago.TotalSeconds();
}

TEST_F(FriendsTimelineTest, RowsComeClaimableFirstThenNewestFirstWithTheirTexts) {
  const engine::DateTime now = data().Clock().Now();
  doc().BotFriends = {{2, 700}};
  // The report list may not exist yet. It is created if needed and then emptied, so that only the
  // two reports below count towards the five rows.
  if (!data().AttackReports)
    data().AttackReports = std::make_shared<std::vector<game::AttackReport>>();
  data().AttackReports->clear();
  data().AttackReports->push_back(
      game::AttackReport(2, game::AttackType::Heist, {{"LostAmount", 1500}}, now.AddHours(-1)));
  data().AttackReports->push_back(
      game::AttackReport(3, game::AttackType::Shutdown, {{"Blocked", 1}}, now.AddHours(-3)));
  doc().BotAddFriendTimelines.push_back({2, now.AddMinutes(-10), 650});
  // An old claimable server entry and a claimable bot entry of the same moment.
  TimelineItemInfo online = Chest("c1", Iso(engine::TimeSpan::FromDays(3)));
  // The same entry is put in the cache and then saved from a reply. The five rows below show that
  // it is not listed twice.
  doc().OnlineTimeline = {online};
  ASSERT_TRUE(friends().SaveTimeline(Reply({online})));
  // The date is taken from the same text through the same conversion, so the two dates are exactly
  // equal and the sort really has a tie to settle.
  doc().BotCommunityChestTimelines.push_back(
      {2, friends().OnlineDate(online.createdDate), false, 0});

  const auto rows = friends().TimelineRows();
  // Two claimable entries, one new friend and two reports. After the claimable pair the order is
  // 10 minutes, 1 hour, 3 hours.
  ASSERT_EQ(rows.size(), 5u);
  // Claimable rows first even though older than all others; equal dates keep
  // the source order (online before bot).
  EXPECT_TRUE(rows[0].OnlineReport && !rows[0].IsAlreadyClaimed);
  EXPECT_TRUE(!rows[1].OnlineReport && !rows[1].IsAlreadyClaimed);
  EXPECT_EQ(rows[0].Reward->ShowAmount(), "10");
  EXPECT_EQ(rows[2].Description, "دوست جدید");
  // This is the worth stored in the timeline entry, not the 700 that the saved friend with the
  // same number has now.
  EXPECT_EQ(rows[2].NetWorth, 650);
  EXPECT_EQ(rows[3].Description, "از شما 1500<sprite=0> در سرقت بانک دزدید.");
  EXPECT_EQ(rows[3].NetWorth, 700);  // the saved bot friend's
  EXPECT_EQ(rows[3].Icon, "report/heist");
  EXPECT_FALSE(rows[3].IsGoodNews);
  EXPECT_EQ(rows[4].Icon, "report/shield");
  EXPECT_EQ(rows[4].Description, "اقدام به خراب کردن ملک تو کرد");
  EXPECT_EQ(rows[0].TimePassed, "3 روز پیش");
}

TEST_F(FriendsTimelineTest, ServerDatesWithAnOffsetOrUtcMarkAreReadOnTheDevicesClock) {
  // The expected time is built from the device's own offset, so the test holds in whatever time
  // zone it runs.
  const int offset = data().Clock().UtcOffsetMinutes();
  const engine::DateTime utc(2026, 1, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc);
  const engine::DateTime local = utc.ToLocalTime(offset);
  // All three texts name one instant: 12:30 less 3:30 is 9:00 UTC, and 4:00 plus 5:00 is 9:00 UTC.
  EXPECT_EQ(friends().OnlineDate("2026-01-01T09:00:00Z").Ticks(), local.Ticks());
  EXPECT_EQ(friends().OnlineDate("2026-01-01T12:30:00+03:30").Ticks(), local.Ticks());
  EXPECT_EQ(friends().OnlineDate("2026-01-01T04:00:00-05:00").Ticks(), local.Ticks());
}

TEST_F(FriendsTimelineTest, ClaimAllPaysOneDicePanelAndAResourceEventPerEntryOnce) {
  const engine::DateTime now = data().Clock().Now();
  doc().BotFriends = {{1, 10}, {2, 20}};
  ASSERT_TRUE(friends().SaveTimeline(Reply({Chest("a", Iso(engine::TimeSpan::FromHours(1))),
                                            Chest("b", Iso(engine::TimeSpan::FromHours(2))),
                                            Chest("c", Iso(engine::TimeSpan::FromHours(3)))})));
  // Saving new entries raises the flag, and opening the tab lowers it.
  EXPECT_TRUE(doc().HasNewTimeline);
  // The last number is the item id. Bot entries count from 0 while server entries count from 1, so
  // an id means nothing without knowing which list it belongs to.
  doc().BotCommunityChestTimelines = {{1, now, false, 0}, {2, now, false, 1}};
  friends().OpenTimelineTab();
  EXPECT_FALSE(doc().HasNewTimeline);
  ASSERT_NE(friends().panelView, nullptr);
  EXPECT_EQ(friends().panelView->timeLineItems.size(), 5u);

  const int before = PendingSets();
  friends().panelView->ClickOnClaimAll();
  // Five entries of ten dice become a single set of 50, so the player collects once.
  EXPECT_EQ(PendingSets(), before + 1);
  EXPECT_EQ(PendingDice(), 50);
  ASSERT_TRUE(RunUntil(
      [&] {
        auto* panel = testsupport::AsRewardPanel(ui().rewardManager());
        // Collect is tapped only when the button accepts input and neither animation is running.
        // The wait ends when no reward is showing and no set is pending, since either alone could
        // be true too early.
        if (testsupport::PanelShown(*panel) && testsupport::CollectInteractable(*panel) &&
            !testsupport::ShowPlaying(*panel) && !testsupport::ClaimPlaying(*panel))
          testsupport::TapCollect(*panel);
        return !testsupport::RewardsShowing(*panel) && data().GetPendingRewards().Sets.empty();
      },
      30));
  // The dice are paid together but reported one entry at a time, under separate names for server
  // and bot entries.
  EXPECT_EQ(std::count(outside_.resources.begin(), outside_.resources.end(),
                       "Dice:10:Liveops:FriendsTimeline_Player"),
            3);
  EXPECT_EQ(std::count(outside_.resources.begin(), outside_.resources.end(),
                       "Dice:10:Liveops:FriendsTimeline_Bot"),
            2);
  for (const auto& row : friends().TimelineRows()) EXPECT_TRUE(row.IsAlreadyClaimed);
  // The claimed server ids are kept for the next merge.
  EXPECT_EQ(doc().ClaimedTimelineIds, (std::vector<std::string>{"a", "b", "c"}));

  // Nothing claimable: one panel hand-over with no item, the tab rebuilt.
  const int sets = PendingSets();
  friends().GetAllTimelineRewards();
  EXPECT_EQ(PendingDice(), 0);
  // Either outcome is accepted: no new set, or one set without dice.
  EXPECT_LE(PendingSets(), sets + 1);
  // A single claim of a claimed entry pays nothing.
  friends().GetTimelineItemReward(1, nullptr, true);
  friends().GetTimelineItemReward(0, nullptr, false);
  EXPECT_EQ(PendingDice(), 0);
  EXPECT_TRUE(LogContains("Reward is already claimed for found item in friends timeline. ID: 1"));
  EXPECT_TRUE(LogContains("Reward is already claimed for found item in Bot friends timeline."));
}

// A claim is kept by the server's id: the entry stays claimed when its date
// text changes, and the one claimed entry does not mark a second of the same date.
TEST_F(FriendsTimelineTest, AClaimedEntryStaysClaimedByItsIdWhateverItsDateTextSays) {
  ASSERT_TRUE(friends().SaveTimeline(Reply({Chest("x1", "2026-01-01T09:00:00Z")})));
  // The reward is never collected in this test, so its 10 dice stay pending and a second payment
  // would show as 20.
  friends().GetTimelineItemReward(1, nullptr, true);
  EXPECT_EQ(PendingDice(), 10);
  // The claimed entry now comes second, with the same instant spelled differently, behind a new
  // entry with the old date text. Matching by date or by position would mark the wrong one.
  ASSERT_TRUE(friends().SaveTimeline(
      Reply({Chest("x0", "2026-01-01T09:00:00Z"), Chest("x1", "2026-01-01T09:00:00.000+00:00")})));
  ASSERT_EQ(doc().OnlineTimeline.size(), 2u);
  EXPECT_FALSE(doc().OnlineTimeline[0].rewardClaimed);  // same date, another entry
  EXPECT_TRUE(doc().OnlineTimeline[1].rewardClaimed);
  // Item ids are handed out again by position on each save, so x1 moves from 1 to 2. That is why
  // claims are kept by the server's id.
  EXPECT_EQ(doc().OnlineTimeline[1].itemId, 2);
  // Claimed is claimed even when the cache no longer holds it.
  ASSERT_TRUE(friends().SaveTimeline(Reply({})));
  // The date text is not a date at all, yet the entry is still saved and recognised.
  ASSERT_TRUE(friends().SaveTimeline(Reply({Chest("x1", "changed")})));
  EXPECT_TRUE(doc().OnlineTimeline[0].rewardClaimed);
  friends().GetTimelineItemReward(1, nullptr, true);
  EXPECT_EQ(PendingDice(), 10) << "paid once";
  // An unreadable reply keeps the cache.
  EXPECT_FALSE(friends().SaveTimeline("{\"succeed\":true}"));
  EXPECT_EQ(doc().OnlineTimeline.size(), 1u);
}

TEST_F(FriendsTimelineTest, BotChestHelpEntriesNeedAFriendAndAreNumberedInOrder) {
  friends().AddFriendCommunityChestTimeline();
  EXPECT_TRUE(doc().BotCommunityChestTimelines.empty());
  // With a single friend the entry can only be about number 4, so the test holds however the
  // friend is chosen.
  doc().BotFriends = {{4, 100}};
  friends().AddFriendCommunityChestTimeline();
  ASSERT_EQ(doc().BotCommunityChestTimelines.size(), 1u);
  EXPECT_EQ(doc().BotCommunityChestTimelines[0].itemId, 0);
  friends().AddFriendCommunityChestTimeline();
  ASSERT_EQ(doc().BotCommunityChestTimelines.size(), 2u);
  EXPECT_EQ(doc().BotCommunityChestTimelines[1].itemId, 1);
  EXPECT_EQ(doc().BotCommunityChestTimelines[1].Index, 4);
  const double minutesAgo =
      (data().Clock().Now() - doc().BotCommunityChestTimelines[1].Date).TotalMinutes();
  // The entry's exact time is left open. It must lie within the past hour and never in the future.
  EXPECT_GE(minutesAgo, 0);
  EXPECT_LT(minutesAgo, 60);
  EXPECT_TRUE(doc().HasNewTimeline);
}

}  // namespace
}  // namespace gametest
