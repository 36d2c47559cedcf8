// Bot friends in the running game: triggers that fire once, the rival draw
// from the free indexes, answers to requests and suggestions, the simulated
// net worth, the lookups the raids use, and the leaderboard rows.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/core/Data/FriendJsonData.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/config/LevelUpDataSO.h"
#include "game/social/Friends/FriendsController.h"
#include "tests/support/GameWorld.h"

namespace gametest {
namespace {

using game::FriendsController;
using game::config::BotFriendCondition;
using game::config::BotFriendDataSO;

// Each test starts a full game, writes friends, XP or trigger tables straight into its data, calls
// one FriendsController entry point and reads the friends document back. The fixture hands the
// friends model its own copy of the bot configuration, so a test can change a threshold or
// multiplier between two calls and the next call uses it. Random results are pinned either by
// tables that leave one possible outcome or by many draws checked against wide bounds. Calls that
// act at once are checked without running frames; delayed removal needs RunFor.
class FriendsBotTest : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    StartGame();
    // A copy, so edits made by a test leave the table held by data() as it was loaded.
    config_ = *data().botFriendDataSO;
    friends().Initialize();
    // The model keeps this address, so config_ has to outlive every use of the model. It comes
    // after StartGame because the model has to exist first.
    friends()._model->botFriendDataSO = &config_;
  }
  FriendsController& friends() {
    return *dynamic_cast<FriendsController*>(hub()->friendsController);
  }
  game::FriendJsonData& doc() { return *friends()._model->DataJson; }
  int rivalCount() { return static_cast<int>(data().rivalsDataSO->rivalInfos.size()); }
  // The name is derived from the id, so a test that only sees a name, such as "name-u1", can still
  // tell which friend it came from.
  static game::OnlinePlayerInfo Real(const std::string& id, int netWorth) {
    game::OnlinePlayerInfo p;
    p.userId = id;
    p.userName = "name-" + id;
    p.netWorth = netWorth;
    return p;
  }

  BotFriendDataSO config_;
};

TEST_F(FriendsBotTest, ANewDocumentStartsEmptyAndFirstTime) {
  const game::FriendJsonData& d = doc();
  EXPECT_TRUE(d.IsFirstTimeEnter);
  EXPECT_FALSE(d.HasNewTimeline);
  EXPECT_TRUE(d.BotFriends.empty() && d.SuggestedFriendBotIndexes.empty() &&
              d.RequestedFriendBotIndexes.empty() && d.InvitedBots.empty() &&
              d.OnlineFriends.empty());
  // The difference is in days, so 1.0 / 24 allows one hour either way around the current time.
  EXPECT_LT(std::abs((data().Clock().Now() - d.LastEnterMoment).TotalDays()), 1.0 / 24);
  // The cap on net worth is the XP needed for the last level; the net worth tests below rely on
  // it.
  EXPECT_EQ(friends().maxAvailableXp, data().levelUpDataSO->levelUpDatas.back().xpNeeded);
  // The document the store saves is the model's own.
  EXPECT_EQ(data().FriendJson, friends()._model->DataJson);
}

TEST_F(FriendsBotTest, TriggersFireEachThresholdOnceAndCashComparesUnsigned) {
  // Each row is condition, threshold and number of bots. Reaching city 3 also passes thresholds 1
  // and 2, so three rows add one bot each.
  config_.botFriendSuggestions = {{BotFriendCondition::ReachCity, 1, 1},
                                  {BotFriendCondition::ReachCity, 2, 1},
                                  {BotFriendCondition::ReachCity, 3, 1},
                                  {BotFriendCondition::ReachCity, 3, 5},  // same threshold: never
                                  {BotFriendCondition::CollectCash, 1, 4}};
  config_.botFriendRequests = {{BotFriendCondition::CollectCash, 100, 1},
                               {BotFriendCondition::CollectCash, 1000, 2},
                               {BotFriendCondition::CollectCash, -5, 3},
                               {BotFriendCondition::CollectCash, 2000000000, 1}};
  friends().CheckBotFriendTrigger(BotFriendCondition::ReachCity, 3);
  // 1 + 1 + 1 = 3. Had the second row for city 3 fired as well, its five bots would make it 8.
  EXPECT_EQ(doc().SuggestedFriendBotIndexes.size(), 3u);
  // Fired thresholds are remembered by value in the document, which is why repeating the call adds
  // nothing and why two rows with one threshold count as one.
  EXPECT_EQ(doc().BotSuggestionTriggered[BotFriendCondition::ReachCity],
            (std::vector<int>{1, 2, 3}));
  friends().CheckBotFriendTrigger(BotFriendCondition::ReachCity, 3);
  EXPECT_EQ(doc().SuggestedFriendBotIndexes.size(), 3u);

  // One gain past two thresholds fires both; suggestions never fire on cash,
  // a negative threshold never fires.
  friends().CheckBotFriendTriggerCash(5000);
  // 5000 passes 100 (one bot) and 1000 (two bots), giving 3. The row at two billion is out of
  // reach, and the cash row among the suggestions would have added four there.
  EXPECT_EQ(doc().RequestedFriendBotIndexes.size(), 3u);
  EXPECT_EQ(doc().SuggestedFriendBotIndexes.size(), 3u);
  friends().CheckBotFriendTriggerCash(5000);
  EXPECT_EQ(doc().RequestedFriendBotIndexes.size(), 3u);
  friends().CheckBotFriendTriggerCash(UINT64_MAX);
  // The largest possible gain adds just the one bot of the two billion row. The row at -5 asks for
  // three, so a count of 7 would mean a negative threshold had fired.
  EXPECT_EQ(doc().RequestedFriendBotIndexes.size(), 4u);
  EXPECT_TRUE(friends()._model->IconHasNotification());
}

