// Operations of the configuration types: the asset copy, the look-ups and the
// two authoring commands.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "game/core/config/ConfigAssets.h"
#include "game/core/config/ScriptableObject.h"
#include "tests/game/config/ShippedConfig.h"

namespace {

using namespace game::config;

// Tries the in-memory operations of the configuration types on objects built by hand; the last
// test instead loads a shipped file. The fixture puts a log sink in place before each test and
// takes it out afterwards, so a test can check a returned value together with the message logged
// for it. Googletest builds a new fixture object per test, which gives each one an empty ring.
class ConfigTypes : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::AddSink(ring_); }
  void TearDown() override { engine::Log::RemoveSink(ring_); }
  std::shared_ptr<engine::RingSink> ring_ = std::make_shared<engine::RingSink>();
};

TEST_F(ConfigTypes, CloneCopiesOrFallsBackToADefault) {
  ShopDataSO shop;
  shop.name = "shopDataSO";
  shop.cityShopDatas.resize(2);
  shop.cityShopDatas[1].shopMoneyItems.push_back({5000, 19000});
  ShopDataSO copy = ScriptableObjectExtension::Clone(&shop);
  EXPECT_EQ(copy.name, "shopDataSO");
  copy.cityShopDatas[1].shopMoneyItems[0].count = 1;
  EXPECT_EQ(shop.cityShopDatas[1].shopMoneyItems[0].count, 5000u) << "the copy is deep";
  EXPECT_FALSE(ring_->Contains("ShopDataSO"));

  // The type is spelled out because nullptr gives the compiler nothing to deduce it from.
  ShopDataSO fallback = ScriptableObjectExtension::Clone<ShopDataSO>(nullptr);
  EXPECT_TRUE(fallback.cityShopDatas.empty());
  const auto errors = ring_->Records();
  // The single record also proves that the successful copy above logged nothing. It is an ASSERT
  // because errors[0] must exist for the checks that follow.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].level, engine::LogLevel::Error);
  EXPECT_NE(errors[0].message.find("ShopDataSO"), std::string::npos);
}

TEST_F(ConfigTypes, LookUps) {
  CitiesMapSO map;
  map.cityMapDatas = {{"Tehran", {}}, {"Isfahan", {}}};
  EXPECT_EQ(map.CityIndex("Isfahan"), 1);
  EXPECT_EQ(map.CityIndex("Paris"), -1);

  AvatarDataSO avatars;
  EXPECT_EQ(avatars.GetAvatarSprite(0), "") << "no avatars, no picture";
  avatars.Avatars = {{"a0"}, {"a1"}};
  EXPECT_EQ(avatars.GetAvatarSprite(1), "a1");
  // With two avatars the valid indexes are 0 and 1. Both 2 and -1 fall back to the first picture,
  // so an index out of range is not an error.
  EXPECT_EQ(avatars.GetAvatarSprite(2), "a0");
  EXPECT_EQ(avatars.GetAvatarSprite(-1), "a0");

  PowerupDataSO powerups;
  // One power-up is listed twice to show that the first match wins.
  powerups.powerupVisuals = {{PowerUpType::CashGrab, "grab"}, {PowerUpType::CashGrab, "later"}};
  EXPECT_EQ(powerups.GetSprite(PowerUpType::CashGrab), "grab");
  EXPECT_EQ(powerups.GetSprite(PowerUpType::None), "");

  ShopDataSO shop;
  shop.shopThemes.resize(2);
  shop.shopThemes[0].season = SeasonType::Nowruz;
  shop.shopThemes[1].season = SeasonType::Summer;
  shop.activeSeason = SeasonType::Summer;
  // Compares addresses: the result points into shopThemes and is not a copy, so resizing that
  // vector would leave it dangling.
  EXPECT_EQ(shop.GetActiveSeasonTheme(), &shop.shopThemes[1]);
  shop.activeSeason = SeasonType::Winter;
  // No theme has this season, so callers must be ready for null.
  EXPECT_EQ(shop.GetActiveSeasonTheme(), nullptr);
  EXPECT_TRUE(ring_->Contains("No Theme found for season Winter"));
}

