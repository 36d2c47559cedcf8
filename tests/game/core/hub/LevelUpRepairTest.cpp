// The silent level-up grants, the one-time repair of old installs and the
// one-time A/B analytics events.

#include "game/core/Data/RentInfo.h"
#include "tests/game/core/hub/HubFixture.h"

namespace hubtest {
namespace {

using game::config::LevelUpRewardType;

// Starts the hub before each test and then empties the call log, so the exact log comparisons
// below see only the calls that the test itself causes.
class LevelUpTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    StartHub(true, false);
    log.Clear();
  }
};

// All cases run on one hub and one store without a reset between them. This works because each row
// uses a different key, so a new row must not reuse one.
TEST_F(LevelUpTest, EachGrantRaisesItsKey) {
  struct Case {
    LevelUpRewardType type;
    const char* key;
    int before;  // the value stored first (-1: the key's default)
    int expected;
  };
  // Amounts are added to the stored value or, when the key is absent, to its default: rent goes 2
  // + 7 = 9 and dice capacity 35 + 7 = 42. The two unlock rows expect 1, not 7, because an unlock
  // stores a flag and ignores the amount.
  const Case cases[] = {
      {LevelUpRewardType::UnlockAutoRoll, "AutoRollActive", -1, 1},
      {LevelUpRewardType::UnlockDailyReward, "DailyRewardActive", -1, 1},
      {LevelUpRewardType::RentTarget, "BoardRentCount", 2, 9},
      {LevelUpRewardType::MaxDice, "DiceMaxCapacity", -1, 35 + 7},
      {LevelUpRewardType::GoReward, "ExtraGoReward", 100, 107},
      {LevelUpRewardType::DiceRegen, "FreeDicePerHour", -1, 5 + 7},
      {LevelUpRewardType::MaxShield, "MaxShield", -1, 3 + 7},
      {LevelUpRewardType::ColorTileReward, "ExtraColorTileReward", -1, 7},
      {LevelUpRewardType::ChanceCardReward, "ExtraChanceCardReward", -1, 7},
      {LevelUpRewardType::ShutdownReward, "ExtraShutdownReward", -1, 7},
      {LevelUpRewardType::BlueTileRentReward, "ExtraBlueTileRentReward", -1, 7},
      {LevelUpRewardType::DailyMoneyReward, "ExtraDailyMoneyReward", -1, 7},
      {LevelUpRewardType::CityReachDiceReward, "ExtraCityReachDiceReward", -1, 7},
      {LevelUpRewardType::DoubleBonus, "ExtraDoubleRollMoneyReward", -1, 7},
      {LevelUpRewardType::UtilityReward, "ExtraUtilityMoneyReward", -1, 7},
      {LevelUpRewardType::CommunityChestReward, "ExtraCommunityChestMoneyReward", -1, 7},
  };
  for (const Case& c : cases) {
    if (c.before >= 0) prefs->SetInt(c.key, c.before);
    hub->GetLevelUpReward({c.type, 7});
    // The fallback of -1 makes a grant that stored nothing fail, since no row expects -1.
    EXPECT_EQ(prefs->GetInt(c.key, -1), c.expected) << c.key;
  }
  // The cached dice capacity agrees with the store.
  EXPECT_EQ(dm->GetDiceMaxCapacity(), 42);
}

TEST_F(LevelUpTest, TheHeistBonusIsAnExactAmountAndTheUnlocksReachTheirFeatures) {
  dm->SetExtraHeistReward(4000000000ULL);
  // The sum of 6,000,000,000 is above the unsigned 32-bit limit of 4,294,967,295, so a narrower
  // type or a float anywhere on the path would show here.
  hub->GetLevelUpReward({LevelUpRewardType::HeistReward, 2000000000});
  EXPECT_EQ(dm->GetExtraHeistReward(), 6000000000ULL);

  hub->GetLevelUpReward({LevelUpRewardType::UnlockAlbum, 1});
  hub->GetLevelUpReward({LevelUpRewardType::UnlockQuickWin, 1});
  hub->GetLevelUpReward({static_cast<LevelUpRewardType>(99), 5});  // does nothing
  // Comparing the whole log also proves that neither the heist grant nor the unknown type 99 made
  // a logged call.
  EXPECT_EQ(log.calls,
            (std::vector<std::string>{"AlbumController::SetActiveStateForOldUsers(1)",
                                      "QuickWinController::SetActiveStateForOldUsers(1)"}));
}

TEST_F(LevelUpTest, ResetPutsEveryBonusBackToItsDefault) {
  hub->GetLevelUpReward({LevelUpRewardType::MaxDice, 10});
  hub->GetLevelUpReward({LevelUpRewardType::HeistReward, 10});
  hub->GetLevelUpReward({LevelUpRewardType::UnlockAutoRoll, 1});
  hub->GetLevelUpReward({LevelUpRewardType::MaxShield, 2});
  // Two entries are put in first, so that finding the list empty after the reset means something.
  dm->BoardRentInfoJson = std::make_shared<std::vector<game::RentInfo>>(2);
  log.Clear();

  hub->ResetAllLevelUpRewards();
  // The reset removes the keys instead of writing defaults into them, so later reads fall back to
  // the default.
  for (const char* key : {"BoardRentCount", "DailyRewardActive", "DiceMaxCapacity",
                          "FreeDicePerHour", "ExtraGoReward", "ExtraHeistReward", "MaxShield",
                          "AutoRollActive", "ExtraCommunityChestMoneyReward"}) {
    EXPECT_FALSE(prefs->HasKey(key)) << key;
  }
  // The getters must follow the removed keys: capacity drops from 45 to 35 and shields from 5 to
  // 3.
  EXPECT_EQ(dm->GetDiceMaxCapacity(), 35);
  EXPECT_EQ(dm->GetMaxShield(), 3);
  // The list object has to survive the reset with its contents cleared; the assertion also guards
  // the dereference on the next line.
  ASSERT_TRUE(dm->BoardRentInfoJson);
  EXPECT_TRUE(dm->BoardRentInfoJson->empty());
  EXPECT_EQ(log.calls,
            (std::vector<std::string>{"AlbumController::SetActiveStateForOldUsers(0)",
                                      "QuickWinController::SetActiveStateForOldUsers(0)"}));
}