TEST_F(FriendsBotTest, NewBotsComeFromFreeIndexesAndStopWhenNoneIsLeft) {
  // A bot both suggested and invited (a saved document may hold that) counts
  // twice and stays in use.
  doc().SuggestedFriendBotIndexes = {5};
  doc().InvitedBots.push_back({5, 10, data().Clock().Now().AddHours(3)});
  EXPECT_EQ(friends()._model->AllUsedBotIndexes(), (std::vector<int>{5, 5}));
  // The draw is random, so it is repeated to make a wrongly offered 5 very likely to show up.
  for (int i = 0; i < 200; ++i) EXPECT_NE(friends().ChooseRandomNewRivalIndex(), 5);

  // More bots asked for than rivals are free: every rival once, then none.
  friends().AddRequestBotFriend(rivalCount() + 3);
  const std::vector<int> all = friends()._model->AllUsedBotIndexes();
  // The requests take every rival but 5, which is rivalCount() - 1 entries, and 5 itself is listed
  // twice. With 20 rivals that is 19 + 2 = 21 entries but 20 distinct indexes.
  EXPECT_EQ(static_cast<int>(all.size()), rivalCount() + 1);
  EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), static_cast<std::size_t>(rivalCount()));
  // An exhausted pool gives an empty optional, so callers have to check the result before using it
  // as an index.
  EXPECT_FALSE(friends().ChooseRandomNewRivalIndex().has_value());
}

TEST_F(FriendsBotTest, CashEarnedInPlayBringsABotRequestThatJoinsOnAccept) {
  config_.botFriendRequests = {{BotFriendCondition::CollectCash, 100000, 1}};
  // The money goes through the currency manager instead of the trigger method, which proves that
  // earning cash reaches the friends controller by itself.
  hub()->currencyManager->AddMoney(150000, nullptr, false, false, false, 0);
  ASSERT_EQ(doc().RequestedFriendBotIndexes.size(), 1u);
  const int bot = doc().RequestedFriendBotIndexes[0];
  const auto rows = friends().RequestTabRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Name,
            data().rivalsDataSO->rivalInfos[static_cast<std::size_t>(bot)].persianName);
  EXPECT_FALSE(rows[0].isSuggested);
  // Accepting passes on the net worth shown in the row, so the friend joins with the figure the
  // player saw.
  friends().AcceptBotFriendInvite(bot, rows[0].NetWorth);
  EXPECT_EQ(friends().GetBotFriendsIndexes(), std::vector<int>{bot});
  EXPECT_TRUE(friends().HasAnyFriend());
  // Removing the friend frees the bot after one to two seconds.
  friends().StartCoroutine(friends().RemoveBotFriend(bot));
  RunFor(0.9);
  EXPECT_TRUE(friends().HasAnyFriend());
  // 0.9 + 1.2 = 2.1 seconds in all, just past the longest wait of two seconds.
  RunFor(1.2);
  EXPECT_FALSE(friends().HasAnyFriend());
}

