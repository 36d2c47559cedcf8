// The saved record types: their defaults, the JSON they write (names, order,
// encodings) and how leniently they read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/core/Data/AlbumJsonData.h"
#include "game/core/Data/AttackReport.h"
#include "game/core/Data/CommunityChestJsonData.h"
#include "game/core/Data/EventCalendarJsonData.h"
#include "game/core/Data/FriendJsonData.h"
#include "game/core/Data/MixedOfferPackData.h"
#include "game/core/Data/OnlineOfferJsonData.h"
#include "game/core/Data/PawnJsonData.h"
#include "game/core/Data/PiggyBankJsonData.h"
#include "game/core/Data/QuickWinJsonData.h"
#include "game/core/Data/RentInfo.h"
#include "game/core/Data/ShopSpecialOfferPackData.h"
#include "game/core/Data/TournamentLeaderboardJsonData.h"
#include "game/core/Data/TournamentPremiumJsonData.h"
#include "game/core/Data/TournamentSingleJsonData.h"
#include "game/core/Data/TutorialInfo.h"
#include "platform/json/Json.h"

namespace game {
namespace {

using platform::json::Json;
using platform::json::OrderedJson;

// The default offset of 210 minutes is +03:30, which is not a whole number of hours, so an
// encoding that drops the minutes of an offset shows up in the date checks.
engine::DateTime Local(int y, int mo, int d, int h, int mi, int offsetMinutes = 210) {
  return engine::DateTime(y, mo, d, h, mi, 0).WithKind(engine::DateTimeKind::Local, offsetMinutes);
}

// Goes through real indented text and a fresh parse, so the writing, the parsing and the reading
// all take part. Comparing the result with the input then relies on the equality of the record
// type itself.
template <typename T>
T ReadBack(const T& value) {
  return Json::parse(OrderedJson(value).dump(2)).get<T>();
}

// Uses the ordered document because it keeps the members in the order they were written. It is
// held in a named variable because items() only refers to it and would outlive a temporary.
template <typename T>
std::vector<std::string> Keys(const T& value) {
  std::vector<std::string> keys;
  const OrderedJson json = value;
  for (const auto& [key, member] : json.items()) keys.push_back(key);
  return keys;
}

// Pins the values a player without saved data starts from. Several are not zero, such as the
// indexes at -1 and the true flags, so clearing a record to zeros is not the same as creating a
// new one.
TEST(RecordJsonTest, NewDocumentsHoldTheirFeatureDefaults) {
  QuickWinJsonData quickWin;
  EXPECT_EQ(quickWin.UnclaimedDayIndex, -1);
  EXPECT_EQ(quickWin.Tasks.size(), 3u);
  EXPECT_EQ(quickWin.Tasks[2].taskState, TaskState::Locked);
  EXPECT_EQ(quickWin.TodayFinishTime, engine::DateTime::MinValue());
  EXPECT_EQ(AlbumJsonData().AlbumVersion, 1);
  CommunityChestJsonData chest;
  EXPECT_TRUE(chest.SentTournamentPremiumToken);
  EXPECT_EQ(chest.BotCommunityChestLastSession, -1);
  EXPECT_EQ(chest.CommunityChestRewardIndex, -1);
  EXPECT_TRUE(FriendJsonData().IsFirstTimeEnter);
  EXPECT_FALSE(TournamentLeaderboardJsonData().FinishReward.has_value());

  // Reading "{}" gives exactly the defaults: nothing is invented for missing members.
  EXPECT_EQ(Json::parse("{}").get<QuickWinJsonData>(), QuickWinJsonData());
  // This record has a flag that is true and indexes that are -1 by default, so a reader that put
  // false or 0 in place of missing members would fail here.
  EXPECT_EQ(Json::parse("{}").get<CommunityChestJsonData>(), CommunityChestJsonData());
  EXPECT_EQ(Json::parse("{}").get<AlbumJsonData>(), AlbumJsonData());
  EXPECT_EQ(Json::parse("{}").get<FriendJsonData>(), FriendJsonData());
}

TEST(RecordJsonTest, FeatureCreatedDocumentsTakeTheClockAndTheSeed) {
  engine::Random random(99);
  const engine::DateTime now = Local(2026, 5, 10, 14, 30);
  auto board = TournamentLeaderboardJsonData::Create(now, random);
  // The expiry is midnight at the start of the day before: 14:30 on 10 May gives 00:00 on 9 May. A
  // new board therefore begins with its expiry already past, and keeps the offset of the clock it
  // was given.
  EXPECT_EQ(board.ExpireTime, Local(2026, 5, 9, 0, 0));
  EXPECT_EQ(board.ExpireTime.OffsetMinutes(), 210);
  // Only the sign of the seed is fixed, not its value, so a change in how many numbers are drawn
  // before it does not break the test.
  EXPECT_GE(board.BotRandomSeed, 0);
  EXPECT_EQ(FriendJsonData::Create(now).LastEnterMoment, now);
}

// These names and their order are the save format, so renaming or moving a member shows up here.
// No common casing is applied: the attack report writes names that begin in lower case, the
// community chest names that begin with a capital.
TEST(RecordJsonTest, MembersAreWrittenUnderTheirNamesInDeclarationOrder) {
  EXPECT_EQ(Keys(AttackReport()),
            (std::vector<std::string>{"rivalIndex", "attackType", "outcome", "date", "seen"}));
  EXPECT_EQ(Keys(RentInfo()),
            (std::vector<std::string>{"tileIndex", "rivalIndex", "rivalRealFriendId"}));
  EXPECT_EQ(Keys(TutorialInfo()),
            (std::vector<std::string>{"name", "type", "step", "isStarted", "isCompleted"}));
  EXPECT_EQ(
      Keys(CommunityChestJsonData()),
      (std::vector<std::string>{"FinishedTutorial", "CommunityTilesCount", "CommunityChestReward",
                                "CommunityChestClaimTime", "ChosenRealFriendsUserIds",
                                "BotCommunityChestLastSession", "CommunityChestRewardIndex",
                                "SentTournamentPremiumToken", "StepRewardsGranted"}));
  EXPECT_EQ(Keys(TournamentPremiumJsonData()),
            (std::vector<std::string>{"FinishTime", "TournamentId", "GotServerData",
                                      "ReceivedReward", "SeenPopup", "PendingTokens"}));
  const auto friendKeys = Keys(FriendJsonData());
  // The saved timeline claims and the newcomers waiting to be counted follow
  // the invited count.
  ASSERT_EQ(friendKeys.size(), 19u);
  // Of the 19 members only the ends and the tail are pinned: positions 16, 17 and 18 hold the
  // invited count, the claims and the waiting newcomers. A member added anywhere before them
  // shifts these positions and fails the test.
  EXPECT_EQ(friendKeys.front(), "LastEnterMoment");
  EXPECT_EQ(friendKeys[16], "FriendsInvitedCount");
  EXPECT_EQ(friendKeys[17], "ClaimedTimelineIds");
  EXPECT_EQ(friendKeys.back(), "PendingInvitees");
  EXPECT_EQ(Keys(TournamentLeaderboardJsonData()).size(), 16u);
}

TEST(RecordJsonTest, EncodingsOfEnumerationsDatesDictionariesAndAbsentValues) {
  // The amount is the largest 64-bit unsigned value, 2^64 - 1. A signed integer or a
  // floating-point number on the way could not hold it exactly.
  AttackReport report(5, AttackType::Rent, {{"LostAmount", 18446744073709551615ull}},
                      Local(2026, 12, 26, 7, 43));
  OrderedJson j = report;
  // An enumeration held as a value is written as its number, so renumbering the enumeration would
  // change what existing saves mean.
  EXPECT_EQ(j["attackType"], 2);
  // Local dates carry seven decimals of the second and their own offset, here 210 minutes as
  // +03:30.
  EXPECT_EQ(j["date"], "2026-12-26T07:43:00.0000000+03:30");
  EXPECT_EQ(j["outcome"]["LostAmount"].get<uint64_t>(), 18446744073709551615ull);

  PiggyBankJsonData piggy;
  // JSON allows only text as member names, so the integer key 3 is written as "3" and has to be
  // turned back into a number on reading.
  piggy.ActivePiggyBankItems[3] = {Local(2026, 1, 2, 3, 4), 20, 1};
  EXPECT_EQ(
      OrderedJson(piggy).dump(),
      "{\"ActivePiggyBankItems\":{\"3\":{\"FinishDate\":\"2026-01-02T03:04:00.0000000+03:30\","
      "\"DiceAmount\":20,\"PurchaseCount\":1}}}");

  FriendJsonData friends;
  // As a dictionary key an enumeration goes out by its name, unlike the numbers used for
  // enumeration values, so here it is a renamed enumerator that would break the saves.
  friends.BotRequestTriggered[config::BotFriendCondition::ReachCity] = {2, 3};
  EXPECT_EQ(OrderedJson(friends)["BotRequestTriggered"].dump(), "{\"ReachCity\":[2,3]}");

  TournamentPremiumJsonData premium;
  premium.PendingTokens.push_back(
      {"t-1", {{499, 2}}, TournamentPremiumFeatureToken::CommunityChest});
  // Both rules meet in one entry: the integer key 499 becomes text, while the token's kind stays a
  // number.
  EXPECT_EQ(OrderedJson(premium)["PendingTokens"].dump(),
            "[{\"tournamentId\":\"t-1\",\"pendingItemsCount\":{\"499\":2},\"type\":1}]");
  // A date that was never set is the minimum value and has no offset at the end, unlike the local
  // dates above.
  EXPECT_EQ(OrderedJson(premium)["FinishTime"], "0001-01-01T00:00:00.0000000");

  TournamentLeaderboardJsonData board;
  EXPECT_TRUE(OrderedJson(board)["FinishReward"].is_null());
  OnlineOfferReward reward;
  EXPECT_TRUE(OrderedJson(reward)["cash"].is_null());
  EXPECT_TRUE(OrderedJson(reward)["powerUps"].is_null());
}

// A member left at its default would compare equal even if reading skipped it, so the records are
// filled with other values where that matters. When a record gains a member, give it such a value
// here as well.
TEST(RecordJsonTest, EveryDocumentRoundTripsWithItsContent) {
  const engine::DateTime when = Local(2026, 7, 1, 9, 15);

  std::vector<AttackReport> reports{{1, AttackType::Heist, {{"LostAmount", 10}}, when}};
  // The flag is set after construction, since the braces above fill only the first four members.
  reports[0].seen = true;
  EXPECT_EQ(ReadBack(reports), reports);
  // Covers both kinds of rival: one with a friend's id and index -1, the other with index 40 and
  // an empty id.
  std::vector<RentInfo> rents{{12, -1, "friend-7"}, {3, 40, ""}};
  EXPECT_EQ(ReadBack(rents), rents);
  std::vector<TutorialInfo> tutorials{{"Shield", config::TutorialType::Shield, 4, true, false}};
  EXPECT_EQ(ReadBack(tutorials), tutorials);
  std::vector<MixedOfferPackData> mixed{{2, true, when, 1}};
  EXPECT_EQ(ReadBack(mixed), mixed);
  std::vector<ShopSpecialOfferPackData> special{{1, 2, when}};
  EXPECT_EQ(ReadBack(special), special);

  // The braces fill the members by position, so a new or moved member in the record means going
  // over these lists too.
  TournamentSingleJsonData single{true, 5, 2, 1, 3, {4, 17, 28}, when};
  EXPECT_EQ(ReadBack(single), single);
  TournamentLeaderboardJsonData board;
  board.EnteredTournament = true;
  board.TotalToken = 77;
  // The optional reward is present here, while a new board has none.
  board.FinishReward = TournamentLeaderboardJsonData::TournamentLeaderboardFinishReward{1, 2, 3, 0};
  board.oldOnlineTournamendId = "old";
  EXPECT_EQ(ReadBack(board), board);
  AlbumJsonData album;
  album.PlayerSets.emplace_back(2);
  album.PlayerSets[0].SetCards.emplace_back(2, 5, 3);
  album.AlbumFinishTime = when;
  EXPECT_EQ(ReadBack(album), album);
  QuickWinJsonData quickWin;
  // The number is above 4294967295, so it survives only if the task's amount keeps more than 32
  // bits all the way.
  quickWin.Tasks[1] = {123456789012ull, TaskState::Claimed};
  quickWin.UnclaimedDayIndex = 2;
  EXPECT_EQ(ReadBack(quickWin), quickWin);
  // The two dates lie a day apart, so exchanging them in the writer or the reader alone would be
  // noticed.
  EventCalendarJsonData calendar{4, when, when.AddDays(-1)};
  EXPECT_EQ(ReadBack(calendar), calendar);
  PawnJsonData pawn{3, {0, 3, 9}};
  EXPECT_EQ(ReadBack(pawn), pawn);
  // Starts from Create and not from the plain defaults, so the last-enter moment also has a real
  // date to carry.
  FriendJsonData friends = FriendJsonData::Create(when);
  friends.BotSuggestionTriggered[config::BotFriendCondition::EnterDay] = {1};
  friends.InvitedBots.push_back({8, 900, when});
  friends.BotFriends.emplace_back(8, 950);
  friends.BotAddFriendTimelines.push_back({8, when, 950});
  friends.BotCommunityChestTimelines.push_back({8, when, true, 0});
  // The Persian name checks that text outside ASCII comes back unchanged.
  friends.OnlineFriends.push_back({"u1", "نام", -1, "pic", 500, 4});
  friends.OnlineTimeline.push_back(
      {"2026-07-01T09:00:00Z", "add-friend", "x", 1, "", 10, 2, true, 0});
  friends.InviteCode = "ABC123";
  EXPECT_EQ(ReadBack(friends), friends);
  CommunityChestJsonData chest{true, 6, 5000, when, {"u1", "u2"}, 3, 0, false};
  EXPECT_EQ(ReadBack(chest), chest);
  PiggyBankJsonData piggy;
  piggy.ActivePiggyBankItems[0] = {when, 40, 2};
  EXPECT_EQ(ReadBack(piggy), piggy);
  TournamentPremiumJsonData premium{when, "p-9", true, false, true, {{"p-9", {{199, 1}}, {}}}};
  EXPECT_EQ(ReadBack(premium), premium);
  OnlineOfferJsonData online;
  OnlineOfferItemData item;
  item.userType = "F1M2";
  // 1.5 has an exact binary form, so the comparison after the trip through text does not depend on
  // rounding.
  item.rewards.cash = OnlineOfferCashReward{2, 1.5f};
  item.rewards.powerUps = std::vector<OnlineOfferPowerUpReward>{{5, 30}};
  item.rewards.albumPacks = std::vector<int>{1, 4};
  item.startTime = when;
  online.specialOffers.push_back(item);
  EXPECT_EQ(ReadBack(online), online);
}

TEST(RecordJsonTest, ReadingIsLenientAboutMissingUnknownAndNullMembersOnly) {
  // The first name is in lower case on purpose: members are matched without regard to case when
  // read, although they are written in one fixed spelling.
  auto chest = Json::parse(
                   R"({"communitytilescount": 4, "Unknown": {"x": 1},
                       "CommunityChestClaimTime": null, "ChosenRealFriendsUserIds": null})")
                   .get<CommunityChestJsonData>();
  EXPECT_EQ(chest.CommunityTilesCount, 4);
  // A null leaves the date at its default and the list empty, just as if the member were missing.
  EXPECT_EQ(chest.CommunityChestClaimTime, engine::DateTime::MinValue());
  EXPECT_TRUE(chest.ChosenRealFriendsUserIds.empty());
  // The flag is not in the text at all and keeps its default of true.
  EXPECT_TRUE(chest.SentTournamentPremiumToken);

  // The wrong JSON type is an error: the document is corrupt, not half-read.
  for (const char* text : {R"({"CommunityTilesCount": "4"})", R"({"FinishedTutorial": 1})",
                           R"({"CommunityChestClaimTime": "soon"})", R"([1, 2])"}) {
    SCOPED_TRACE(text);
    // The four texts are a number given as a string, a flag given as a number, a date that cannot
    // be parsed, and an array where an object belongs. Each has to throw, so a caller must be
    // ready for a failed read.
    EXPECT_ANY_THROW(Json::parse(text).get<CommunityChestJsonData>());
  }
  EXPECT_ANY_THROW(Json::parse(R"({"Tasks": [{}]})").get<QuickWinJsonData>());
  // The dictionary is keyed by integers, and "x" cannot become one as "3" can.
  EXPECT_ANY_THROW(Json::parse(R"({"ActivePiggyBankItems": {"x": {}}})").get<PiggyBankJsonData>());
}

}  // namespace
}  // namespace game
