// Board and city keys: built key names, the list-valued keys, the per-city
// building caches, the raid rivals and the heist draws.

#include <set>

#include "game/core/GamePlay/Management/DataManagerKeysStore.h"
#include "tests/game/core/keys/KeysFixture.h"

namespace keystest {
namespace {

using game::prefkeys::PickByRunningShare;

// Checks how board, city, raid and heist values are turned into stored keys, by going through the
// data manager on one side and the raw store on the other. Some getters keep what they parsed in a
// cache and others store their first random draw, so the order of write, delete, cache clearing
// and read decides what a test sees. Random choices are tested by repeating delete and read many
// times, while the weighted pick beneath the heist draws is also tested directly with fixed
// numbers.
TEST_F(KeysTest, ColourTileKeysNameTheColour) {
  const std::pair<Color, const char*> cases[] = {
      {Color::Brown, "LevelBrown4"}, {Color::LightBlue, "LevelLightBlue4"},
      {Color::Pink, "LevelPink4"},   {Color::Orange, "LevelOrange4"},
      {Color::Red, "LevelRed4"},     {Color::Yellow, "LevelYellow4"},
      {Color::Green, "LevelGreen4"}, {Color::DarkBlue, "LevelDarkBlue4"},
  };
  for (const auto& [color, key] : cases) {
    SCOPED_TRACE(key);
    dm->SetColorTileLevel(color, 4, 2);
    // Reading the raw key catches a misspelt name that the setter and getter might share. The
    // fallback -1 differs from the level 2 that was written.
    EXPECT_EQ(prefs.GetInt(key, -1), 2);
    EXPECT_EQ(dm->GetColorTileLevel(color, 4), 2);
  }
}

TEST_F(KeysTest, ShieldedTilesAreAListJoinedByUnderscores) {
  dm->SetShieldedTilesIndex({3, 17, 28});
  EXPECT_EQ(prefs.GetString("ShieldedTilesIndex", ""), "3_17_28");
  std::vector<int> tiles = dm->GetShieldedTilesIndex();
  EXPECT_EQ(tiles, (std::vector<int>{3, 17, 28}));
  // Callers get a copy: changing it changes nothing kept.
  tiles.push_back(5);
  EXPECT_EQ(dm->GetShieldedTilesIndex(), (std::vector<int>{3, 17, 28}));

  // Setting an empty list removes the key instead of storing an empty text.
  dm->SetShieldedTilesIndex({});
  EXPECT_FALSE(prefs.HasKey("ShieldedTilesIndex"));
  EXPECT_TRUE(dm->GetShieldedTilesIndex().empty());
}

TEST_F(KeysTest, StoredTileListIsParsedOnceAndCached) {
  // Written straight to the store before the first read, so the getter has to parse it. A minus
  // sign belongs to its number: the parts are 19, -2 and 7.
  prefs.SetString("ShieldedTilesIndex", "19_-2_7");
  EXPECT_EQ(dm->GetShieldedTilesIndex(), (std::vector<int>{19, -2, 7}));
  // This write goes unseen because the first read filled the cache. Code that changes the key
  // directly has to clear the value caches.
  prefs.SetString("ShieldedTilesIndex", "1");
  EXPECT_EQ(dm->GetShieldedTilesIndex(), (std::vector<int>{19, -2, 7}));
}

TEST_F(KeysTest, TileListThatDoesNotParseReadsEmpty) {
  // The texts cover an empty part, a part that is no number, a lone separator and a number above
  // the int limit of 2147483647. One bad part rejects the whole list: "3_x" does not give 3.
  for (const char* text : {"3__4", "3_x", "_", "99999999999"}) {
    SCOPED_TRACE(text);
    prefs.SetString("ShieldedTilesIndex", text);
    // Without the clear, a result cached in an earlier round could answer and the new text would
    // not be parsed.
    dm->ClearValueCaches();
    EXPECT_TRUE(dm->GetShieldedTilesIndex().empty());
  }
  EXPECT_TRUE(LogContains("holds no tile list"));
}

TEST_F(KeysTest, BuildingCacheHoldsOneCity) {
  // This read caches level 0 for the tower. The raw 3 written next therefore stays hidden until
  // the read for Shiraz replaces the cached city.
  EXPECT_EQ(dm->GetBuildingLevel("Tehran", "Tower"), 0);
  prefs.SetInt("Tehran_Tower_Level", 3);
  EXPECT_EQ(dm->GetBuildingLevel("Tehran", "Tower"), 0);  // cached
  EXPECT_EQ(dm->GetBuildingLevel("Shiraz", "Gate"), 0);   // another city empties it
  EXPECT_EQ(dm->GetBuildingLevel("Tehran", "Tower"), 3);

  // A level set for another city never shows up as this city's.
  dm->SetBuildingLevel("Shiraz", "Tower", 5);
  // Both cities have a building called Tower, so a cache that looked at the building name alone
  // would return 5 here.
  EXPECT_EQ(dm->GetBuildingLevel("Tehran", "Tower"), 3);
  EXPECT_EQ(dm->GetBuildingLevel("Shiraz", "Tower"), 5);
}

TEST_F(KeysTest, DamageFlagsAreCachedPerCityAndDeleted) {
  dm->SetBuildingDamaged("Tehran", "Tower");
  EXPECT_EQ(dm->GetBuildingDamaged("Tehran", "Tower"), 1);
  EXPECT_EQ(prefs.GetInt("Tehran_Tower_Damaged", 0), 1);
  // The delete has to reach both the cached flag and the stored key; the two checks below cover
  // one each.
  dm->DeleteBuildingDamaged("Tehran", "Tower");
  EXPECT_EQ(dm->GetBuildingDamaged("Tehran", "Tower"), 0);
  EXPECT_FALSE(prefs.HasKey("Tehran_Tower_Damaged"));

  dm->SetDamagedBuildingRivalIndex("Tehran", "Tower", 2);
  EXPECT_EQ(dm->GetDamagedBuildingRivalIndex("Tehran", "Tower"), 2);
  dm->DeleteDamagedBuildingRivalIndex("Tehran", "Tower");
  // -1 stands for no rival, since 0 is a valid index.
  EXPECT_EQ(dm->GetDamagedBuildingRivalIndex("Tehran", "Tower"), -1);
}

// ---- Raid rivals -----------------------------------------------------------

TEST_F(KeysTest, WithoutFriendsTheRaidRivalIsATableRivalKeptUntilDeleted) {
  std::set<std::string> seen;
  // With even draws, the chance that 30 rounds miss one of the three rivals is about 3 × (2/3)^30,
  // or 0.00002.
  for (int i = 0; i < 30; ++i) {
    // The index has to be deleted first, or the stored rival would simply be returned again.
    dm->DeleteShutdownRivalIndex();
    const auto rival = dm->GetShutdownRivalInfo();
    // The fallback -9 is outside the valid range, so a key that was not written fails the next
    // check.
    const int index = prefs.GetInt("ShutdownRivalIndex", -9);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 3);
    EXPECT_EQ(rival.name, "rival" + std::to_string(index));
    EXPECT_EQ(rival.picture, "rivalSprite" + std::to_string(index));
    // Reopening the raid shows the same rival.
    EXPECT_EQ(dm->GetShutdownRivalInfo().name, rival.name);
    seen.insert(rival.name);
  }
  EXPECT_EQ(seen.size(), 3u);
  // With an empty friends list the friend service is not asked at all.
  EXPECT_EQ(services.randomFriendCalls, 0);
}

// Share of fresh draws that pick a friend: the raid's friend chance.
double FriendShare(game::DataManager& dm, bool heist) {
  int friendPicks = 0;
  const int draws = 2000;
  for (int i = 0; i < draws; ++i) {
    if (heist) {
      dm.DeleteHeistRivalIndex();
      // Table rivals are named rival0 to rival2, so the name Ali can come only from the real
      // friend.
      friendPicks += dm.GetHeistRivalInfo().name == "Ali" ? 1 : 0;
    } else {
      dm.DeleteShutdownRivalIndex();
      friendPicks += dm.GetShutdownRivalInfo().name == "Ali" ? 1 : 0;
    }
  }
  // The cast keeps the fraction; whole-number division would turn 800 of 2000 into 0 instead of
  // 0.4.
  return double(friendPicks) / draws;
}

TEST_F(KeysTest, RaidRivalIsAFriendWithTheRaidsChance) {
  // A real friend is given as index -1 with a user id, a bot friend as a rival index with an empty
  // id.
  services.friends = {{-1, "user-7"}};
  services.realFriends = {{"user-7", {"Ali", "ali.png"}}};
  // For 2000 draws at 0.4 the standard deviation is about 0.011, so the tolerance of 0.04 leaves
  // more than three and a half of them on each side.
  EXPECT_NEAR(FriendShare(*dm, /*heist=*/false), 0.4, 0.04);
  EXPECT_NEAR(FriendShare(*dm, /*heist=*/true), 0.6, 0.04);
}

TEST_F(KeysTest, RealFriendRivalIsStoredAndShownByName) {
  services.friends = {{-1, "user-7"}};
  services.realFriends = {{"user-7", {"Ali", "ali.png"}}};
  game::DataManager::RaidRivalInfo rival;
  // The friend branch needs a draw at or below 0.6; a few tries reach it.
  for (int i = 0; i < 50 && rival.name != "Ali"; ++i) {
    dm->DeleteHeistRivalIndex();
    rival = dm->GetHeistRivalInfo();
  }
  ASSERT_EQ(rival.name, "Ali");
  EXPECT_EQ(rival.picture, "ali.png");
  // The index -1 marks a real friend, and the id in the second key says which one. The fallback 0
  // keeps a missing key from passing.
  EXPECT_EQ(prefs.GetInt("HeistRivalIndex", 0), -1);
  EXPECT_EQ(prefs.GetString("HeistRealFriendId", ""), "user-7");

  // A friend who is gone falls back to rival 0; the choice stays stored.
  services.realFriends.clear();
  // The name is looked up from the stored id at each read, so clearing the service changes the
  // answer without a new draw.
  EXPECT_EQ(dm->GetHeistRivalInfo().name, "rival0");
  EXPECT_EQ(prefs.GetInt("HeistRivalIndex", 0), -1);
  // Both keys have to go together, so that no friend id is left over beside a later table rival.
  dm->DeleteHeistRivalIndex();
  EXPECT_FALSE(prefs.HasKey("HeistRivalIndex"));
  EXPECT_FALSE(prefs.HasKey("HeistRealFriendId"));
}

TEST_F(KeysTest, BotFriendStandsForTheRivalOfItsIndex) {
  services.friends = {{2, ""}};
  std::string name;
  // Stops in the first round that asks the friend service, so the name checked below comes from
  // that round. At a chance of 0.4, 50 misses in a row are practically impossible.
  for (int i = 0; i < 50 && services.randomFriendCalls == 0; ++i) {
    dm->DeleteShutdownRivalIndex();
    name = dm->GetShutdownRivalInfo().name;
  }
  ASSERT_EQ(services.randomFriendCalls, 1);
  EXPECT_EQ(name, "rival2");
  EXPECT_EQ(prefs.GetInt("ShutdownRivalIndex", -9), 2);
  // A bot friend is fully described by its index, so no friend id is stored.
  EXPECT_FALSE(prefs.HasKey("ShutdownRealFriendId"));
}

TEST_F(KeysTest, StoredRivalIndexOutsideTheTableFallsBackToRivalZero) {
  // 3 is the first index past the three rivals, 47 is far past them, and -5 is negative without
  // being the -1 of a real friend.
  for (int stored : {3, 47, -5}) {
    SCOPED_TRACE(stored);
    prefs.SetInt("ShutdownRivalIndex", stored);
    prefs.SetInt("HeistRivalIndex", stored);
    EXPECT_EQ(dm->GetShutdownRivalInfo().name, "rival0");
    EXPECT_EQ(dm->GetHeistRivalInfo().picture, "rivalSprite0");
  }
  EXPECT_TRUE(LogContains("Rival index 47 is outside the rivals table (3 rivals)"));
  // A bound inside the table is read as it stands.
  prefs.SetInt("HeistRivalIndex", 2);
  EXPECT_EQ(dm->GetHeistRivalInfo().name, "rival2");
}

// ---- Heist bank and mega-heist draws --------------------------------------

TEST(RunningShareTest, StrictWalkAsTheBankDraw) {
  // The strict walk picks the first entry whose running share of the total is greater than r. For
  // weights 1, 1, 2 the shares are 0.25, 0.5 and 1, so r = 0.75 gives index 2. At r = 1 no share
  // is greater, and with no weights or a zero total there is nothing to pick, so the result is
  // empty.
  const struct {
    std::vector<float> weights;
    float r;
    std::optional<std::size_t> expected;
  } cases[] = {
      {{0, 100}, 0.0f, 1},   {{0, 100}, 0.5f, 1},      {{0, 100}, 1.0f, std::nullopt},
      {{50, 50}, 0.0f, 0},   {{50, 50}, 0.5f, 1},      {{50, 50}, 0.4999f, 0},
      {{1, 1, 2}, 0.75f, 2}, {{}, 0.3f, std::nullopt}, {{0, 0}, 0.3f, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r);
    EXPECT_EQ(PickByRunningShare(c.weights, c.r, /*inclusive=*/false), c.expected);
  }
}

TEST(RunningShareTest, InclusiveWalkAsTheMegaMultiplierDraw) {
  // The inclusive walk also accepts a share equal to r. With weights 50, 50, r = 0.5 gives index 0
  // where the strict walk gives 1, and r = 1 still finds the last entry. At exactly r = 0 even a
  // leading entry of weight 0 is picked.
  const struct {
    std::vector<float> weights;
    float r;
    std::optional<std::size_t> expected;
  } cases[] = {
      {{0, 100}, 0.0f, 0}, {{0, 100}, 0.01f, 1}, {{0, 100}, 1.0f, 1},
      {{50, 50}, 0.5f, 0}, {{50, 50}, 0.51f, 1}, {{}, 0.0f, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r);
    EXPECT_EQ(PickByRunningShare(c.weights, c.r, /*inclusive=*/true), c.expected);
  }
}

TEST_F(KeysTest, HeistBankIsDrawnOnceAndAgainAfterItsDelete) {
  // City 0: the first bank has no chance.
  for (int i = 0; i < 20; ++i) {
    dm->DeleteHeistBankIndex();
    // The strict walk passes over a first entry of weight 0 even at r = 0, so each fresh draw must
    // give bank 1.
    EXPECT_EQ(dm->GetHeistBankIndex(), 1);
    EXPECT_EQ(prefs.GetInt("HeistBankDataIndex", -1), 1);
  }
  // City 1: two even banks; a stored draw stays until deleted.
  dm->SetCityLevel(1);
  // With two even banks, 40 draws that all give the same one have a chance of 2 × 0.5^40, so the
  // set is expected to hold both.
  std::set<int> seen;
  for (int i = 0; i < 40; ++i) {
    dm->DeleteHeistBankIndex();
    const int bank = dm->GetHeistBankIndex();
    // A second read without a delete has to return the stored draw, not roll again.
    EXPECT_EQ(dm->GetHeistBankIndex(), bank);
    seen.insert(bank);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1}));
}