TEST_F(FriendsBotTest, AcceptingARequestBefriendsOnceAndDenyingFreesTheBot) {
  doc().RequestedFriendBotIndexes = {4, 7};
  friends().AcceptBotFriendInvite(4, 33);
  friends().AcceptBotFriendInvite(4, 33);  // no request left: nothing happens
  ASSERT_EQ(doc().BotFriends.size(), 1u);
  EXPECT_EQ(doc().BotFriends[0], (game::FriendJsonData::BotFriendData{4, 33}));
  EXPECT_EQ(doc().BotAddFriendTimelines.size(), 1u);
  EXPECT_TRUE(doc().HasNewTimeline);
  // Bot 9 never asked, so the result is false; true is returned just when a request was really
  // taken off the list.
  EXPECT_FALSE(friends().RemoveBotFriendInvite(9));
  EXPECT_TRUE(friends().RemoveBotFriendInvite(7));
  EXPECT_TRUE(doc().RequestedFriendBotIndexes.empty());
  EXPECT_EQ(friends().GetBotFriendsIndexes(), std::vector<int>{4});
}

TEST_F(FriendsBotTest, InvitedBotsAnswerByTheTableAndJoinAtTheNextStartDatedAtTheirTime) {
  // The first row covers a player without friends and accepts with chance 1; the second takes over
  // from one friend on with chance 0. Neither leaves anything to luck.
  config_.botInvitationInfos = {{0, 0, 0, 1.0f}, {1, -1, 5, 0.0f}};
  doc().SuggestedFriendBotIndexes = {2, 3};
  const engine::DateTime invitedAt = data().Clock().Now();
  friends().AcceptSuggestedBotFriend(2);  // no friends yet: always accepts, at once
  // Accepting a suggestion does not befriend the bot yet. It waits in InvitedBots, with its net
  // worth already fixed, until CheckForInvitedFriends moves it over.
  ASSERT_EQ(doc().InvitedBots.size(), 1u);
  EXPECT_EQ(doc().InvitedBots[0].NetWorth, friends().CalculateBotNetWorth(2));
  friends().CheckForInvitedFriends();
  ASSERT_EQ(doc().BotFriends.size(), 1u);
  // The friendship is dated by the bot's answer, and an immediate answer makes that the moment of
  // the invitation.
  EXPECT_EQ(doc().BotAddFriendTimelines[0].FriendshipStartTime, invitedAt);
  // With one friend the second row decides, and it never accepts.
  friends().AcceptSuggestedBotFriend(3);
  EXPECT_TRUE(doc().InvitedBots.empty());
  // A refusal also uses up the suggestion, so the same entry cannot be tried again.
  EXPECT_TRUE(doc().SuggestedFriendBotIndexes.empty());
  friends().RemoveSuggestedBotFriend(3);  // logged, nothing changes
  EXPECT_EQ(doc().BotFriends.size(), 1u);
}

TEST_F(FriendsBotTest, StartingNetWorthIsSeededByTheRivalAtLeastOneAndCapped) {
  config_.botStartingNetworthMinMultiplier = 0.5f;
  config_.botStartingNetworthMaxMultiplier = 1.5f;
  // Zero XP times any multiplier is 0, which is raised to the minimum of 1.
  data().SetXP(0);
  EXPECT_EQ(friends().CalculateBotNetWorth(3), 1);
  // With 100 XP the multipliers 0.5 and 1.5 bound the result to 50 and 150.
  data().SetXP(100);
  std::map<int, int> first;
  for (int rival = 0; rival < 10; ++rival) {
    const int v = friends().CalculateBotNetWorth(rival);
    EXPECT_GE(v, 50);
    EXPECT_LE(v, 150);
    // The same rival has to give the same figure on every call, since the value is computed anew
    // each time it is asked for.
    EXPECT_EQ(friends().CalculateBotNetWorth(rival), v);
    first[v]++;
  }
  EXPECT_GT(first.size(), 3u);  // rivals differ
  data().SetXP(friends().maxAvailableXp);
  config_.botStartingNetworthMinMultiplier = 1e30f;
  config_.botStartingNetworthMaxMultiplier = 1e30f;
  EXPECT_EQ(friends().CalculateBotNetWorth(1), 1);  // the lowest integer: at least 1
  // Equal multipliers remove the random part: three times the maximum XP is above the cap, so the
  // cap itself comes back.
  config_.botStartingNetworthMinMultiplier = 3;
  config_.botStartingNetworthMaxMultiplier = 3;
  EXPECT_EQ(friends().CalculateBotNetWorth(1), friends().maxAvailableXp);
}