TEST_F(LevelUpTest, AnOldInstallGetsTheMainRewardsOfTheLevelsItReachedOnce) {
  // Levels at 0 (MaxShield +1), 10 (GoReward +500), 20 (UnlockAutoRoll).
  prefs->SetInt("InstallGameVersion", 30);
  // Exactly 10 tests the inclusive boundary: the level at 10 counts as reached, the one at 20 does
  // not.
  dm->SetMaxReachedXP(10);
  prefs->SetInt("MaxShield", 9);  // a capacity from before the repair
  hub->ResetLevelUpRewardsForOldUsers();
  // The default 3 plus 1. The stored 9 is discarded before the grants are replayed, otherwise the
  // result would be 10.
  EXPECT_EQ(dm->GetMaxShield(), 4);
  EXPECT_EQ(dm->GetExtraGoReward(), 500);
  EXPECT_FALSE(prefs->HasKey("AutoRollActive"));
  EXPECT_EQ(prefs->GetInt("ResetLevelUp2", 0), 1);

  // Raises the value to 5, so a repair that ran again would be visible as a drop back to 4.
  hub->GetLevelUpReward({LevelUpRewardType::MaxShield, 1});
  hub->ResetLevelUpRewardsForOldUsers();  // a second start does nothing
  EXPECT_EQ(dm->GetMaxShield(), 5);
}

// Version 31 is the first one past the 30 used above. The flag stays unset too, so its absence
// does not mean that a repair is pending.
TEST_F(LevelUpTest, NewerInstallsAreNotRepaired) {
  prefs->SetInt("InstallGameVersion", 31);
  prefs->SetInt("MaxShield", 9);
  hub->ResetLevelUpRewardsForOldUsers();
  EXPECT_EQ(dm->GetMaxShield(), 9);
  EXPECT_FALSE(prefs->HasKey("ResetLevelUp2"));
}

// The repair and its flag reach the disk together: a process stopped right
// after the repair either repeats it or finds it complete.
class LevelUpRepairOnDiskTest : public HubTest {
 protected:
  bool PersistentPrefs() const override { return true; }
};

TEST_F(LevelUpRepairOnDiskTest, TheFlagIsCommittedWithTheRepair) {
  prefs->SetInt("InstallGameVersion", 30);
  prefs->SetInt("MaxReachedXp", 10);
  prefs->SetInt("DiceMaxCapacity", 80);
  prefs->SetInt("ExtraShutdownReward", 300);
  // The old values must be on disk beforehand, or the checks for missing keys below would pass
  // without the repair deleting anything.
  ASSERT_TRUE(prefs->Save());

  // The hub is built but not started, so no other start-up step can save the store and hide a
  // repair that failed to commit.
  BuildHub(true, false);
  hub->ResetLevelUpRewardsForOldUsers();  // the start sequence's step, alone

  // What another process would read now, before any further save.
  platform::PlayerPrefs onDisk(dataDir() / "prefs.sqlite");
  EXPECT_EQ(onDisk.GetInt("ResetLevelUp2", 0), 1);
  EXPECT_FALSE(onDisk.HasKey("DiceMaxCapacity"));
  EXPECT_FALSE(onDisk.HasKey("ExtraShutdownReward"));
  EXPECT_EQ(onDisk.GetInt("MaxShield", 0), 4);
  EXPECT_EQ(onDisk.GetInt("ExtraGoReward", 0), 500);
}

// Uses the plain fixture because the test groups have to be stored before the hub starts, which is
// when the events are sent.
TEST_F(HubTest, EachAbEventIsSentOncePerInstall) {
  prefs->SetInt("TestEndlessOffer", 3);
  prefs->SetInt("TestBoardCity", 1);
  prefs->SetInt("TestAA", 2);
  prefs->SetInt("TestSpecialJump", 4);
  StartHub(true, false);
  // This test stores no city order group, yet its event is still expected, with 0 as the value.
  for (const char* name : {"ABTest/EndlessOffer/3", "ABTest/BoardCity/1", "ABTest/aatest1/2",
                           "ABTest/cityorder_1/0", "ABTest/spcljmp/4"}) {
    EXPECT_EQ(sdk->Body(name),
              (game::VevivedivMap{{"Name", name}, {"Body", game::VevivedivMap::object()}}))
        << name;
  }
  for (const char* flag :
       {"TestEndlessOfferSentToVevivediv", "TestBoardCitySentToVevivediv", "TestAAVevivediv",
        "TestCityOrderSentToVevivediv", "TestSpecialJumpSentToVevivediv"}) {
    EXPECT_EQ(prefs->GetInt(flag, 0), 1) << flag;
  }
  // A changed group would produce a new event name, so a count of 0 shows that the sent flag alone
  // blocks the second send.
  prefs->SetInt("TestEndlessOffer", 8);
  hub->SendGaAbVevivediv();
  EXPECT_EQ(sdk->Count("ABTest/EndlessOffer/8"), 0);
}

}  // namespace
}  // namespace hubtest