TEST_F(KeysTest, MegaHeistMultiplierIsDrawnOnceAndAgainAfterItsDelete) {
  for (int i = 0; i < 20; ++i) {
    dm->DeleteMegaHeistMulti();
    EXPECT_EQ(dm->GetMegaHeistMulti(), 5);
  }
  EXPECT_EQ(prefs.GetInt("MegaHeistMulti", 0), 5);
  dm->SetCityLevel(1);
  std::set<int> seen;
  for (int i = 0; i < 40; ++i) {
    // The first delete also removes the 5 left over from city 0, which would otherwise still be
    // stored after the level change.
    dm->DeleteMegaHeistMulti();
    seen.insert(dm->GetMegaHeistMulti());
  }
  // The getter returns the multipliers themselves, not their positions in the table.
  EXPECT_EQ(seen, (std::set<int>{3, 4}));
}

TEST_F(KeysTest, CityWithoutHeistTablesGivesTheFallbacks) {
  dm->SetCityLevel(7);
  // Without tables the bank falls back to index 0 and the multiplier to 1, which leaves an amount
  // multiplied by it unchanged.
  EXPECT_EQ(dm->GetHeistBankIndex(), 0);
  EXPECT_EQ(dm->GetMegaHeistMulti(), 1);
  EXPECT_TRUE(LogContains("No heist banks configured for city 7"));
  EXPECT_TRUE(LogContains("No mega-heist multipliers configured for city 7"));
}

TEST_F(KeysTest, MegaHeistActivationsAreCounted) {
  dm->IncrementMegaHeistActivationCount();
  dm->IncrementMegaHeistActivationCount();
  // The count starts from 0 when the key is absent, and two increments store 2.
  EXPECT_EQ(prefs.GetInt("MegaHeistActivationCount", 0), 2);
}

}  // namespace
}  // namespace keystest