TEST_F(FriendsBotTest, NetWorthGrowsAfterUpgradesAndAbsences) {
  config_.botProgressionAfterUpgradeCount = 5;
  // Both rows add 2, so the growth is known whichever one is drawn. The count of 5 exceeds the
  // three bots, so all of them are reached.
  config_.botProgressionAfterUpgradeItems = {{0.5f, 2}, {0.5f, 2}};
  doc().BotFriends = {{1, 10}, {2, 20}, {3, friends().maxAvailableXp}};
  friends().UpdateBotFriendNetworthAfterUpgrade();
  EXPECT_EQ(doc().BotFriends[0].Networth, 12);
  EXPECT_EQ(doc().BotFriends[1].Networth, 22);
  // This bot already stands at the cap, so the added 2 is cut off again.
  EXPECT_EQ(doc().BotFriends[2].Networth, friends().maxAvailableXp);

  // Four days away: bots at or below the player's XP jump to a multiple of it.
  config_.botProgressionAfterThreeDaysCount = 5;
  config_.botProgressionAfterThreeDaysMinMultiplier = 2;
  config_.botProgressionAfterThreeDaysMaxMultiplier = 2;
  // At 15 XP the bot with 12 is behind and becomes 15 * 2 = 30, while the one with 22 is ahead and
  // keeps its value. The method is called directly, so the clock need not move.
  data().SetXP(15);
  friends().UpdateBotFriendsAfterThreeDays();
  EXPECT_EQ(doc().BotFriends[0].Networth, 30);
  EXPECT_EQ(doc().BotFriends[1].Networth, 22);

  // Every bot above the player: nothing changes.
  data().SetXP(1);
  const auto before = doc().BotFriends;
  friends().UpdateBotFriendsAfterThreeDays();
  EXPECT_EQ(doc().BotFriends, before);

  // A row with chance 0 is never drawn, and with no row drawn the growth is 0, not the 9 of the
  // last row.
  config_.botProgressionAfterUpgradeItems = {{0.0f, 9}};
  EXPECT_EQ(friends().UpgradeNetworthProgression(), 0);
}

TEST_F(FriendsBotTest, RandomFriendIsUniformOverBotsAndRealFriends) {
  doc().BotFriends = {{3, 1}, {8, 1}};
  doc().OnlineFriends = {Real("u1", 5)};
  std::map<std::pair<int, std::string>, int> seen;
  // Bots come back as their index with an empty id, real friends as -1 with their user id, so the
  // pair identifies either kind.
  for (int i = 0; i < 3000; ++i) seen[friends().GetRandomFriend()]++;
  ASSERT_EQ(seen.size(), 3u);
  for (const auto& key : {std::pair<int, std::string>{3, ""}, {8, ""}, {-1, "u1"}}) {
    // 3000 draws over three friends average 1000 each. The margin of 120 is more than four
    // standard deviations, so a fair draw very rarely fails.
    EXPECT_GT(seen[key], 880) << key.first;
    EXPECT_LT(seen[key], 1120) << key.first;
  }
  EXPECT_EQ(friends().GetFriendCount(), 3);
  EXPECT_EQ(friends().GetRealFriendData("u1").first, "name-u1");
  EXPECT_EQ(friends().GetRealFriendData("nobody").first, "");
}

TEST_F(FriendsBotTest, AHeistDrawsAFriendAsItsRival) {
  doc().OnlineFriends = {Real("u1", 5)};
  int friendDraws = 0;
  for (int i = 0; i < 200; ++i) {
    // The chosen rival is remembered, so it has to be deleted before each round to force a new
    // draw.
    data().DeleteHeistRivalIndex();
    if (data().GetHeistRivalInfo().name == "name-u1") ++friendDraws;
  }
  // 200 draws at 0.6 average 120, and the bounds leave 30 on either side.
  EXPECT_GT(friendDraws, 90);  // chance 0.6
  EXPECT_LT(friendDraws, 150);
}

TEST_F(FriendsBotTest, FriendsLeaderboardSortsByNetWorthWithBotsThenPlayerThenRealOnTies) {
  data().SetXP(50);
  doc().BotFriends = {{2, 50}, {4, 80}};
  doc().OnlineFriends = {Real("r1", 50), Real("r2", 10)};
  const auto rows = friends().FriendsLeaderboardRows();
  ASSERT_EQ(rows.size(), 5u);
  // The order is 80, then the three entries at 50 (bot 2, the player, r1), then 10.
  EXPECT_EQ(rows[0].RivalIndex, 4);
  EXPECT_EQ(rows[1].RivalIndex, 2);
  EXPECT_TRUE(rows[2].IsPlayer);
  EXPECT_EQ(rows[3].RealUserId, "r1");
  EXPECT_EQ(rows[4].RealUserId, "r2");
  // removeFriend is an action that is empty on the player's own row, so a row without it offers no
  // removal.
  EXPECT_FALSE(rows[2].removeFriend);
  EXPECT_TRUE(rows[3].removeFriend);
}

