// The city map: its entries, the scroll position, the rewards of a new city
// and a whole city built in the window, from the Build button to the board of
// the next city.

#include "engine/anim/ParticleEffect.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/board/Board/BoardManager.h"
#include "game/board/Board/BoardTile.h"
#include "game/city/Map/CityOnMapPanelScript.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/GamePlay/Management/SceneController.h"
#include "game/core/config/CitiesMapSO.h"
#include "game/rewards/RewardPanel/SpriteKey.h"
#include "game/ui/Hub/UiManager.h"
#include "tests/game/city/CityWorld.h"
#include "tests/support/RewardPanelDriver.h"

namespace citytest {
namespace {

using game::config::AlbumType;
using game::config::CitiesMapSO;
using game::config::StoreCashPackage;

class MapPanelTest : public CityWorld {
 protected:
  // This is the reward panel; the city map itself is map().
  game::RewardManager& panel() { return *testsupport::AsRewardPanel(ui().rewardManager()); }
};

// The position is (city - 1) / (placeholders + cities - 2), held between 0 and 1. City 20 of 12
// with 2 placeholders would give 19 / 12, so it stops at 1. A span of zero or less gives 0.
TEST(MapPanelScrollTest, TheScrollPositionStaysInTheListAndNeverDividesByZero) {
  struct Case {
    int city, placeholders, cities;
    float position;
  };
  const Case cases[] = {
      {0, 2, 12, 0.0f},   // the first city: (0 - 1) / 12 would be below the list
      {1, 2, 12, 0.0f},   //
      {7, 2, 12, 0.5f},   // (7 - 1) / 12
      {13, 2, 12, 1.0f},  // (13 - 1) / 12
      {20, 2, 12, 1.0f},  // past the top: the top
      {1, 0, 2, 0.0f},    // 0 + 2 - 2 = 0 entries to scroll: no division
      {1, 0, 1, 0.0f},    // a negative span
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(game::MapPanelScript::ScrollPositionFor(c.city, c.placeholders, c.cities),
                    c.position)
        << "city " << c.city << ", " << c.placeholders << " placeholders, " << c.cities
        << " cities";
}

TEST(MapPanelRewardsTest, ACitysCashAndDiceMergeAndItsLastAlbumPackIsTheOneGiven) {
  CitiesMapSO map;
  // Two cities only, so that index 5 further down lies past the end of the list.
  map.cityMapDatas.resize(2);
  map.cityMapDatas[1].unlockRewards = {
      game::config::CashReward{1000, StoreCashPackage::First, 0},
      game::config::AlbumReward{AlbumType::Basic},
      game::config::CashReward{500, StoreCashPackage::First, 0},
      game::config::DiceReward{7},
      game::config::AlbumReward{AlbumType::Pro},
  };
  const auto rewards = game::MapPanelScript::RewardsOfCity(map, 1, 3);
  EXPECT_EQ(rewards.money, 1500u);
  EXPECT_EQ(rewards.dice, 7 + 3) << "the city's dice and the level-up bonus";
  EXPECT_EQ(rewards.albumPack, AlbumType::Pro) << "the later pack replaces the earlier";
  // Both packs are listed for the analytics, in the order of the rewards, although only the later
  // one is given.
  EXPECT_EQ(rewards.albumDesignEvents,
            (std::vector<std::string>{"Album Pack:1 Star:Town Completion",
                                      "Album Pack:3 Star:Town Completion"}));
  // An index past the list yields empty rewards instead of reading beyond it.
  EXPECT_EQ(game::MapPanelScript::RewardsOfCity(map, 5, 0).money, 0u) << "no such city";
}

TEST_F(MapPanelTest, TwoCashRewardsShowAsOneMoneyItemAndNothingElse) {
  StartCity(0, [](platform::PlayerPrefs& p) { p.SetInt("CityLevel", 1); });
  // The test edits a copy, so the configured map keeps its own rewards for the rest of the game.
  CitiesMapSO custom = *data().citiesMapSO;
  custom.cityMapDatas[1].unlockRewards = {
      game::config::CashReward{1000, StoreCashPackage::First, 0},
      game::config::CashReward{500, StoreCashPackage::First, 0}};
  map().citiesMapData = &custom;
  // The unlock has to be marked owed first, since the checks below look for the hand-over to clear
  // that mark.
  data().SetCityUnlockPending(1);
  map().HandOverRewards(1);
  EXPECT_EQ(SavedPrefs()->KeysWithPrefix("PendingRewardSet.").size(), 1u) << "the set is saved";
  const auto pending = data().GetPendingRewards();
  // The sizes are asserted before the indexing below. One item also proves the merge: 1000 and 500
  // arrive as a single 1500.
  ASSERT_EQ(pending.Sets.size(), 1u);
  ASSERT_EQ(pending.Sets[0].Items.size(), 1u);
  EXPECT_EQ(pending.Sets[0].Reason, "CompleteTown");
  EXPECT_EQ(pending.Sets[0].Items[0].ItemType, "Money");
  EXPECT_EQ(pending.Sets[0].Items[0].CashAmount, 1500u);
  // The default passed here is -1, the same value that stands for nothing owed, so a removed key
  // passes too.
  EXPECT_EQ(SavedPrefs()->GetInt("CityUnlockPending", -1), -1)
      << "the owed unlock is cleared in the hand-over's save";
  EXPECT_EQ(SavedPrefs()->GetInt("CityUnlockCascadePending", -1), 1)
      << "which marks the new-city set-up owed";
  // The map panel holds a plain pointer to `custom`, a local, so it gets the configured map back
  // before the test's locals are destroyed.
  map().citiesMapData = data().citiesMapSO;
}

TEST_F(MapPanelTest, ANewCitySetUpCutShortAfterTheHandOverIsReplayedAtTheNextStartAndSaved) {
  StartCity(0, [](platform::PlayerPrefs& p) {
    // The state a stop after the hand-over leaves: the city has moved on and only the set-up mark
    // remains. CityUnlockPending is not set, which is why no rewards may appear.
    p.SetInt("CityLevel", 1);
    p.SetInt("CityUnlockCascadePending", 1);
    // The old city's heist draws, which the set-up clears.
    p.SetInt("MegaHeistMulti", 9999);
    // The two values do not matter; the checks below only ask whether the keys are gone.
    p.SetInt("HeistBankDataIndex", 2);
  });
  ASSERT_TRUE(RunUntil([&] { return map().EntriesReady(); }));
  RunFor(0.5);
  // Taken after the wait, so it holds what the replay itself saved; the test makes no save of its
  // own.
  const auto saved = SavedPrefs();
  EXPECT_EQ(saved->GetInt("CityUnlockCascadePending", -1), -1);
  EXPECT_FALSE(saved->HasKey("MegaHeistMulti")) << "the old city's draw is gone";
  EXPECT_FALSE(saved->HasKey("HeistBankDataIndex"));
  EXPECT_TRUE(data().GetPendingRewards().Sets.empty()) << "the rewards are not paid again";
  EXPECT_TRUE(LogContains("new-city set-up of city 1 was cut short"));
}

// `name` becomes the suffix of the test's name, so it may hold only letters, digits and
// underscores; `key` is the pref that carries the mark.
struct ForeignMark {
  const char* name;
  const char* key;
};

class MapPanelForeignMarkTest : public MapPanelTest,
                                public ::testing::WithParamInterface<ForeignMark> {};

TEST_P(MapPanelForeignMarkTest, AnUnlockMarkedOwedForAnotherCityIsDroppedWithALogLine) {
  const ForeignMark mark = GetParam();
  // In Tehran, a mark for Shiraz (city 2) must not pay Shiraz's rewards.
  StartCity(0, [&](platform::PlayerPrefs& p) { p.SetInt(mark.key, 2); });
  ASSERT_TRUE(RunUntil([&] { return map().EntriesReady(); }));
  RunFor(0.5);
  EXPECT_TRUE(data().GetPendingRewards().Sets.empty());
  EXPECT_EQ(data().GetTotalMoney(), 0u);
  // The mark is removed as well as ignored, or every later start would meet it again.
  EXPECT_EQ(SavedPrefs()->GetInt(mark.key, -1), -1);
  EXPECT_TRUE(LogContains("does not match the current city 0"));
}

INSTANTIATE_TEST_SUITE_P(Marks, MapPanelForeignMarkTest,
                         ::testing::Values(ForeignMark{"Rewards", "CityUnlockPending"},
                                           ForeignMark{"SetUp", "CityUnlockCascadePending"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapPanelTest, EntriesShowFinishedCitiesWithVisitsTheCurrentWithThePawnAndLockTheRest) {
  // City 2 is the current one: 0 and 1 are finished, and those from 3 on are locked.
  StartCity(0, [](platform::PlayerPrefs& p) { p.SetInt("CityLevel", 2); });
  ASSERT_TRUE(RunUntil([&] { return map().EntriesReady(); }));
  RunFor(1.2);
  auto& entries = map().cityOnMapList;
  // One entry for each city in the art data, in city order, which lets the loop use the index as
  // the city number.
  ASSERT_EQ(entries.size(), data().GetArtDataSO()->cityArtDatas.size());
  for (int i = 0; i < int(entries.size()); ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    game::CityOnMapPanelScript& e = *entries[std::size_t(i)];
    EXPECT_EQ(e.IsLocked(), i > 2);
    EXPECT_EQ(e.Pawn->activeSelf(), i == 2);
    EXPECT_EQ(e.VisitBtn->gameObject().activeSelf(), i < 2);
    // A city to come shows the padlock's picture (not a tinted block).
    EXPECT_EQ(e.lockIcon->gameObject().activeSelf(), i > 2);
    EXPECT_TRUE(e.lockIcon->sprite.get().has_value() && e.lockIcon->sprite->texture)
        << "the lock is a picture";
    // Only cities from this index on depend on downloaded icons, and this test supplies none.
    if (i >= game::MapPanelScript::kDefaultIconCities) {
      EXPECT_EQ(game::SpriteKeyOf(e.CitySpriteActive), map().emptyIcon)
          << "no downloaded icons: the placeholder";
    }
  }
  EXPECT_EQ(entries[0]->CityNameTxt->text(),
            "1 - " + data().GetArtDataSO()->cityArtDatas[0].cityPersianName);
  // Placeholders first, then the last city down to the first.
  auto& content = map().content->transform();
  // The list is in city order but the children run the other way. After futureCityCount
  // placeholders, the child at that index is the last city and the final child is city 0.
  EXPECT_EQ(&content.GetChild(map().futureCityCount)->gameObject(), &entries.back()->gameObject());
  EXPECT_EQ(&content.GetChild(content.childCount() - 1)->gameObject(), &entries[0]->gameObject());

  // With the build view open no finished city can be visited.
  ASSERT_TRUE(OpenBuild());
  // The visit buttons are worked out again on this call. Entry 0 had its button above, so the open
  // build view is what hides it.
  map().SetCityMapInteractions();
  EXPECT_FALSE(entries[0]->VisitBtn->gameObject().activeSelf());
}

TEST_F(MapPanelTest, AWholeCityBuiltInTheWindowLeadsToTheNextCityWithItsRewardsAndPrices) {
  const uint64_t start = 1'000'000;
  StartCity(start, [](platform::PlayerPrefs& p) { p.SetInt("TotalDice", 10); });
  // The money, dice and XP checks below are exact, so nothing but the city itself may pay during
  // the test.
  xp.topLevel = true;  // no level-up comes between the builds here
  const auto city = City(0);
  uint64_t costs = 0;
  int levels = 0;
  // Cost and number of levels come from the configured city, so the sums follow a change of its
  // prices.
  for (const auto& building : city.buildings)
    for (int32_t cost : building.upgradeCost) {
      costs += uint64_t(cost);
      ++levels;
    }
  ASSERT_EQ(board().tiles[4]->PriceText(), "500,1 تومان") << "Tehran's tax";

  Script("0.2 tap BtnBuild\n");
  ASSERT_TRUE(RunUntil([&] { return manager() && manager()->backToBoardButton->interactable(); }));
  // Every card until it is done, as a player taps.
  for (int round = 0; round < levels + 5 && !manager()->fullUpgradedCity->IsShown(); ++round) {
    for (int i = 0; i < int(city.buildings.size()); ++i) {
      // A card whose button is off is passed over now and looked at again in the next round.
      if (!card(i).upgradeButton->interactable()) continue;
      Script("0 tap " + card(i).gameObject().name() + "\n");
      RunFor(0.3);
    }
    RunFor(2.5);
  }
  ASSERT_TRUE(RunUntil([&] { return manager()->fullUpgradedCity->IsShown(); }, 10));
  // The city has already moved on when the finished-city panel shows, before the Go button is
  // tapped.
  EXPECT_EQ(data().GetCityLevel(), 1);
  // No reward has been paid yet, so the money gone equals the summed costs. XP likewise rises by
  // one for each level built.
  EXPECT_EQ(start - data().GetTotalMoney(), costs);
  EXPECT_EQ(data().GetXP(), levels);
  EXPECT_EQ(manager()->totalUpgradeCount->text(), "25/25");

  Script("0 tap goBtn\n");
  ASSERT_TRUE(RunUntil([&] { return map().IsShown(); }, 10)) << "the map shows the walk";
  EXPECT_FALSE(map().CloseBtnPanel->activeSelf()) << "the walk cannot be closed";
  // The list scrolls to the city unlocked now, and its sparkles play over it.
  ASSERT_TRUE(
      RunUntil([&] { return map().particlesUnlockNewCity->gameObject().activeSelf(); }, 10));
  RunFor(0.2);
  game::CityOnMapPanelScript& isfahan = *map().cityOnMapList[1];
  // World rectangles put the entry and the map's view in the same coordinates, whatever the scroll
  // offset.
  const engine::Rect view =
      map().scrollRect->GetComponent<engine::ui::RectTransform>()->WorldRect();
  const engine::Rect entry = isfahan.GetComponent<engine::ui::RectTransform>()->WorldRect();
  // Top is the smaller value here, so y grows downwards. One unit of slack at each edge absorbs
  // rounding.
  EXPECT_GE(entry.Top(), view.Top() - 1) << "Isfahan's entry is inside the map's view";
  EXPECT_LE(entry.Bottom(), view.Bottom() + 1) << "Isfahan's entry is inside the map's view";
  // The sparkles become a child of the entry, so they move along with it when the list scrolls.
  EXPECT_EQ(map().particlesUnlockNewCity->transform().parent(), &isfahan.transform());
  ASSERT_TRUE(RunUntil(
      [&] { return testsupport::PanelShown(panel()) && testsupport::CollectInteractable(panel()); },
      30))
      << "the new city's rewards";
  // When the rewards can be collected, the board is already active, the building scene's manager
  // is gone and the unlock is no longer owed.
  EXPECT_EQ(scenes().ActiveScene(), game::SceneType::Board);
  EXPECT_EQ(manager(), nullptr);
  EXPECT_EQ(data().GetCityUnlockPending(), -1);
  Script("0 tap collectBtn\n");
  RunFor(1);
  // The album pack opens after the cash and dice; each step waits for a tap.
  ASSERT_TRUE(RunUntil(
      [&] {
        // The condition also does the tapping. It taps only when collect is ready and no claim is
        // playing, so one step is not collected twice.
        if (testsupport::PanelShown(panel()) && testsupport::CollectInteractable(panel()) &&
            !testsupport::ClaimPlaying(panel()))
          testsupport::TapCollect(panel());
        // True only once no reward is left, so the wait spans every step, however many there are.
        return !testsupport::RewardsShowing(panel());
      },
      60));
  // The start money less all building costs plus the city's 85,000, which also shows that the cash
  // was paid just once.
  EXPECT_EQ(data().GetTotalMoney(), start - costs + 85'000) << "Isfahan's cash";
  EXPECT_EQ(data().GetTotalDice(), 10 + 25) << "Isfahan's dice";
  // The same tile as before the move, now priced for the new city without a restart.
  EXPECT_EQ(board().tiles[4]->PriceText(), "600,2 تومان") << "Isfahan's tax";
  EXPECT_EQ(sdk_->Count("City/Isfahan/Start"), 1);
  EXPECT_EQ(outside.Count("Album Pack:1 Star:Town Completion"), 1);
  EXPECT_TRUE(RunUntil([&] { return hub()->canRollAgain; }, 20)) << "the board is the player's";
  // Read from the saved prefs: with the mark gone, the next start has no set-up to replay.
  EXPECT_EQ(SavedPrefs()->GetInt("CityUnlockCascadePending", -1), -1) << "the set-up is saved";
}

}  // namespace
}  // namespace citytest
