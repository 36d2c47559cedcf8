// Every setter writes the key of the catalogue, by its exact name, and
// flushes the store exactly when the catalogue says it saves at once.

#include <functional>
#include <string>

#include "tests/game/core/keys/KeysFixture.h"

namespace keystest {
namespace {

using game::DataManager;

// Runs DataManager accessors one by one against the in-memory preferences store and checks two
// things per row: which key the call touches, and whether anything still waits to be saved
// afterwards. Two tables drive this, one of calls that must leave a key behind and one of calls
// that must remove it; macros turn each row's call into both its trace text and a lambda. The
// loops share the fixture's prefs and dm, so each pass has to bring the pending count to zero
// before its call. AtOnce then means the count is still zero afterwards, Buffered that it is above
// zero.
enum Saves { Buffered, AtOnce };

// One row ties one call to one key. An accessor that writes several keys gets a row for each, so a
// failure names the exact key that is absent. The macro below fills the fields by position, so
// their order must not change on its own.
struct WriteCase {
  // The source text of the call, arguments included, shown in the trace when a row fails. It
  // points at a string literal, so the row owns nothing and needs no copy.
  const char* accessor;
  // Takes the manager as a parameter rather than capturing it, because the table is built once and
  // kept, while the fixture makes a new manager for each test.
  std::function<void(DataManager&)> write;
  // The full stored name, compared exactly and with its case: "userName" and "seeIntroTutorial"
  // start in lower case, while "SeeShutdownTutorial" does not. Renaming a key in the manager would
  // leave values saved under the old name unread.
  const char* key;
  Saves saves;
};

// Pastes the call after "d." and also stringizes it, so the trace text cannot drift from the code
// that runs. Commas inside the call's own parentheses do not split the macro's arguments, which is
// why a call such as SetColorTileLevel(Color::Brown, 1, 3) passes as one expression. The result of
// the call is dropped, so getters fit as well as setters.
#define W(expr, key, saves)                            \
  {                                                    \
#expr, [](DataManager & d) { d.expr; }, key, saves \
  }

// Any date will do, since the rows check that a key exists and not what it holds. It sits at
// namespace scope because the captureless lambdas can use it there without capturing it.
const engine::DateTime kSomeDate(2026, 2, 3, 4, 5, 6);

// Builds the table on the first call and hands out the same one by reference afterwards. To cover
// a new accessor, add a row here; the test loop needs no change.
const std::vector<WriteCase>& Setters() {
  // Where an accessor takes an index or a name, that argument is part of the key:
  // SetColorTileLevel(Color::DarkBlue, 0, 3) must write "LevelDarkBlue0", with the level 3 only as
  // the value, and the space in "Milad Tower" stays in its key. The rows that call getters, such
  // as GetHeistBankIndex, are here because reading an absent key must store the result. They
  // depend on the fixture's rivals and heist tables.
  static const std::vector<WriteCase> cases = {
      // Start-up and sessions.
      W(SetEnterDay(2), "EnterDay", AtOnce),
      W(SetLastEnterMoment(kSomeDate), "LastEnterDay", AtOnce),
      W(SetSessionCountToday(2), "SessionCountToday", AtOnce),
      W(SetTotalSessionCount(2), "TotalSessionCount", AtOnce),
      W(MarkAsNewUser(), "IsNewUser", AtOnce),
      W(SetCurrentGameVersion(41), "CurrentGameVersion", AtOnce),
      W(SetInstallGameVersion(41), "InstallGameVersion", AtOnce),
      W(SetLastMaxVersion(41), "LastMaxVersion", AtOnce),
      W(SaveOfflineTime(kSomeDate, kSomeDate), "ServerTimeUtcTicks", AtOnce),
      W(SaveOfflineTime(kSomeDate, kSomeDate), "ServerTimeLocalUtcTicks", AtOnce),
      W(SetLastDownloadedCityIndex(2), "LastDownloadedCityIndex", Buffered),
      W(SetLastDownloadedCityBoardIndex(2), "LastDownloadedCityBoardIndex", Buffered),
      // Account and identity.
      W(SetMarvidelUserId("id"), "MarvidelUserId", Buffered),
      W(SetServerUserId("id"), "ServerUserId", Buffered),
      W(SetUserAuthToken("token"), "UserAuthToken", Buffered),
      W(SetUserName("name"), "userName", Buffered),
      W(SetAvatarIndex(2), "userAvatarIndex", Buffered),
      W(SetProfileUploaded(1), "ProfileUploaded", Buffered),
      W(SetPictureUploadAllowed(true), "IsPictureUploadAllowed", AtOnce),
      // Wallet and progression.
      W(SetTotalMoney(7), "TotalMoney", Buffered),
      W(SetTotalDice(7), "TotalDice", Buffered),
      W(SetDiceMaxCapacity(7), "DiceMaxCapacity", Buffered),
      W(SetCurrentShield(2), "CurrentShield", Buffered),
      W(SetMaxShield(4), "MaxShield", Buffered),
      W(SetXP(7), "XP", Buffered),
      W(SetMaxReachedXP(7), "MaxReachedXp", Buffered),
      W(SetNextLevelXp(7), "NextLevelXp", Buffered),
      W(SetLastLevelXp(7), "LastLevelXp", Buffered),
      W(SetHouseToken(7), "HouseToken", Buffered),
      W(SetCityLevel(2), "CityLevel", Buffered),
      W(SetVisitCityLevel(2), "CityVisitLevel", Buffered),
      W(SetGameMultiplier(2), "GameMultiplier", Buffered),
      W(SetIsMaxMultiplier(true), "IsMaxMultiplier", Buffered),
      W(SetActiveGameMultiplierKey(), "ActiveGameMultiplierKey", Buffered),
      W(SetFreeDiceTimer(kSomeDate), "FreeDiceStartTimerKey", Buffered),
      W(SetFreeDiceCountPerHour(6), "FreeDicePerHour", Buffered),
      W(SetAutoRollActive(1), "AutoRollActive", Buffered),
      // Level-up bonuses.
      W(SetExtraGoReward(7), "ExtraGoReward", Buffered),
      W(SetExtraHeistReward(7), "ExtraHeistReward", Buffered),
      W(SetExtraColorTileReward(7), "ExtraColorTileReward", Buffered),
      W(SetExtraChanceCardReward(7), "ExtraChanceCardReward", Buffered),
      W(SetExtraShutdownReward(7), "ExtraShutdownReward", Buffered),
      W(SetExtraBlueTileRentReward(7), "ExtraBlueTileRentReward", Buffered),
      W(SetExtraDailyMoneyReward(7), "ExtraDailyMoneyReward", Buffered),
      W(SetExtraCityReachDiceReward(7), "ExtraCityReachDiceReward", Buffered),
      W(SetExtraDoubleRollMoneyReward(7), "ExtraDoubleRollMoneyReward", AtOnce),
      W(SetExtraUtilityMoneyReward(7), "ExtraUtilityMoneyReward", AtOnce),
      W(SetExtraCommunityChestMoneyReward(7), "ExtraCommunityChestMoneyReward", AtOnce),
      W(SetBoardRentCount(2), "BoardRentCount", Buffered),
      W(SetDailyRewardActive(1), "DailyRewardActive", Buffered),
      // Board.
      W(SetCharacterTileIndex(15), "CharacterTileIndex", Buffered),
      W(SetColorTileLevel(Color::DarkBlue, 0, 3), "LevelDarkBlue0", Buffered),
      W(SetColorTileLevel(Color::Brown, 1, 3), "LevelBrown1", Buffered),
      W(SetColorTileLevel(Color::LightBlue, 2, 3), "LevelLightBlue2", Buffered),
      W(SetShieldedTilesIndex({3, 17, 28}), "ShieldedTilesIndex", Buffered),
      // Tutorials.
      W(SetSeeIntroTutorial(), "seeIntroTutorial", Buffered),
      W(SetSeeShutdownTutorial(), "SeeShutdownTutorial", Buffered),
      W(SetSeeShieldTutorial(), "SeeShieldTutorial", Buffered),
      W(SetSeeHeistTutorial(), "SeeHeistTutorial", Buffered),
      W(SetSeeFinishTotalDiceTutorial(), "SeeFinishTotalDiceTutorial", Buffered),
      W(SetSeeLevelupTutorial(), "seeLevelupTutorial", Buffered),
      W(SetSeeGameMultiplierTutorial(), "SeeGameMultiplierTutorial", Buffered),
      W(SetControlRollTutorial(1), "ControlRollTutorialKey", Buffered),
      W(SetSeeAlbumTutorial(), "SeeAlbumTutorial", Buffered),
      // City and raids.
      W(SetBuildingLevel("Tehran", "Milad Tower", 2), "Tehran_Milad Tower_Level", Buffered),
      W(SetBuildingDamaged("Tehran", "Milad Tower"), "Tehran_Milad Tower_Damaged", Buffered),
      W(SetDamagedBuildingRivalIndex("Tehran", "Milad Tower", 2), "Tehran_Milad Tower_RivalIndex",
        Buffered),
      W(SetSendFinishedLastCityEvent(), "FinishedLastCityEvent", Buffered),
      W(GetShutdownRivalInfo(), "ShutdownRivalIndex", Buffered),
      W(GetHeistRivalInfo(), "HeistRivalIndex", Buffered),
      W(GetHeistBankIndex(), "HeistBankDataIndex", Buffered),
      W(GetMegaHeistMulti(), "MegaHeistMulti", Buffered),
      W(SetMegaHeistTime(kSomeDate), "MegaHeistTimer", Buffered),
      W(IncrementMegaHeistActivationCount(), "MegaHeistActivationCount", Buffered),
      W(SetMegaHeistLastSeen(kSomeDate), "MegaHeistLastSeenKey", Buffered),
      W(SetShutdownAndHeistForced(2), "ShutdownAndHeistForced", Buffered),
      // Daily reward and survey.
      W(SetDailyRewardLastCollectedDay(2), "DailyRewardLastCollectedDay", Buffered),
      W(SetDailyRewardLastCollectedTime(kSomeDate), "DailyRewardLastCollectedTime", Buffered),
      W(SetSeeDailyRewards(1), "SeeDailyRewards", Buffered),
      W(SetDailyRewardMonthlyPoint(5), "DailyRewardMonthlyPoint", Buffered),
      W(ResetDailyRewardMonthlyPoint(), "DailyRewardMonthlyPoint", Buffered),
      W(SetDailyRewardFirstWeekFinished(1), "DailyRewardFirstWeekFinished", Buffered),
      W(SetFinishedSurvey(3, 1), "FinishedSurvey3", Buffered),
      // Live-ops events and album.
      W(SetRollMatchTime(kSomeDate), "RollMatchTimer", Buffered),
      W(SetRollMatchLastSeen(kSomeDate), "RollMatchLastSeen", Buffered),
      W(SetCashGrabTime(kSomeDate), "CashGrabTimer", Buffered),
      W(SetCashGrabLastSeen(kSomeDate), "CashGrabLastSeen", Buffered),
      W(SetRentFrenzyTime(kSomeDate), "RentFrenzyTimer", Buffered),
      W(SetRentFrenzyLastSeen(kSomeDate), "RentFrenzyLastSeen", Buffered),
      W(SetHighRollerTime(kSomeDate), "HighRollerTimer", Buffered),
      W(SetHighRollerLastSeen(kSomeDate), "HighRollerLastSeen", Buffered),
      W(SetLandmarkRushTime(kSomeDate), "LandmarkRushTimer", Buffered),
      W(SetLandMarkRushLastSeen(kSomeDate), "LandmarkRushLastSeen", Buffered),
      W(SetBoardRushTime(kSomeDate), "BoardRushTimer", Buffered),
      W(SetBoardRushLastSeen(kSomeDate), "BoardRushLastSeen", Buffered),
      W(SetBuilderBashTime(kSomeDate), "BuilderBashTimer", Buffered),
      W(SetBuilderBashLastSeen(kSomeDate), "BuilderBashLastSeen", Buffered),
      W(SetRollMatchDice(2, 4), "RollMatchNumber_2", Buffered),
      W(SetRentFrenzyTokenCount(2), "RentFrenzyTokenCount", Buffered),
      W(SetLandmarkRushRewardCount(2), "LandmarkRushRewardCount", Buffered),
      W(SetLandmarkRushTotalRewardCount(2), "LandmarkRushTotalRewardCount", Buffered),
      W(SetLandmarkRushTotalCashRewardAmount(2), "LandmarkRushTotalCashRewardAmount", Buffered),
      W(SetAlbumCardsCollectedCount(2), "AlbumCardsCollectedCount", Buffered),
      W(SetAlbumSetsCompletedCount(2), "AlbumSetsCompletedCountKey", Buffered),
      // Shop and offers.
      W(SetAlreadyBoughtDice(), "AlreadyBoughtDice", Buffered),
      W(SetShopFreeRewardTimer(kSomeDate), "ShopFreeRewardTimer", Buffered),
      W(SetEndlessReachStep(2), "EndlessOfferReachStep", Buffered),
      W(SetEndlessOfferExpireTime(kSomeDate), "EndlessOfferExpireTime", Buffered),
      W(SetShieldToDiceTime(kSomeDate), "ShieldToDiceTimer", Buffered),
      W(SetShieldToDiceTokenCount(2), "ShieldToDiceTokenCount", Buffered),
      W(SetShieldToDiceLastClaimedIndex(2), "ShieldToDiceLastClaimedIndex", Buffered),
      W(SetShieldToDiceIsPurchased(true), "ShieldToDiceIsPurchased", Buffered),
      W(SetShieldToDiceIsStartEventSent(true), "ShieldToDiceIsStartEventSent", Buffered),
      W(SetShieldToDiceLastStepIndexShown(2), "ShieldToDiceLastStepIndexShown", Buffered),
      W(SetShieldToDiceReceivedAllRewards(true), "ShieldToDiceReceivedAllRewards", Buffered),
      W(IncrementPurchaseTotalCount(), "PurchaseTotalCount", Buffered),
      W(IncrementPurchaseTotalCount(), "PurchaseTodayCount", Buffered),
      W(IncrementPurchaseTotalCount(), "PurchaseLastDate", Buffered),
      W(IncrementAveragePurchaseCount(90), "PurchaseAmountTotal", Buffered),
      W(IncrementAveragePurchaseCount(90), "PurchaseCountForAverage", Buffered),
      W(SetLastTimeGotOnlineOffers(kSomeDate), "LastTimeGotOnlineOffers", AtOnce),
      // Friends and community chest.
      W(SetFriendsPanelOpenedCount(2), "FriendsPanelOpenedCount", Buffered),
      W(SetResetCommunityChestFriendRewards(2), "ResetCommunityChestFriendRewards", AtOnce),
      W(SetTestCommunityChestProgress(2), "TestCommunityChestProgress", Buffered),
      // Settings.
      W(SetGameSoundIsMute(1), "gameSoundIsMute", Buffered),
      W(SetInAppReviewCity(-1), "InAppReview", Buffered),
      // Remote test variants and analytics.
      W(SetTestCityOrder(1), "TestCityOrder", AtOnce),
      W(SetTestBoardCity(1), "TestBoardCity", AtOnce),
      W(SetTestSpecialJump(1), "TestSpecialJump", Buffered),
      W(SetTestEndlessOffer(1), "TestEndlessOffer", AtOnce),
      W(SetTestAA(1), "TestAA", AtOnce),
      W(SetTestMegaHeist(1), "TestMegaHeist", AtOnce),
      W(SetTestBotDifficulty(1), "TestLeaderboardBotDifficulty", Buffered),
      W(SetFinishedCurrencySpecialOffer(1), "FinishedCurrencySpecialOffer", AtOnce),
      W(SetTestCityOrderSentToVevivediv(1), "TestCityOrderSentToVevivediv", Buffered),
      W(SetTestBoardCitySentToVevivediv(1), "TestBoardCitySentToVevivediv", Buffered),
      W(SetTestSpecialJumpSentToVevivediv(1), "TestSpecialJumpSentToVevivediv", Buffered),
      W(SetTestEndlessOfferSentToVevivediv(1), "TestEndlessOfferSentToVevivediv", Buffered),
      W(SetTestAASentToVevivediv(1), "TestAAVevivediv", Buffered),
      W(SetMetrixUserIdSentToVevivediv(true), "SendMetrixuserIdVevivediv", Buffered),
  };
  return cases;
}

// Checks presence only, not the stored value. So ResetDailyRewardMonthlyPoint passes by writing
// its key into an empty store, and would fail if it removed the key instead.
TEST_F(KeysTest, EverySetterWritesItsKeyAndSavesAsCatalogued) {
  // The checks inside are EXPECTs, so one failing row does not hide the results of the rows after
  // it.
  for (const auto& c : Setters()) {
    SCOPED_TRACE(c.accessor);
    // Removes what the previous row wrote. Without this the second SaveOfflineTime row would find
    // its key left over from the first and prove nothing.
    prefs.DeleteAll();
    // The same manager lives through the whole loop while the store is emptied beneath it, so
    // values it remembers must go too, or a row could start from an earlier row's state.
    dm->ClearValueCaches();
    // Comes last of the three resets, so that removals made by the wipe are not still pending.
    // Otherwise a Buffered row could pass on those alone, and an AtOnce row would not start from
    // zero.
    prefs.Save();
    c.write(*dm);
    // Buffered rows must pass this as well as the pending check below, so a key has to be visible
    // in the store before it is saved.
    EXPECT_TRUE(prefs.HasKey(c.key)) << c.key;
    if (c.saves == AtOnce) {
      // Zero covers the whole store, not just this key: an accessor that writes two keys, as
      // SaveOfflineTime does, must leave neither of them waiting.
      EXPECT_EQ(prefs.PendingCount(), 0u) << "expected to save at once";
    } else {
      // Above zero rather than exactly one, because one call may change several keys.
      // IncrementPurchaseTotalCount, for instance, writes the total, today's count and the last
      // date.
      EXPECT_GT(prefs.PendingCount(), 0u) << "expected to wait for the save cycle";
    }
  }
}

// Mirrors WriteCase for removals, again with one row per call and key. DeleteShutdownRivalIndex
// has two rows because it must clear both the rival index and the real friend's id.
struct DeleteCase {
  const char* accessor;
  std::function<void(DataManager&)> remove;
  const char* key;
  Saves saves;
};

// Has the same body as W; the element type of the table it is used in decides which struct the
// braces fill.
#define D(expr, key, saves)                            \
  {                                                    \
#expr, [](DataManager & d) { d.expr; }, key, saves \
  }

// Needs no wipe between rows, since each row puts its own key in place first and then expects it
// gone.
TEST_F(KeysTest, EveryDeleteAccessorRemovesItsKey) {
  // Where an accessor has a row in both tables, its save mode is the same in both: the
  // double-roll, utility and community chest money rewards save at once when set and when deleted.
  // Keep the two tables in step when one of them changes.
  const std::vector<DeleteCase> cases = {
      D(DeleteDiceMaxCapacity(), "DiceMaxCapacity", Buffered),
      D(DeleteMaxShield(), "MaxShield", Buffered),
      D(DeleteFreeDiceCountPerHour(), "FreeDicePerHour", Buffered),
      D(DeleteAutoRollActive(), "AutoRollActive", Buffered),
      D(DeleteExtraGoReward(), "ExtraGoReward", Buffered),
      D(DeleteExtraHeistReward(), "ExtraHeistReward", Buffered),
      D(DeleteExtraColorTileReward(), "ExtraColorTileReward", Buffered),
      D(DeleteExtraChanceCardReward(), "ExtraChanceCardReward", Buffered),
      D(DeleteExtraShutdownReward(), "ExtraShutdownReward", Buffered),
      D(DeleteExtraBlueTileRentReward(), "ExtraBlueTileRentReward", Buffered),
      D(DeleteExtraDailyMoneyReward(), "ExtraDailyMoneyReward", Buffered),
      D(DeleteExtraCityReachDiceReward(), "ExtraCityReachDiceReward", Buffered),
      D(DeleteExtraDoubleRollMoneyReward(), "ExtraDoubleRollMoneyReward", AtOnce),
      D(DeleteExtraUtilityMoneyReward(), "ExtraUtilityMoneyReward", AtOnce),
      D(DeleteExtraCommunityChestMoneyReward(), "ExtraCommunityChestMoneyReward", AtOnce),
      D(DeleteBoardRentCount(), "BoardRentCount", Buffered),
      D(DeleteDailyRewardActive(), "DailyRewardActive", Buffered),
      D(DeleteBuildingDamaged("Tehran", "Tower"), "Tehran_Tower_Damaged", Buffered),
      D(DeleteDamagedBuildingRivalIndex("Tehran", "Tower"), "Tehran_Tower_RivalIndex", Buffered),
      D(DeleteSendFinishedLastCityEvent(), "FinishedLastCityEvent", Buffered),
      D(DeleteShutdownRivalIndex(), "ShutdownRivalIndex", Buffered),
      D(DeleteShutdownRivalIndex(), "ShutdownRealFriendId", Buffered),
      D(DeleteHeistRivalIndex(), "HeistRivalIndex", Buffered),
      D(DeleteHeistRivalIndex(), "HeistRealFriendId", Buffered),
      D(DeleteHeistBankIndex(), "HeistBankDataIndex", Buffered),
      D(DeleteMegaHeistMulti(), "MegaHeistMulti", Buffered),
      D(DeleteShutdownAndHeistForced(), "ShutdownAndHeistForced", Buffered),
      D(DeleteDailyRewardLastCollectedDay(), "DailyRewardLastCollectedDay", Buffered),
      D(DeleteDailyRewardLastCollectedTime(), "DailyRewardLastCollectedTime", Buffered),
      D(DeleteSeeDailyRewards(), "SeeDailyRewards", Buffered),
      D(DeleteRollMatchDice(3), "RollMatchNumber_3", Buffered),
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.accessor);
    // Seeds the store directly, so the check does not lean on the matching setter. The integer 1
    // serves even for keys that normally hold a date, because only the key's presence matters
    // here.
    prefs.SetInt(c.key, 1);
    // Saves the seed so that the pending count read later comes from the removal alone.
    prefs.Save();
    c.remove(*dm);
    EXPECT_FALSE(prefs.HasKey(c.key));
    // One comparison covers both modes. An AtOnce row needs a count of zero, giving true on both
    // sides; a Buffered row needs a count above zero, giving false on both sides.
    EXPECT_EQ(prefs.PendingCount() == 0, c.saves == AtOnce);
  }
}

}  // namespace
}  // namespace keystest