TEST_F(FriendsBotTest, GlobalRowsMarkThePlayerAndOfferRequestsOnlyToStrangers) {
  EXPECT_TRUE(friends().GlobalLeaderboardRows().at(0).IsPlayer);  // empty board: the player alone
  // The player's own row is recognised by this id, as the server's list holds the player like
  // anyone else.
  doc().ServerUserId = "me";
  doc().OnlineFriends = {Real("friend", 1)};
  doc().GlobalLeaderboard = {Real("stranger", 9), Real("me", 7), Real("friend", 5),
                             Real("asked", 3)};
  friends().globalLeaderboardInvitesSent = {"asked"};
  const auto rows = friends().GlobalLeaderboardRows();
  ASSERT_EQ(rows.size(), 4u);
  struct Expect {
    const char* id;
    bool player, isFriend, pending, canSend;
  };
  const Expect expected[] = {{"stranger", false, false, false, true},
                             {"me", true, false, false, true},
                             {"friend", false, true, false, false},
                             {"asked", false, false, true, false}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].RealUserId, expected[i].id);
    EXPECT_EQ(rows[i].IsPlayer, expected[i].player) << expected[i].id;
    EXPECT_EQ(rows[i].IsFriend, expected[i].isFriend) << expected[i].id;
    EXPECT_EQ(rows[i].IsInvitePending, expected[i].pending) << expected[i].id;
    EXPECT_EQ(static_cast<bool>(rows[i].sendFriendRequest), expected[i].canSend) << expected[i].id;
  }
}

TEST_F(FriendsBotTest, RepliesWithoutTheirListKeepTheCacheAndABadPendingReplyEmptiesIt) {
  doc().OnlineFriends = {Real("kept", 1)};
  doc().GlobalLeaderboard = {Real("kept", 1)};
  // The three replies cover a missing list, text that is not JSON and a list that is null. Each is
  // turned down before the cached data is touched.
  for (const char* reply : {"{\"succeed\":true}", "not json", "{\"friends\":null}"}) {
    EXPECT_FALSE(friends().SaveOnlineFriends(reply)) << reply;
    EXPECT_FALSE(friends().SaveGlobalLeaderboard(reply)) << reply;
    EXPECT_FALSE(friends().SaveTimeline(reply)) << reply;
  }
  EXPECT_EQ(doc().OnlineFriends.size(), 1u);
  EXPECT_EQ(doc().GlobalLeaderboard.size(), 1u);

  friends().globalLeaderboardInvitesSent = {"kept", "other"};
  EXPECT_TRUE(friends().SaveOnlineFriends(R"({"succeed":true,"friends":[{"userId":"kept"}]})"));
  // "kept" is now a friend, so its invitation is no longer pending; "other" is not in the reply
  // and stays.
  EXPECT_EQ(friends().globalLeaderboardInvitesSent, std::vector<std::string>{"other"});

  EXPECT_TRUE(friends().SavePendingInvites(R"({"friends":[{"userId":"a","id":"7"}]})"));
  EXPECT_EQ(friends()._model->PendingInvites.size(), 1u);
  // Real requests alone light no dot.
  EXPECT_FALSE(friends()._model->IconHasNotification());
  // Here friends is an object instead of an array. Unlike the lists above, pending invites are
  // dropped on a bad reply, so no outdated request stays on show.
  EXPECT_FALSE(friends().SavePendingInvites(R"({"friends":{"userId":"a"}})"));
  EXPECT_TRUE(friends()._model->PendingInvites.empty());
}

TEST_F(FriendsBotTest, WithoutItsConfigurationTheFeatureIsOffInsteadOfThrowing) {
  data().botFriendDataSO = nullptr;
  game::FriendsModel model(data());
  EXPECT_FALSE(model.Enabled());
  // The model is built again after the configuration is gone, because the one from SetUp still
  // points at config_.
  friends()._model = std::make_unique<game::FriendsModel>(data());
  friends().CheckBotFriendTrigger(BotFriendCondition::EnterDay, 100);
  friends().CheckBotFriendTriggerCash(1'000'000);
  friends().UpdateBotFriendNetworthAfterUpgrade();
  EXPECT_FALSE(friends().HasAnyFriend());
  // Without multipliers the net worth falls back to the minimum of 1.
  EXPECT_EQ(friends().CalculateBotNetWorth(1), 1);
  friends().Initialize();
  friends().OpenFriendsPanel();  // a notice, no refresh
  EXPECT_FALSE(friends().refreshing);
}

}  // namespace
}  // namespace gametest