TEST_F(ConfigTypes, PremiumPrizesFromAuthoringText) {
  TournamentPremiumDataSO premium;
  // The first line carries percent, package, dice and album: 150 becomes 1.5, then Second, 25 and
  // Pro. The last line is readable too, with "x" in place of "%", no words and uneven spaces.
  premium.text = " 150% pack 2 + 25 dice + 3 album \n_\nnot a prize line\n40x  1 +  8 + 1";
  premium.FillData();
  // Ranks count lines from 1, and a line without prizes still takes its rank, so the fourth line
  // stays rank "4".
  ASSERT_EQ(premium.rankRewards.size(), 4u);
  EXPECT_EQ(premium.rankRewards[0].rank, "1");
  EXPECT_EQ(premium.rankRewards[3].rank, "4");
  const auto& first = premium.rankRewards[0].rewards;
  ASSERT_EQ(first.size(), 3u);
  const auto* cash = first[0].As<CashReward>();
  ASSERT_NE(cash, nullptr);
  EXPECT_EQ(cash->cashAmount, 0u);
  EXPECT_EQ(cash->cashRelatedStore, StoreCashPackage::Second);
  EXPECT_FLOAT_EQ(cash->cashPercentage, 1.5f);
  EXPECT_EQ(first[1].As<DiceReward>()->diceAmount, 25);
  EXPECT_EQ(first[2].As<AlbumReward>()->albumType, AlbumType::Pro);
  EXPECT_TRUE(premium.rankRewards[1].rewards.empty()) << "\"_\" is a rank without prizes";
  EXPECT_TRUE(premium.rankRewards[2].rewards.empty()) << "an unreadable line gets no prizes";
  EXPECT_TRUE(ring_->Contains("cannot read line 3"));
  EXPECT_EQ(premium.rankRewards[3].rewards.size(), 3u);
  EXPECT_TRUE(ring_->Contains("cashMulti: 1.5, cashPacakge: 2, diceAmount: 25, albumIndex: 3"));
}

TEST_F(ConfigTypes, AddNewMixOfferAppendsThePreset) {
  MixOfferDataSO mix;
  mix.AddNewMixOffer();
  ASSERT_EQ(mix.MixOfferData.size(), 1u);
  const auto& offer = mix.MixOfferData[0];
  EXPECT_EQ(offer.Price, 19900);
  EXPECT_FLOAT_EQ(offer.time, 24);
  EXPECT_EQ(offer.purchaseLimit, 3);
  EXPECT_EQ(offer.discount, 70);
  ASSERT_EQ(offer.rewards.size(), 3u);
  EXPECT_EQ(offer.rewards[0].As<DiceReward>()->diceAmount, 180);
  EXPECT_EQ(offer.rewards[1].As<AlbumReward>()->albumType, AlbumType::Pro);
  EXPECT_EQ(offer.rewards[2].As<AlbumReward>()->albumType, AlbumType::Golden);
}

TEST_F(ConfigTypes, ArtRuntimeSlotsStartEmptyAndAreNotRead) {
  // The folder comes from ShippedConfigDir, so GAME_ASSET_DIR can change which file is read here.
  const auto art = LoadConfigAsset<ArtDataSO>(configtest::ShippedConfigDir() / "artDataSO.json");
  ASSERT_TRUE(art.ok()) << art.error().ToString();
  for (const auto& city : art.value().cityArtDatas) {
    EXPECT_FALSE(city.cityPrefab.has_value());
    EXPECT_FALSE(city.cityBoardEnvironment.has_value());
  }
  EXPECT_EQ(art.value().name, "artDataSO");
}

}  // namespace
