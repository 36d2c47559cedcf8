// What a fresh install reads from every key, and what a key stored with
// another type reads.

#include <cmath>
#include <functional>
#include <string>

#include "game/core/GamePlay/Management/DataManagerKeysStore.h"
#include "tests/game/core/keys/KeysFixture.h"

namespace keystest {
namespace {

using game::DataManager;

// Checks what the data manager's accessors return when their key is absent, and when it holds a
// value of another type. Most cases are table rows with a small read function and an expected
// text; the S overloads turn the differing return types into text, so one loop can compare them
// all. Dates have a table of their own, because reading them for the first time also writes their
// default, which depends on the current time. The date tests therefore fix the clock before they
// read.
struct DefaultCase {
  // Used only in the failure trace, to show which area of the game a row belongs to.
  const char* group;
  const char* accessor;
  // Takes the data manager as an argument, so one shared table can be run against the fresh
  // instance of each test.
  std::function<std::string(DataManager&)> read;
  // Written in the form S produces: text carries its own quotes, flags read true or false, and
  // lists stand in brackets.
  std::string expected;
};

// The overloads also pin the return type to some degree: an int 0 reads "0" and a bool false reads
// "false", so an accessor that changes from one to the other fails its row.
std::string S(int v) {
  return std::to_string(v);
}
std::string S(bool v) {
  return v ? "true" : "false";
}
// Needed for 64-bit amounts: without this overload the call would be ambiguous, since such a value
// converts equally well to int and to bool.
std::string S(uint64_t v) {
  return std::to_string(v);
}
// The added quotes make an empty text visible as "". The value must arrive as std::string, because
// a plain character pointer would convert to bool and pick that overload.
std::string S(const std::string& v) {
  return "\"" + v + "\"";
}
// Uses the store's own joining function, so tiles 3 and 17 would read [3_17] and an empty list
// reads [].
std::string S(const std::vector<int>& v) {
  return "[" + game::prefkeys::JoinTiles(v) + "]";
}

// Turns an accessor call into a function: READ(GetXP()) becomes one that returns S(d.GetXP()).
// Commas inside the accessor's own parentheses do not split the macro argument, so calls such as
// GetColorTileLevel(Color::Red, 1) work as they stand.
#define READ(expr) [](DataManager& d) { return S(d.expr); }

// The table is built at the first call and lives until the program ends, so the returned reference
// stays valid and both tests that use it share the same rows.
const std::vector<DefaultCase>& ValueDefaults() {
  // Rows run from top to bottom on one data manager, so a read that writes something affects the
  // rows after it. Keep that in mind when moving or inserting rows.
  static const std::vector<DefaultCase> cases = {
      // Start-up and sessions.
      {"start-up", "GetEnterDay", READ(GetEnterDay()), "0"},
      {"start-up", "GetSessionCountToday", READ(GetSessionCountToday()), "0"},
      {"start-up", "GetTotalSessionCount", READ(GetTotalSessionCount()), "0"},
      {"start-up", "IsNewUser", READ(IsNewUser()), "false"},
      {"start-up", "GetCurrentGameVersion", READ(GetCurrentGameVersion()), "0"},
      {"start-up", "GetInstallGameVersion", READ(GetInstallGameVersion()), "0"},
      {"start-up", "GetLastMaxVersion", READ(GetLastMaxVersion()), "0"},
      {"start-up", "GetServerTimeUtcTicks", READ(GetServerTimeUtcTicks()), "\"\""},
      {"start-up", "GetServerTimeLocalUtcTicks", READ(GetServerTimeLocalUtcTicks()), "\"\""},
      {"start-up", "GetLastDownloadedCityIndex", READ(GetLastDownloadedCityIndex()), "0"},
      {"start-up", "GetLastDownloadedCityBoardIndex", READ(GetLastDownloadedCityBoardIndex()), "0"},
      // Account and identity.
      {"account", "GetServerUserId", READ(GetServerUserId()), "\"\""},
      {"account", "GetUserAuthToken", READ(GetUserAuthToken()), "\"\""},
      {"account", "GetUserPhoneNumber", READ(GetUserPhoneNumber()), "\"\""},
      {"account", "GetProfileUploaded", READ(GetProfileUploaded()), "0"},
      {"account", "IsPictureUploadAllowed", READ(IsPictureUploadAllowed()), "false"},
      // Wallet and progression.
      {"wallet", "GetTotalMoney", READ(GetTotalMoney()), "2500"},
      {"wallet", "GetTotalDice", READ(GetTotalDice()), "20"},
      {"wallet", "GetDiceMaxCapacity", READ(GetDiceMaxCapacity()), "35"},
      {"wallet", "GetCurrentShield", READ(GetCurrentShield()), "0"},
      {"wallet", "GetMaxShield", READ(GetMaxShield()), "3"},
      {"wallet", "GetXP", READ(GetXP()), "0"},
      {"wallet", "GetMaxReachedXP", READ(GetMaxReachedXP()), "0"},
      {"wallet", "GetNextLevelXp", READ(GetNextLevelXp()), "0"},
      {"wallet", "GetLastLevelXp", READ(GetLastLevelXp()), "0"},
      {"wallet", "GetHouseToken", READ(GetHouseToken()), "0"},
      {"wallet", "GetCityLevel", READ(GetCityLevel()), "0"},
      {"wallet", "GetVisitCityLevel", READ(GetVisitCityLevel()), "0"},
      {"wallet", "GetGameMultiplier", READ(GetGameMultiplier()), "1"},
      {"wallet", "GetIsMaxMultiplier", READ(GetIsMaxMultiplier()), "false"},
      {"wallet", "GetActiveGameMultiplierKey", READ(GetActiveGameMultiplierKey()), "0"},
      {"wallet", "GetFreeDiceCountPerHour", READ(GetFreeDiceCountPerHour()), "5"},
      {"wallet", "GetAutoRollActive", READ(GetAutoRollActive()), "0"},
      // Level-up bonuses.
      {"level-up", "GetExtraGoReward", READ(GetExtraGoReward()), "0"},
      {"level-up", "GetExtraHeistReward", READ(GetExtraHeistReward()), "0"},
      {"level-up", "GetExtraColorTileReward", READ(GetExtraColorTileReward()), "0"},
      {"level-up", "GetExtraChanceCardReward", READ(GetExtraChanceCardReward()), "0"},
      {"level-up", "GetExtraShutdownReward", READ(GetExtraShutdownReward()), "0"},
      {"level-up", "GetExtraBlueTileRentReward", READ(GetExtraBlueTileRentReward()), "0"},
      {"level-up", "GetExtraDailyMoneyReward", READ(GetExtraDailyMoneyReward()), "0"},
      {"level-up", "GetExtraCityReachDiceReward", READ(GetExtraCityReachDiceReward()), "0"},
      {"level-up", "GetExtraDoubleRollMoneyReward", READ(GetExtraDoubleRollMoneyReward()), "0"},
      {"level-up", "GetExtraUtilityMoneyReward", READ(GetExtraUtilityMoneyReward()), "0"},
      {"level-up", "GetExtraCommunityChestMoneyReward", READ(GetExtraCommunityChestMoneyReward()),
       "0"},
      {"level-up", "GetBoardRentCount", READ(GetBoardRentCount()), "0"},
      {"level-up", "GetDailyRewardActive", READ(GetDailyRewardActive()), "0"},
      // Board.
      {"board", "GetCharacterTileIndex", READ(GetCharacterTileIndex()), "0"},
      {"board", "GetColorTileLevel", READ(GetColorTileLevel(Color::Red, 1)), "0"},
      {"board", "GetShieldedTilesIndex", READ(GetShieldedTilesIndex()), "[]"},
      {"board", "GetBoardShieldCount", READ(GetBoardShieldCount()), "4"},
      // Tutorials.
      {"tutorials", "GetSeeIntroTutorial", READ(GetSeeIntroTutorial()), "0"},
      {"tutorials", "GetSeeShutdownTutorial", READ(GetSeeShutdownTutorial()), "0"},
      {"tutorials", "GetSeeShieldTutorial", READ(GetSeeShieldTutorial()), "0"},
      {"tutorials", "GetSeeHeistTutorial", READ(GetSeeHeistTutorial()), "0"},
      {"tutorials", "GetSeeFinishTotalDiceTutorial", READ(GetSeeFinishTotalDiceTutorial()), "0"},
      {"tutorials", "GetSeeLevelupTutorial", READ(GetSeeLevelupTutorial()), "0"},
      {"tutorials", "GetSeeGameMultiplierTutorial", READ(GetSeeGameMultiplierTutorial()), "false"},
      {"tutorials", "GetControlRollTutorial", READ(GetControlRollTutorial()), "0"},
      {"tutorials", "GetSeeAlbumTutorial", READ(GetSeeAlbumTutorial()), "0"},
      // City and raids.
      {"city", "GetBuildingLevel", READ(GetBuildingLevel("Tehran", "Tower")), "0"},
      {"city", "GetBuildingDamaged", READ(GetBuildingDamaged("Tehran", "Tower")), "0"},
      {"city", "GetDamagedBuildingRivalIndex",
       READ(GetDamagedBuildingRivalIndex("Tehran", "Tower")), "-1"},
      {"city", "GetSendFinishedLastCityEvent", READ(GetSendFinishedLastCityEvent()), "0"},
      {"city", "GetShutdownAndHeistForced", READ(GetShutdownAndHeistForced()), "1"},
      // Daily reward and survey.
      {"daily reward", "GetDailyRewardLastCollectedDay", READ(GetDailyRewardLastCollectedDay()),
       "-1"},
      {"daily reward", "GetDailyRewardMonthlyPoint", READ(GetDailyRewardMonthlyPoint()), "0"},
      {"daily reward", "GetDailyRewardFirstWeekFinished", READ(GetDailyRewardFirstWeekFinished()),
       "0"},
      {"survey", "GetFinishedSurvey", READ(GetFinishedSurvey(3)), "0"},
      // Events and album.
      {"events", "GetRentFrenzyTokenCount", READ(GetRentFrenzyTokenCount()), "0"},
      {"events", "GetLandmarkRushRewardCount", READ(GetLandmarkRushRewardCount()), "0"},
      {"events", "GetLandmarkRushTotalRewardCount", READ(GetLandmarkRushTotalRewardCount()), "0"},
      {"events", "GetLandmarkRushTotalCashRewardAmount",
       READ(GetLandmarkRushTotalCashRewardAmount()), "0"},
      // Shop and offers (the last day before today's count, which writes it).
      {"shop", "GetAlreadyBoughtDice", READ(GetAlreadyBoughtDice()), "0"},
      {"shop", "GetEndlessReachStep", READ(GetEndlessReachStep()), "0"},
      {"shop", "GetShieldToDiceTokenCount", READ(GetShieldToDiceTokenCount()), "0"},
      {"shop", "GetShieldToDiceLastClaimedIndex", READ(GetShieldToDiceLastClaimedIndex()), "-1"},
      {"shop", "GetShieldToDiceIsPurchased", READ(GetShieldToDiceIsPurchased()), "false"},
      {"shop", "GetShieldToDiceIsStartEventSent", READ(GetShieldToDiceIsStartEventSent()), "false"},
      {"shop", "GetShieldToDiceLastStepIndexShown", READ(GetShieldToDiceLastStepIndexShown()),
       "-1"},
      {"shop", "GetShieldToDiceReceivedAllRewards", READ(GetShieldToDiceReceivedAllRewards()),
       "false"},
      {"shop", "GetPurchaseTotalCount", READ(GetPurchaseTotalCount()), "0"},
      {"shop", "GetPurchaseLastDay", READ(GetPurchaseLastDay()), "0"},
      {"shop", "GetPurchaseTodayCount", READ(GetPurchaseTodayCount()), "0"},
      {"shop", "GetPurchaseAmountTotal", READ(GetPurchaseAmountTotal()), "0"},
      {"shop", "GetPurchaseCountForAverage", READ(GetPurchaseCountForAverage()), "0"},
      {"shop", "GetLastTimeGotOnlineOffers", READ(GetLastTimeGotOnlineOffers()), "\"\""},
      // Friends and community chest.
      {"friends", "GetFriendsPanelOpenedCount", READ(GetFriendsPanelOpenedCount()), "0"},
      {"friends", "GetResetCommunityChestFriendRewards",
       READ(GetResetCommunityChestFriendRewards()), "0"},
      {"friends", "GetTestCommunityChestProgress", READ(GetTestCommunityChestProgress()), "-1"},
      // Settings.
      {"settings", "GetGameSoundIsMute", READ(GetGameSoundIsMute()), "0"},
      {"settings", "GetInAppReviewCity", READ(GetInAppReviewCity()), "1"},
      // Remote test variants and analytics.
      {"analytics", "GetTestCityOrder", READ(GetTestCityOrder()), "0"},
      {"analytics", "GetTestBoardCity", READ(GetTestBoardCity()), "0"},
      {"analytics", "GetTestSpecialJump", READ(GetTestSpecialJump()), "0"},
      {"analytics", "GetTestEndlessOffer", READ(GetTestEndlessOffer()), "0"},
      {"analytics", "GetTestAA", READ(GetTestAA()), "0"},
      {"analytics", "GetTestCityOrderSentToVevivediv", READ(GetTestCityOrderSentToVevivediv()),
       "0"},
      {"analytics", "GetTestBoardCitySentToVevivediv", READ(GetTestBoardCitySentToVevivediv()),
       "0"},
      {"analytics", "GetTestSpecialJumpSentToVevivediv", READ(GetTestSpecialJumpSentToVevivediv()),
       "0"},
      {"analytics", "GetTestEndlessOfferSentToVevivediv",
       READ(GetTestEndlessOfferSentToVevivediv()), "0"},
      {"analytics", "GetTestAASentToVevivediv", READ(GetTestAASentToVevivediv()), "0"},
      {"analytics", "GetMetrixUserIdSentToVevivediv", READ(GetMetrixUserIdSentToVevivediv()),
       "false"},
  };
  return cases;
}

TEST_F(KeysTest, FreshInstallReadsTheDefaultOfEveryKey) {
  for (const auto& c : ValueDefaults()) {
    // The trace names the accessor, since a failed comparison on its own would show just two short
    // texts.
    SCOPED_TRACE(std::string(c.group) + ": " + c.accessor);
    // Expectations do not stop the loop, so one run reports each default that differs.
    EXPECT_EQ(c.read(*dm), c.expected);
  }
}

TEST_F(KeysTest, FreshInstallReadsStoreNothingButTheFirstReadValues) {
  // Only the first-read defaults are written; reading plain defaults leaves
  // the store empty, so a later default change reaches old installs too.
  for (const auto& c : ValueDefaults()) c.read(*dm);
  // Apart from the tile list, these keys have defaults other than 0, such as 2500 for the money
  // and 20 for the dice. The whole table has been read by now, so a write caused by another key's
  // accessor would show up too.
  for (const char* key : {"TotalMoney", "TotalDice", "DiceMaxCapacity", "MaxShield",
                          "GameMultiplier", "FreeDicePerHour", "BoardShieldCount",
                          "ShutdownAndHeistForced", "InAppReview", "ShieldedTilesIndex"}) {
    // Asking for the key is the only way to tell here: a stored default and a computed one would
    // read the same through the accessor.
    EXPECT_FALSE(prefs.HasKey(key)) << key;
  }
}

// Describes a date key by its stored name and by how far its default lies from the moment of the
// first read.
struct DateDefaultCase {
  const char* group;
  // The name in the store, which can differ from the accessor's: GetFreeDiceTimer reads
  // FreeDiceStartTimerKey. The test needs it to look at the stored text directly.
  const char* key;
  // Returns the date itself instead of a text, so moments are compared as values.
  std::function<engine::DateTime(DataManager&)> read;
  // 0 means the moment of the read and -1 the same time one day earlier.
  double daysFromNow;  // NAN: the smallest date
};

// Unlike READ, it leaves the result as a date and does not pass it through S.
#define READ_DATE(expr) [](DataManager& d) { return d.expr; }

// In the event rows the timer starts one day in the past, while the matching last-seen moment
// starts at the time of the read. A new event with the same pair of keys needs two rows.
const std::vector<DateDefaultCase>& StoredDateDefaults() {
  static const std::vector<DateDefaultCase> cases = {
      {"wallet", "FreeDiceStartTimerKey", READ_DATE(GetFreeDiceTimer()), 0},
      {"city", "MegaHeistTimer", READ_DATE(GetMegaHeistTime()), -1},
      {"city", "MegaHeistLastSeenKey", READ_DATE(GetMegaHeistLastSeen()), 0},
      {"daily reward", "DailyRewardLastCollectedTime", READ_DATE(GetDailyRewardLastCollectedTime()),
       -1},
      {"events", "RollMatchTimer", READ_DATE(GetRollMatchTime()), -1},
      {"events", "RollMatchLastSeen", READ_DATE(GetRollMatchLastSeen()), 0},
      {"events", "CashGrabTimer", READ_DATE(GetCashGrabTime()), -1},
      {"events", "CashGrabLastSeen", READ_DATE(GetCashGrabLastSeen()), 0},
      {"events", "RentFrenzyTimer", READ_DATE(GetRentFrenzyTime()), -1},
      {"events", "RentFrenzyLastSeen", READ_DATE(GetRentFrenzyLastSeen()), 0},
      {"events", "HighRollerTimer", READ_DATE(GetHighRollerTime()), -1},
      {"events", "HighRollerLastSeen", READ_DATE(GetHighRollerLastSeen()), 0},
      {"events", "LandmarkRushTimer", READ_DATE(GetLandmarkRushTime()), -1},
      {"events", "LandmarkRushLastSeen", READ_DATE(GetLandMarkRushLastSeen()), 0},
      {"events", "BoardRushTimer", READ_DATE(GetBoardRushTime()), -1},
      {"events", "BoardRushLastSeen", READ_DATE(GetBoardRushLastSeen()), 0},
      {"events", "BuilderBashTimer", READ_DATE(GetBuilderBashTime()), -1},
      {"events", "BuilderBashLastSeen", READ_DATE(GetBuilderBashLastSeen()), 0},
      {"shop", "ShopFreeRewardTimer", READ_DATE(GetShopFreeRewardTimer()), -1},
      {"shop", "EndlessOfferExpireTime", READ_DATE(GetEndlessOfferExpireTime()), NAN},
  };
  return cases;
}

TEST_F(KeysTest, DateKeysStoreTheirDefaultAtFirstRead) {
  // The time is a whole second because the stored format has no fractions; otherwise a date read
  // back from its text could differ from the one expected.
  SetNow(engine::DateTime(2026, 3, 10, 8, 30, 15));
  // Kept in a variable because the second loop runs with a later clock but must compare with this
  // moment.
  const engine::DateTime firstRead = Now();
  for (const auto& c : StoredDateDefaults()) {
    SCOPED_TRACE(std::string(c.group) + ": " + c.key);
    // NAN has to be tested with isnan, as it does not compare equal even to itself. For a row with
    // -1 the expected date is 2026-03-09 08:30:15.
    const engine::DateTime expected =
        std::isnan(c.daysFromNow) ? engine::DateTime::MinValue() : firstRead.AddDays(c.daysFromNow);
    // This read must come before the check of the store, because it is the read that writes the
    // default.
    EXPECT_EQ(c.read(*dm), expected);
    // A key that was not written would give "missing", which no date text can equal.
    EXPECT_EQ(prefs.GetString(c.key, "missing"), expected.ToString("yyyy-MM-dd HH:mm:ss"));
  }
  // Later reads give the stored moment, not a new "now".
  engine().clock().AdvanceWall(engine::TimeSpan::FromHours(5));
  // Without the clear, values kept in memory could answer, and the loop would not show that the
  // stored text is read back correctly.
  dm->ClearValueCaches();
  for (const auto& c : StoredDateDefaults()) {
    SCOPED_TRACE(c.key);
    // Worked out from the first read again, not from the advanced clock.
    const engine::DateTime expected =
        std::isnan(c.daysFromNow) ? engine::DateTime::MinValue() : firstRead.AddDays(c.daysFromNow);
    // An accessor that computed its default afresh would be five hours off here: 13:30:15 instead
    // of 08:30:15 for the free-dice timer.
    EXPECT_EQ(c.read(*dm), expected);
  }
  // The smallest date is stored as ordinary text with the year padded to four digits, and it has
  // just been read back from that form.
  EXPECT_EQ(prefs.GetString("EndlessOfferExpireTime", ""), "0001-01-01 00:00:00");
}

TEST_F(KeysTest, DatesWithoutAStoredDefault) {
  // Fixes the clock, so that a day ago is the exact date 2026-03-09 08:30:15.
  SetNow(engine::DateTime(2026, 3, 10, 8, 30, 15));
  // The last entry moment is a day ago until the splash writes it.
  EXPECT_EQ(dm->GetLastEnterMoment(), engine::DateTime(2026, 3, 9, 8, 30, 15));
  // In contrast to the keys of the date table, this read leaves the store untouched, so the
  // default is not frozen at the first read.
  EXPECT_FALSE(prefs.HasKey("LastEnterDay"));
  // The shield-to-dice time is nothing until set.
  EXPECT_FALSE(dm->GetShieldToDiceTime().has_value());
  // An empty optional tells "not set" apart from any real date, and asking for it must not create
  // the key.
  EXPECT_FALSE(prefs.HasKey("ShieldToDiceTimer"));
}

// A key written with another value type than its accessor reads: the
// accessor gives its default (a date key starts again from its default).
struct WrongTypeCase {
  // Used only for the trace. The writer in the same row carries its own copy of the name, so the
  // two have to be kept equal.
  const char* key;
  // Puts the value straight into the store, past the data manager's setter, which would use the
  // type the accessor expects.
  std::function<void(platform::PlayerPrefs&)> write;
  std::function<std::string(DataManager&)> read;
  // The accessor's ordinary default in the form of S, or a formatted date in the rows for dates.
  std::string expected;
};

TEST_F(KeysTest, KeyStoredWithAnotherTypeReadsTheDefault) {
  // The two date rows expect defaults counted from now, so the clock has to stand still at a known
  // time.
  SetNow(engine::DateTime(2026, 3, 10, 8, 30, 15));
  // Stores the text "7", which could be read as a number: an accessor that converted it would
  // return 7 and fail, since no row expects 7. The inner function copies just the pointer, which
  // stays valid because the keys passed in are string literals.
  auto text = [](const char* key) {
    return [key](platform::PlayerPrefs& p) { p.SetString(key, "7"); };
  };
  // Meant for keys that hold something other than an int. TotalMoney and ExtraHeistReward are
  // among them, so a stored int 7 must not come back as their amount.
  auto number = [](const char* key) {
    return [key](platform::PlayerPrefs& p) { p.SetInt(key, 7); };
  };
  // 7.5 would show a silent conversion too, since cutting off the fraction gives 7 and not a
  // default.
  auto real = [](const char* key) {
    return [key](platform::PlayerPrefs& p) { p.SetFloat(key, 7.5f); };
  };
  // The last two rows show a date key starting over: the roll-match timer returns to one day
  // before the fixed time, and the free-dice timer to the fixed time itself.
  const std::vector<WrongTypeCase> cases = {
      {"TotalMoney", number("TotalMoney"), READ(GetTotalMoney()), "2500"},
      {"TotalDice", text("TotalDice"), READ(GetTotalDice()), "20"},
      {"DiceMaxCapacity", real("DiceMaxCapacity"), READ(GetDiceMaxCapacity()), "35"},
      {"EnterDay", text("EnterDay"), READ(GetEnterDay()), "0"},
      {"MaxShield", text("MaxShield"), READ(GetMaxShield()), "3"},
      {"GameMultiplier", real("GameMultiplier"), READ(GetGameMultiplier()), "1"},
      {"IsMaxMultiplier", text("IsMaxMultiplier"), READ(GetIsMaxMultiplier()), "false"},
      {"ServerUserId", number("ServerUserId"), READ(GetServerUserId()), "\"\""},
      {"UserAuthToken", number("UserAuthToken"), READ(GetUserAuthToken()), "\"\""},
      {"ExtraGoReward", text("ExtraGoReward"), READ(GetExtraGoReward()), "0"},
      {"ExtraHeistReward", number("ExtraHeistReward"), READ(GetExtraHeistReward()), "0"},
      {"ShieldedTilesIndex", number("ShieldedTilesIndex"), READ(GetShieldedTilesIndex()), "[]"},
      {"LevelRed1", text("LevelRed1"), READ(GetColorTileLevel(Color::Red, 1)), "0"},
      {"Tehran_Tower_RivalIndex", text("Tehran_Tower_RivalIndex"),
       READ(GetDamagedBuildingRivalIndex("Tehran", "Tower")), "-1"},
      {"DailyRewardLastCollectedDay", real("DailyRewardLastCollectedDay"),
       READ(GetDailyRewardLastCollectedDay()), "-1"},
      {"ShieldToDiceLastClaimedIndex", text("ShieldToDiceLastClaimedIndex"),
       READ(GetShieldToDiceLastClaimedIndex()), "-1"},
      {"InAppReview", text("InAppReview"), READ(GetInAppReviewCity()), "1"},
      {"TestCommunityChestProgress", real("TestCommunityChestProgress"),
       READ(GetTestCommunityChestProgress()), "-1"},
      {"LastTimeGotOnlineOffers", number("LastTimeGotOnlineOffers"),
       READ(GetLastTimeGotOnlineOffers()), "\"\""},
      {"RollMatchTimer", number("RollMatchTimer"),
       [](DataManager& d) { return d.GetRollMatchTime().ToString("yyyy-MM-dd HH:mm:ss"); },
       "2026-03-09 08:30:15"},
      {"FreeDiceStartTimerKey", real("FreeDiceStartTimerKey"),
       [](DataManager& d) { return d.GetFreeDiceTimer().ToString("yyyy-MM-dd HH:mm:ss"); },
       "2026-03-10 08:30:15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Each row has a key and an accessor of its own, so the odd value is in the store before that
    // accessor is first called and no earlier result can hide it.
    c.write(prefs);
    // The accessor has to give its default without failing, so one badly typed key does not stop
    // the rows after it.
    EXPECT_EQ(c.read(*dm), c.expected);
  }
}

}  // namespace
}  // namespace keystest
