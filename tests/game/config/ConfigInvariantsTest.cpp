// What a designer expects of the shipped values: costs and rewards that rise
// from city to city, positive weights, chances that add up, tables that cover
// what the game indexes, and tutorials that fit their scripts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>

#include "game/core/config/ConfigAssets.h"
#include "tests/game/config/ShippedConfig.h"

namespace {

using namespace game::config;

// The reference leads straight into the shared assets, so the tests can keep references and
// pointers to single rows without copying a table.
const ConfigAssets& A() {
  return configtest::ShippedAssets();
}
// The map table sets the number of cities. Loops use this count to index the other per-city
// tables, which relies on each of those having a row for every city on the map.
std::size_t Cities() {
  return A().citiesMapSO.cityMapDatas.size();
}

// A per-city value must not fall from one city to the next.
template <typename F>
void ExpectRisingByCity(const char* what, F valueOfCity) {
  // Starts at 1 because each city is compared with the one before it. Equal values pass: 100, 100,
  // 150 is fine, while 100, 90 fails and names city 1. The cast to double lets integer and float
  // fields go through the same comparison.
  for (std::size_t c = 1; c < Cities(); ++c)
    EXPECT_GE(double(valueOfCity(c)), double(valueOfCity(c - 1))) << what << ", city " << c;
}

bool AddsUpToOne(double sum) {
  return std::fabs(sum - 1.0) < 1e-4;
}

// As<T>() gives null for a reward of another kind, so the non-null results are the count. An empty
// list counts 0.
template <typename T>
int CountKind(const RewardList& rewards) {
  return int(std::count_if(rewards.begin(), rewards.end(),
                           [](const Reward& r) { return r.As<T>() != nullptr; }));
}

// A reward without an item kind fails even when the allowed set is wide. An empty list passes,
// because all_of is true for nothing, so callers that need at least one reward check that
// separately.
bool OnlyKinds(const RewardList& rewards, std::set<RewardItems> allowed) {
  return std::all_of(rewards.begin(), rewards.end(), [&](const Reward& r) {
    return r.Item().has_value() && allowed.count(*r.Item()) > 0;
  });
}

// A cash reward that pays nothing is dropped by the reward panel.
void ExpectPayingRewards(const char* where, const RewardList& rewards) {
  for (const auto& reward : rewards) {
    // A failed ASSERT returns from this helper only: the remaining rewards of the list go
    // unchecked, but the calling test carries on. An empty list passes without a check.
    ASSERT_FALSE(reward.empty()) << where;
    if (const auto* cash = reward.As<CashReward>()) {
      // Cash may be given as a fixed amount or as a percentage, and one of the two above zero is
      // enough: amount 0 with percentage 0.5 passes.
      EXPECT_TRUE(cash->cashAmount > 0 || cash->cashPercentage > 0) << where;
    }
    if (const auto* dice = reward.As<DiceReward>()) {
      EXPECT_GT(dice->diceAmount, 0) << where;
    }
    // A power-up needs both a real type and a running time. Kinds not named in this helper, such
    // as albums and pawns, only have to be non-empty.
    if (const auto* power = reward.As<PowerUpReward>()) {
      EXPECT_NE(power->type, PowerUpType::None) << where;
      EXPECT_GT(power->durationMin, 0) << where;
    }
  }
}

// Walks each city's landmarks level by level, adding the upgrade costs into one total per city,
// then compares the totals of neighbouring cities.
TEST(DesignerRules, LandmarkCostsRiseByLevelAndCity) {
  const auto& cities = A().buildingsDataSO.citiesBuildingData;
  std::vector<double> cityTotals;
  for (const auto& city : cities) {
    ASSERT_GE(city.buildings.size(), 5u) << "the intro tutorial uses building cards 0 to 4";
    double total = 0;
    for (const auto& b : city.buildings) {
      EXPECT_FALSE(b.buildingName.empty());
      // The first landmark of the first city is the yardstick for all the others, so adding a
      // level there means adding one to every landmark in every city.
      EXPECT_EQ(b.upgradeCost.size(),
                A().buildingsDataSO.citiesBuildingData[0].buildings[0].upgradeCost.size())
          << "every landmark has the same number of levels as the shutdown scene expects";
      for (std::size_t l = 0; l < b.upgradeCost.size(); ++l) {
        EXPECT_GT(b.upgradeCost[l], 0);
        // Level 0 has no earlier level, and l - 1 on an unsigned zero would wrap to a huge index.
        if (l > 0) {
          EXPECT_GT(b.upgradeCost[l], b.upgradeCost[l - 1]) << b.buildingName;
        }
        // A repair must cost something yet stay strictly below the upgrade of the same level: for
        // an upgrade of 100, a repair of 50 passes and one of 100 fails. The two lists are read
        // with the same index, so they have to run in parallel.
        EXPECT_LT(b.repairCost[l], b.upgradeCost[l]) << b.buildingName << " repairs cost less";
        EXPECT_GT(b.repairCost[l], 0);
        total += b.upgradeCost[l];
      }
    }
    cityTotals.push_back(total);
  }
  for (std::size_t c = 1; c < cityTotals.size(); ++c) {
    // Growth is the ratio of two full city totals, with repairs left out. After a city costing
    // 1000, the next may cost 1400 to 2100: 1500 gives 1.5 and passes, 1300 is too flat and 2200
    // too steep.
    const double growth = cityTotals[c] / cityTotals[c - 1];
    EXPECT_GE(growth, 1.4) << "city " << c;
    EXPECT_LE(growth, 2.1) << "city " << c;
  }
}

// Each lambda picks one value for a given city, and the shared helper compares neighbours. Ties
// between cities are accepted here, unlike the strict order asked of shop packs within one city.
TEST(DesignerRules, RewardsRiseCityByCity) {
  const ConfigAssets& a = A();
  ExpectRisingByCity("colour tile",
                     [&](std::size_t c) { return a.colorTileDataSO.cityColorTileDatas[c].reward; });
  ExpectRisingByCity("utility", [&](std::size_t c) {
    return a.utilityTileDataSO.cityUtilityTileDatas[c].diceMultiplier;
  });
  ExpectRisingByCity("go salary",
                     [&](std::size_t c) { return a.goTileDataSO.cityGoTileDatas[c].reward; });
  ExpectRisingByCity("tax",
                     [&](std::size_t c) { return a.taxTileDataSO.cityTaxTileDatas[c].penalty; });
  ExpectRisingByCity("jail fine",
                     [&](std::size_t c) { return a.jailTileDataSO.cityJailTileDatas[c].Penalty; });
  ExpectRisingByCity("double roll", [&](std::size_t c) {
    return a.doubleRollDiceDataSO.DoubleRollData[c].CashReward;
  });
  ExpectRisingByCity("shutdown", [&](std::size_t c) {
    return a.shutdownDataSO.cityShutdownDatas[c].shutdownReward;
  });
  ExpectRisingByCity("blocked shutdown", [&](std::size_t c) {
    return a.shutdownDataSO.cityShutdownDatas[c].blockedShutdownReward;
  });
  ExpectRisingByCity("free shop cash", [&](std::size_t c) {
    return a.shopDataSO.cityShopDatas[c].shopFreeRewardItem.moneyRewardCount;
  });
  // The first city sets the number of tiers, and each tier is its own series: tier 2 of one city
  // is compared with tier 2 of the previous city. The failure text names the city but not the
  // tier.
  for (std::size_t tier = 0; tier < a.heistDataSO.cityHeistData[0].BankHeist.size(); ++tier)
    ExpectRisingByCity("heist bank", [&](std::size_t c) {
      return a.heistDataSO.cityHeistData[c].BankHeist[tier].BaseHeistAmount;
    });
  for (std::size_t level = 0; level < a.rentData.cityRentDatas[0].rentReward.size(); ++level)
    ExpectRisingByCity(
        "rent", [&](std::size_t c) { return a.rentData.cityRentDatas[c].rentReward[level]; });
  // Six packs are read from every city, so a city must list at least that many money items, in the
  // same order.
  for (std::size_t pack = 0; pack < 6; ++pack)
    ExpectRisingByCity("shop cash pack", [&](std::size_t c) {
      return a.shopDataSO.cityShopDatas[c].shopMoneyItems[pack].count;
    });
  // Income cards are matched by position, so card i has to mean the same step in every city.
  // Reordering one city's cards can break the comparison even when its amounts are right.
  for (std::size_t i = 0; i < a.chanceTileDataSO.cityChanceTileDatas[0].chanceIncomeDatas.size();
       ++i)
    ExpectRisingByCity("chance income", [&](std::size_t c) {
      return a.chanceTileDataSO.cityChanceTileDatas[c].chanceIncomeDatas[i].incomeAmount;
    });
  // The first reward of day one has to be a cash reward in every city, since its amount is read
  // straight from the result of As.
  ExpectRisingByCity("daily day-1 cash", [&](std::size_t c) {
    return a.dailyRewardDataSO.DailyRewardData[c]
        .DaysData[0]
        .rewards[0]
        .As<CashReward>()
        ->cashAmount;
  });
  for (std::size_t c = 0; c < Cities(); ++c) {
    EXPECT_EQ(a.rentData.cityRentDatas[c].rentReward.size(), 6u) << "house levels 0 to 5";
    // is_sorted accepts equal neighbours, so rent may stay level from one house to the next but
    // may not drop.
    EXPECT_TRUE(std::is_sorted(a.rentData.cityRentDatas[c].rentReward.begin(),
                               a.rentData.cityRentDatas[c].rentReward.end()));
    const auto& money = a.shopDataSO.cityShopDatas[c].shopMoneyItems;
    // Both comparisons are strict: a later pack must hold more money and also cost more than the
    // one before it.
    for (std::size_t p = 1; p < money.size(); ++p) {
      EXPECT_GT(money[p].count, money[p - 1].count);
      EXPECT_GT(money[p].price, money[p - 1].price);
    }
    ExpectPayingRewards("city unlock", a.citiesMapSO.cityMapDatas[c].unlockRewards);
    // Comparing the two truth values checks both directions at once: the first city must have no
    // unlock reward, and each later city must have one. The call above passes trivially for the
    // first city's empty list.
    EXPECT_EQ(a.citiesMapSO.cityMapDatas[c].unlockRewards.empty(), c == 0)
        << "every city but the first pays for reaching it";
  }
}

TEST(DesignerRules, WeightsArePositiveAndChancesAddUp) {
  const ConfigAssets& a = A();
  for (std::size_t c = 0; c < Cities(); ++c) {
    // Adds the city's name to each failure in this pass of the loop, as most checks below carry no
    // city of their own.
    SCOPED_TRACE(a.citiesMapSO.cityMapDatas[c].cityName);
    for (const auto& bank : a.heistDataSO.cityHeistData[c].BankHeist) {
      // Heist tiers are only checked for being positive, not for their sum, so they need not add
      // up to 1 as the chance cards below do.
      EXPECT_GT(bank.HeistChancePercentage, 0);
      EXPECT_GT(bank.BaseHeistAmount, 0);
    }
    for (const auto& mega : a.megaHeistDataSO.cityMegaHeistData[c].megaMultiplierDatas) {
      EXPECT_GT(mega.goldChancePercentage, 0);
      EXPECT_GT(mega.goldMulti, 1);
    }
    const auto& chance = a.chanceTileDataSO.cityChanceTileDatas[c];
    ASSERT_FALSE(chance.chanceIncomeDatas.empty());
    // The sum starts with the railroad card because it shares one total with the income and dice
    // cards: railroad 0.1, incomes 0.6 and dice 0.3 make a full deck.
    double sum = chance.railroadChance;
    std::set<int> incomes, dice;
    for (const auto& i : chance.chanceIncomeDatas) {
      EXPECT_GT(i.chance, 0);
      sum += i.chance;
      // insert reports false for a value already in the set, which exposes a duplicate. Incomes
      // and dice have separate sets, so a 100 cash card and a 100 dice card may coexist.
      EXPECT_TRUE(incomes.insert(i.incomeAmount).second) << "two income cards share a label";
    }
    for (const auto& d : chance.chanceDiceDatas) {
      EXPECT_GT(d.chance, 0);
      sum += d.chance;
      EXPECT_TRUE(dice.insert(d.diceAmount).second) << "two dice cards share a label";
    }
    EXPECT_TRUE(AddsUpToOne(sum)) << "chance cards add up to " << sum;
    const auto& shutdown = a.shutdownDataSO.cityShutdownDatas[c];
    EXPECT_GE(shutdown.shieldChance, 0);
    EXPECT_LE(shutdown.shieldChance, 1);
    // Strictly less: a blocked shutdown that pays as much as a successful one fails.
    EXPECT_LT(shutdown.blockedShutdownReward, shutdown.shutdownReward);
    const float railroad = a.railroadTileDataSO.cityRailroadTileDatas[c].shutDownChance;
    EXPECT_GE(railroad, 0);
    EXPECT_LE(railroad, 1);
    const auto& album = a.shopDataSO.cityShopDatas[c].shopFreeRewardItem.albumTypeChance;
    EXPECT_TRUE(AddsUpToOne(album.basicAlbumChance + album.standardAlbumChance +
                            album.proAlbumChance + album.goldenAlbumChance));
  }
  // Each landmark total has its own list of outcomes whose chances add up to 1. An outcome may
  // damage none or all of the landmarks, but with 3 landmarks an outcome that damages 4 fails.
  for (const auto& scenario : a.shutdownDataSO.LandmarkScenarios) {
    double sum = 0;
    for (const auto& s : scenario.scenarios) {
      sum += s.chance;
      EXPECT_LE(s.damagedLandmarkCount, scenario.TotalLandmarkCount);
      EXPECT_GE(s.damagedLandmarkCount, 0);
    }
    EXPECT_TRUE(AddsUpToOne(sum)) << "scenario for " << scenario.TotalLandmarkCount << " landmarks";
  }
  double upgrade = 0;
  for (const auto& item : a.botFriendDataSO.botProgressionAfterUpgradeItems) upgrade += item.chance;
  EXPECT_TRUE(AddsUpToOne(upgrade));
  for (const auto& note : a.cashGrabDataSO.cashTypeData) {
    EXPECT_GT(note.firstShopPackageMultiplier, 0);
    EXPECT_LE(note.minCount, note.maxCount);
  }
  // The row's position must equal the numeric value of its enum, so rows cannot be reordered, nor
  // an enum value inserted, without changing the other side too.
  for (std::size_t i = 0; i < a.cashGrabDataSO.cashTypeData.size(); ++i)
    EXPECT_EQ(int(a.cashGrabDataSO.cashTypeData[i].cashType), int(i));
}

TEST(DesignerRules, ColourWheelFillsTenSlotsWithChancesOfOne) {
  const auto& wheel = A().colorWheelDataSO;
  std::vector<int> slots;
  double sum = 0;
  // The auto parameter lets one body serve all four lists. They share a single chance total and a
  // single pool of slots, so moving an item from one list to another leaves both results
  // unchanged.
  auto add = [&](const auto& items) {
    for (const auto& item : items) {
      EXPECT_GT(item.chance, 0);
      sum += item.chance;
      slots.push_back(item.inWheelIndex);
    }
  };
  add(wheel.cashItems);
  add(wheel.diceItems);
  add(wheel.albumItems);
  add(wheel.chestItems);
  // Sorting makes the order of the lists irrelevant. The result must be exactly 0 to 9, so a
  // doubled slot, a gap and an eleventh item all fail this one comparison.
  std::sort(slots.begin(), slots.end());
  std::vector<int> expected(10);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(slots, expected) << "each slot shows exactly one item";
  EXPECT_TRUE(AddsUpToOne(sum));
  for (const auto& chest : wheel.chestItems) {
    EXPECT_EQ(chest.albumRarityChance.size(), 4u) << "one chance per album type";
    EXPECT_GT(chest.albumRewardCount, 0);
  }
  for (const auto& cash : wheel.cashItems)
    EXPECT_TRUE(cash.cashReward.cashAmount > 0 || cash.cashReward.cashPercentage > 0);
}

TEST(DesignerRules, MultiplierLaddersClimbAndEveryStepHasAnOffer) {
  const ConfigAssets& a = A();
  // Collects the multipliers of all dice packages first, because the ladder steps below are looked
  // up in this set. A multiplier may appear in one package only.
  std::set<int> offered;
  for (const auto& package : a.timelessImmediateDataSO.dicePackages)
    for (auto multi : package.diceMultis)
      EXPECT_TRUE(offered.insert(int(multi)).second) << "offered twice";
  std::vector<int> normalMultipliers;
  for (const auto* ladder : {&a.gameMultiplierDataSO, &a.highRollerMultiplierDataSO}) {
    const auto& steps = ladder->multiplierState;
    ASSERT_FALSE(steps.empty());
    // The first step is fixed at x1 from 0 dice, so a player with no dice still falls on a step.
    EXPECT_EQ(steps[0].maxMultiplier, 1);
    EXPECT_EQ(steps[0].minTotalDice, 0);
    std::vector<int> multipliers;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      multipliers.push_back(steps[i].maxMultiplier);
      // The first step has no predecessor to compare with, and x1 needs no offer.
      if (i == 0) continue;
      EXPECT_GT(steps[i].minTotalDice, steps[i - 1].minTotalDice);
      EXPECT_GT(steps[i].maxMultiplier, steps[i - 1].maxMultiplier);
      // Reaching a step must leave enough dice for one roll at its multiplier: x10 opening at 8
      // dice fails, at 10 it passes.
      EXPECT_GE(steps[i].minTotalDice, steps[i].maxMultiplier) << "a step must afford its own roll";
      EXPECT_TRUE(offered.count(steps[i].maxMultiplier))
          << "no out-of-dice offer for x" << steps[i].maxMultiplier;
    }
    // Empty only on the first pass, since each ladder is known to have steps. The normal ladder is
    // stored then, and the high roller ladder is compared with it on the second pass.
    if (normalMultipliers.empty())
      normalMultipliers = multipliers;
    else
      EXPECT_EQ(multipliers, normalMultipliers)
          << "a ladder switch keeps the multiplier on the ladder";
  }
  // The high roller reaches every multiplier with fewer dice.
  for (std::size_t i = 1; i < a.gameMultiplierDataSO.multiplierState.size(); ++i)
    EXPECT_LT(a.highRollerMultiplierDataSO.multiplierState[i].minTotalDice,
              a.gameMultiplierDataSO.multiplierState[i].minTotalDice);
  // The order is judged by the enum's numeric values, so those values have to grow with the
  // reward. Neighbours may share a value.
  const auto& cash = a.timelessImmediateDataSO.CashPackages;
  for (std::size_t i = 1; i < cash.size(); ++i)
    EXPECT_GE(int(cash[i].storeCashPackage), int(cash[i - 1].storeCashPackage))
        << "by growing reward";
}

TEST(DesignerRules, LevelTableRisesAndUnlocksEachFeatureOnce) {
  const auto& table = A().levelUpDataSO;
  // Counts how often each unlock type is seen. Types that never occur get no entry, which the size
  // check after the loop relies on.
  std::map<LevelUpRewardType, int> unlocks;
  for (std::size_t k = 0; k < table.levelUpDatas.size(); ++k) {
    const auto& level = table.levelUpDatas[k];
    if (k > 0) {
      EXPECT_GT(level.xpNeeded, table.levelUpDatas[k - 1].xpNeeded) << "level " << k;
    }
    EXPECT_GT(level.mainReward.amount, 0);
    const auto type = level.mainReward.rewardType;
    if (type == LevelUpRewardType::UnlockAutoRoll || type == LevelUpRewardType::UnlockAlbum ||
        type == LevelUpRewardType::UnlockDailyReward || type == LevelUpRewardType::UnlockQuickWin) {
      ++unlocks[type];
      EXPECT_EQ(level.mainReward.amount, 1) << "an unlock stores 1";
    }
    // The side reward is optional, so an empty one is accepted before its kind is looked at.
    if (!level.sideReward.empty()) {
      EXPECT_TRUE(level.sideReward.As<AlbumReward>() || level.sideReward.As<DiceReward>())
          << "only packs and dice are granted as side rewards";
    }
  }
  // Both checks are needed: four entries show that no unlock is missing, and a count of 1 shows
  // that none is given twice.
  EXPECT_EQ(unlocks.size(), 4u);
  for (const auto& [type, count] : unlocks) EXPECT_EQ(count, 1) << EnumName(type);
  for (std::size_t i = 0; i < table.levelUpTypeThemes.size(); ++i) {
    EXPECT_EQ(int(table.levelUpTypeThemes[i].type), int(i));
    EXPECT_FALSE(table.levelUpTypeThemes[i].title.empty());
    EXPECT_FALSE(table.levelUpTypeThemes[i].description.empty());
  }
  for (std::size_t i = 0; i < table.frameThemes.size(); ++i)
    EXPECT_EQ(int(table.frameThemes[i].type), int(i));
  // Bots never outgrow the last threshold; the build count of all cities reaches it.
  std::size_t builds = 0;
  for (const auto& city : A().buildingsDataSO.citiesBuildingData)
    for (const auto& b : city.buildings) builds += b.upgradeCost.size();
  // The last threshold may be at most twice the number of upgrade levels in all cities: 250 levels
  // allow up to 500. Adding levels to the table or removing landmarks can therefore break this
  // check.
  EXPECT_LE(std::size_t(table.levelUpDatas.back().xpNeeded), builds * 2);
}

TEST(DesignerRules, TutorialsFitTheirScripts) {
  const auto& data = A().tutorialDataSO.TutorialData;
  // Holds pointers into the shared assets, not copies. A second entry of the same type is rejected
  // by emplace, which keeps the first and reports the duplicate.
  std::map<TutorialType, const TutorialDataSO::TutorialInfo*> byType;
  for (const auto& info : data)
    EXPECT_TRUE(byType.emplace(info.tutorialType, &info).second) << info.name;
  // Equal minimum and maximum pin the exact length, as for the 13 steps of Intro, while a maximum
  // of 99 leaves room to add steps at the end. Step numbers count from 0.
  struct Script {
    TutorialType type;
    std::size_t minSteps, maxSteps;
    std::set<std::size_t> continueSteps;  // steps that wait for the continue button
  } scripts[] = {
      {TutorialType::Intro, 13, 13, {0, 1, 2, 5, 6, 9, 10}},
      {TutorialType::Shutdown, 6, 6, {0, 1, 2, 4}},
      {TutorialType::Shield, 3, 99, {0, 2}},
      {TutorialType::Heist, 8, 99, {4, 5, 6, 7}},
      {TutorialType::LevelUp, 1, 99, {}},
      {TutorialType::GameMultiplier, 1, 99, {}},
      {TutorialType::FinishedTotalDice, 1, 99, {}},
      {TutorialType::Album, 2, 99, {}},
  };
  for (const auto& script : scripts) {
    SCOPED_TRACE(std::string(EnumName(script.type)));
    // Must stop the test here: looking up an absent type with operator[] below would insert a null
    // pointer and then follow it.
    ASSERT_TRUE(byType.count(script.type)) << "a started tutorial needs its entry";
    const auto& steps = byType[script.type]->StepsData;
    EXPECT_GE(steps.size(), script.minSteps);
    EXPECT_LE(steps.size(), script.maxSteps);
    // The listed steps all lie below the script's minimum length. The bounds check matters only
    // when the size expectation above has already failed, because EXPECT lets the test go on.
    for (std::size_t s : script.continueSteps)
      if (s < steps.size()) {
        EXPECT_TRUE(steps[s].hasSkip) << "step " << s;
      }
  }
  // Level-up steps all wait for the button; later steps of these three as well.
  for (const auto& step : byType[TutorialType::LevelUp]->StepsData) EXPECT_TRUE(step.hasSkip);
  // Each pair gives the first step that must wait for the button, so steps 0 and 1 of Album are
  // left open, and an Album of just two steps has nothing to check. The first pair is spelled out
  // so that the list's type can be deduced.
  for (auto [type, from] : {std::pair{TutorialType::GameMultiplier, 1},
                            {TutorialType::FinishedTotalDice, 1},
                            {TutorialType::Album, 2}})
    for (std::size_t s = from; s < byType[type]->StepsData.size(); ++s)
      EXPECT_TRUE(byType[type]->StepsData[s].hasSkip) << EnumName(type) << " step " << s;
  // A step that waits for the button shows something to read.
  for (const auto& info : data)
    for (const auto& step : info.StepsData)
      if (step.hasSkip) {
        EXPECT_FALSE(step.Dialogue.empty()) << info.name;
      }
}

TEST(DesignerRules, RivalsPawnsAndAvatarsFitTheirIndexes) {
  const ConfigAssets& a = A();
  // Collected once so that each rival's profile picture can be looked up by its exact image name.
  std::set<std::string> avatars;
  for (const auto& avatar : a.avatarDataSO.Avatars) avatars.insert(avatar.AvatarImage);
  EXPECT_GT(a.avatarDataSO.Price, 0);
  const auto& rivals = a.rivalsDataSO.rivalInfos;
  // Index 147 exists only from 148 entries on, hence strictly greater.
  ASSERT_GT(rivals.size(), 147u) << "the tutorials use rivals 110 and 147";
  for (const auto& rival : rivals) {
    EXPECT_FALSE(rival.persianName.empty());
    EXPECT_GE(rival.cityLevel, 0);
    // The cast avoids a signed and unsigned comparison. A negative level fails the check above,
    // and would turn into a huge number here and fail again.
    EXPECT_LT(std::size_t(rival.cityLevel), Cities());
    EXPECT_GE(rival.pawnIndex, 0);
    EXPECT_LT(std::size_t(rival.pawnIndex), a.pawnDataSO.pawnTheme.size());
    EXPECT_TRUE(avatars.count(rival.profileSprite)) << rival.profileSprite;
  }
  for (std::size_t i = 0; i < a.pawnDataSO.pawnTheme.size(); ++i) {
    EXPECT_EQ(int(a.pawnDataSO.pawnTheme[i].pawnType), int(i))
        << "themes are looked up by position";
    EXPECT_FALSE(a.pawnDataSO.pawnTheme[i].persianName.empty());
  }
}

TEST(DesignerRules, DailyRewardsAndQuickWinFitTheirPanels) {
  const ConfigAssets& a = A();
  // The regular table and the first-week table pass through the same checks, so a rule changed
  // here applies to both.
  for (const auto* table :
       {&a.dailyRewardDataSO.DailyRewardData, &a.dailyRewardDataSO.DailyRewardsFirstWeekData})
    for (const auto& city : *table) {
      SCOPED_TRACE(city.cityName);
      EXPECT_EQ(city.DaysData.size(), 7u) << "seven day slots";
      for (const auto& day : city.DaysData) {
        // Needed on its own, because both helpers below accept an empty list.
        EXPECT_FALSE(day.rewards.empty());
        ExpectPayingRewards("daily", day.rewards);
        EXPECT_TRUE(OnlyKinds(day.rewards, {RewardItems::Money, RewardItems::Dice,
                                            RewardItems::Album, RewardItems::Pawn}));
      }
      // Starting at 0 makes the first milestone need at least 1 point. After the loop it holds the
      // highest milestone, or 0 when the city has none.
      int previous = 0;
      for (const auto& milestone : city.SideProgressData) {
        EXPECT_GT(milestone.requiredPoints, previous);
        previous = milestone.requiredPoints;
        // Exactly one cash and one dice reward per milestone. Rewards of other kinds are not
        // limited here.
        EXPECT_EQ(CountKind<CashReward>(milestone.rewards), 1);
        EXPECT_EQ(CountKind<DiceReward>(milestone.rewards), 1);
      }
      EXPECT_LE(previous, 30) << "monthly points restart after 30";
    }

  const auto& quick = a.quickWinDataSO;
  // The points of all daily tasks together are the most a day can give. With points 2, 3 and 5
  // that is 10 a day, so over 7 days a last milestone of 72 would be out of reach although it
  // stays under the bar's 74.
  int tokensPerDay =
      std::accumulate(quick.taskCompletionPoints.begin(), quick.taskCompletionPoints.end(), 0);
  for (const auto& week : quick.weeks) {
    EXPECT_LE(week.weekItems.size(), 6u) << "six milestone rows";
    int previous = 0;
    for (const auto& item : week.weekItems) {
      EXPECT_GT(item.pointsNeeded, previous);
      previous = item.pointsNeeded;
      EXPECT_FALSE(item.reward.empty());
    }
    EXPECT_LE(previous, 74) << "the bar fills at 74";
    EXPECT_LE(previous, tokensPerDay * int(quick.days.size())) << "the last milestone is reachable";
  }
  for (std::size_t i = 0; i < quick.taskThemes.size(); ++i)
    EXPECT_EQ(int(quick.taskThemes[i].taskType), int(i));
  for (const auto& day : quick.days)
    for (const auto& task : day.dailyTasks) {
      EXPECT_NE(task.taskType, TaskType::None);
      EXPECT_GT(task.amountNeeded, 0u);
      EXPECT_FALSE(task.reward.empty());
    }
}

TEST(DesignerRules, AlbumsKeepTheirCardInvariants) {
  const ConfigAssets& a = A();
  ASSERT_FALSE(a.albumDataSO.albums.empty());
  for (const auto& album : a.albumDataSO.albums) {
    SCOPED_TRACE(album.albumName);
    ASSERT_FALSE(album.sets.empty());
    std::map<AlbumCardRarity, int> byRarity;
    for (std::size_t i = 0; i < album.sets.size(); ++i) {
      const auto& set = album.sets[i];
      EXPECT_EQ(set.cards.size(), album.sets[0].cards.size()) << "every set as large as the first";
      for (std::size_t j = 0; j < set.cards.size(); ++j) {
        // Each card stores its own set and position, and both must match where it stands, so
        // moving a card means rewriting its indexes.
        EXPECT_EQ(set.cards[j].setIndex, int(i));
        EXPECT_EQ(set.cards[j].cardIndex, int(j));
        ++byRarity[set.cards[j].rarity];
      }
      ExpectPayingRewards("set", set.rewards);
    }
    for (const auto& pack : a.albumPackDataSO.AlbumPacksData) {
      // Looking up a rarity the album lacks adds it with a count of 0, so it fails here and is
      // then also held against the pack size in the loop below. A pack of 6 cards needs at least 6
      // cards of each rarity that the album contains.
      EXPECT_GE(byRarity[pack.PackGuaranteeCardStar], 1) << pack.PackName;
      // A pack draws at most CardsCount cards of one rarity.
      for (const auto& [rarity, count] : byRarity)
        EXPECT_GE(count, pack.CardsCount) << pack.PackName;
    }
    EXPECT_GT(album.albumDurationInDays, 0);
    EXPECT_GT(album.albumChestRequiredStars, album.notAlbumChestRequiredStars);
  }
  for (std::size_t i = 0; i < a.albumPackDataSO.AlbumPacksData.size(); ++i) {
    const auto& pack = a.albumPackDataSO.AlbumPacksData[i];
    EXPECT_EQ(pack.PackIndex, int(i));
    EXPECT_TRUE(AddsUpToOne(pack.OneStarChance + pack.TwoStarChance + pack.ThreeStarChance +
                            pack.FourStarChance));
    // Packs are listed by size, each holding strictly more cards than the one before.
    if (i > 0) {
      EXPECT_GT(pack.CardsCount, a.albumPackDataSO.AlbumPacksData[i - 1].CardsCount);
    }
  }
}

TEST(DesignerRules, LiveOpsScheduleAndEventRewards) {
  const ConfigAssets& a = A();
  const auto& calendar = a.EventCalendarDataSO;
  EXPECT_GE(calendar.DayLoopCount, 1);
  // The loop may cover fewer days than are listed, but not more.
  EXPECT_LE(std::size_t(calendar.DayLoopCount), calendar.days.size());
  for (std::size_t i = 0; i < calendar.powerUpDurations.size(); ++i) {
    EXPECT_EQ(int(calendar.powerUpDurations[i].powerUpType), int(i))
        << "durations are read by position";
    EXPECT_GT(calendar.powerUpDurations[i].powerUpDuration, 0);
  }
  for (const auto& day : calendar.days)
    for (const auto& event : day.events) {
      // Events without a power-up have no duration to find. For the others the type itself is the
      // index into the durations, so it must lie inside that table.
      if (event.powerUpType != PowerUpType::None) {
        EXPECT_LT(std::size_t(event.powerUpType), calendar.powerUpDurations.size()) << day.dayName;
      }
      EXPECT_NE(event.daySchedules.startTime, event.daySchedules.endTime)
          << "an empty window never runs";
    }
  for (const auto& city : a.boardRushDataSO.CitiesData) {
    EXPECT_TRUE(
        OnlyKinds(city.rewards, {RewardItems::Money, RewardItems::Dice, RewardItems::Album}));
    ExpectPayingRewards("board rush", city.rewards);
  }
  const auto& shield = a.ShieldToDiceDataSO.shieldToDiceData;
  // Two running values: the last shield threshold, which must rise from row to row, and the dice
  // handed out over all rows.
  int previous = 0, dice = 0;
  for (const auto& row : shield.rowRewards) {
    EXPECT_GT(row.minShieldNeeded, previous);
    previous = row.minShieldNeeded;
    EXPECT_TRUE(
        OnlyKinds(row.rewards, {RewardItems::Dice, RewardItems::PowerUp, RewardItems::Album}));
    for (const auto& r : row.rewards)
      if (const auto* d = r.As<DiceReward>()) dice += d->diceAmount;
  }
  // The stored total is separate data, so it must be edited along with the rows: dice rewards of
  // 50, 100 and 150 need a total of 300.
  EXPECT_EQ(shield.totalDiceRewardCount, dice) << "the panel's total matches the steps";
  EXPECT_LT(std::size_t(shield.reachCityIndex), Cities());
  EXPECT_GT(shield.daysBetweenActivation, shield.activeDayCount);
  for (const auto& bank : a.PiggyBankDataSO.piggyBankDatas) {
    // Activation numbers count from 1 up to the number of cities, unlike the zero-based city index
    // checked just above.
    EXPECT_GE(bank.ActivationNumber, 1);
    EXPECT_LE(std::size_t(bank.ActivationNumber), Cities());
    EXPECT_LT(bank.MinDiceBeforePurchase, bank.MaxDiceCapacity);
  }
}

TEST(DesignerRules, SocialTablesAreOrdered) {
  const ConfigAssets& a = A();
  const auto& chest = a.CommunityChestDataSO;
  ASSERT_GE(chest.stepsData.size(), 2u);
  int crowns = 0;
  for (std::size_t i = 0; i < chest.stepsData.size(); ++i) {
    if (i > 0) {
      EXPECT_GT(chest.stepsData[i].Multiplier, chest.stepsData[i - 1].Multiplier);
    }
    // Crowns are counted as live-ops rewards over all steps together, so a single step may hold
    // several or none.
    crowns += CountKind<LiveOpsReward>(chest.stepsData[i].rewards);
  }
  EXPECT_GE(crowns, 3) << "the chest scene shows three crowns";
  ASSERT_FALSE(chest.botCommunityChests.empty());
  for (std::size_t i = 0; i < chest.botCommunityChests.size(); ++i) {
    const auto& row = chest.botCommunityChests[i];
    // Neighbouring rows share their boundary: 0 to 5 is followed by 5 to 10. The invitation table
    // below counts differently.
    EXPECT_LT(row.minFriendCount, row.maxFriendCount);
    if (i > 0) {
      EXPECT_EQ(row.minFriendCount, chest.botCommunityChests[i - 1].maxFriendCount);
    }
  }
  EXPECT_TRUE(chest.initialReward.cashPercentage > 0 || chest.initialReward.cashAmount > 0);

  const auto& friends = a.botFriendDataSO;
  EXPECT_LE(friends.botStartingNetworthMinMultiplier, friends.botStartingNetworthMaxMultiplier);
  EXPECT_LE(friends.botProgressionLessThanThreeDaysMinNetworth,
            friends.botProgressionLessThanThreeDaysMaxNetworth);
  EXPECT_LE(friends.botProgressionAfterThreeDaysMinMultiplier,
            friends.botProgressionAfterThreeDaysMaxMultiplier);
  int lastInvite = 0;
  for (const auto& milestone : friends.inviteRewards) {
    EXPECT_GT(milestone.inviteCount, lastInvite);
    lastInvite = milestone.inviteCount;
    ExpectPayingRewards("invite", milestone.rewards);
  }
  // Invitation answers cover every friend count without a gap.
  int next = 0;
  // Both ends belong to the row here, so the next one starts one higher: 0 to 4, then 5 to 9, then
  // 10 onwards. The last row has -1 as its maximum, meaning no upper limit.
  for (const auto& info : friends.botInvitationInfos) {
    EXPECT_EQ(info.minFriendCount, next);
    next = info.maxFriendCount + 1;
  }
  EXPECT_EQ(friends.botInvitationInfos.back().maxFriendCount, -1);

  const auto& bots = a.botData;
  // Starting values must rise strictly, so no two money bands begin at the same amount.
  for (std::size_t b = 1; b < bots.moneyRangeDatas.size(); ++b)
    EXPECT_GT(bots.moneyRangeDatas[b].startingValue, bots.moneyRangeDatas[b - 1].startingValue);
  for (const auto& band : bots.moneyRangeDatas) EXPECT_GT(band.step, 0);
  for (const auto& city : bots.cityBotDatas)
    for (const auto& zone : city.cityZoneBotDatas) {
      EXPECT_LE(zone.minHour, zone.maxHour);
      EXPECT_GE(zone.minHour, 0);
      for (const auto& m : zone.cityMoneyZoneDatas) {
        // The two checks together keep the range ordered and its upper end at 1 or below. A fixed
        // value, with minimum equal to maximum, is allowed.
        EXPECT_LE(m.botHeistDatas.minPercent, m.botHeistDatas.maxPercent);
        EXPECT_LE(m.botHeistDatas.maxPercent, 1);
        EXPECT_LE(m.botRentData.minValue, m.botRentData.maxValue);
      }
    }
}

TEST(DesignerRules, ShopOffersAndTournamentsAreComplete) {
  const ConfigAssets& a = A();
  const auto& shop = a.shopDataSO;
  for (const auto& city : shop.cityShopDatas)
    EXPECT_EQ(city.shopDiceItems.size(), shop.cityShopDatas[0].shopDiceItems.size())
        << "the pack controls are fixed";
  std::set<SeasonType> seasons;
  for (const auto& theme : shop.shopThemes) {
    seasons.insert(theme.season);
    // One background more than there are paid packs: 3 packs need 4 backgrounds, so adding a pack
    // means adding a background to every theme.
    EXPECT_EQ(theme.seasonBackground.size(), shop.shopPaidRewardItems.size() + 1);
  }
  // The set drops repeats, so the sizes match only when every season has a theme. Two themes for
  // one season are not reported.
  EXPECT_EQ(seasons.size(), EnumCount<SeasonType>());
  EXPECT_NE(shop.GetActiveSeasonTheme(), nullptr);
  for (const auto& pack : shop.shopPaidRewardItems) {
    EXPECT_TRUE(
        OnlyKinds(pack.rewards, {RewardItems::Money, RewardItems::Dice, RewardItems::Album}));
    EXPECT_GT(pack.purchaseLimit, 0);
  }
  for (const auto& offer : a.mixOfferDataSO.MixOfferData) {
    EXPECT_LT(std::size_t(offer.ThemeIndex), a.mixOfferDataSO.MixOfferThemes.size());
    ExpectPayingRewards("mix offer", offer.rewards);
  }
  for (const auto* chain : {&a.endlessOfferDataSO, &a.endlessOfferDataSO_1}) {
    ASSERT_FALSE(chain->EndlessData.empty());
    // A price of zero or below counts as free, and only the first card of each chain has to be.
    EXPECT_LE(chain->EndlessData[0].Price, 0) << "the chain opens with a free card";
  }

  for (const auto& t : a.tournamentSingleDataSO.Datas) {
    SCOPED_TRACE(t.Name);
    // The big prize holds exactly one reward of each of these three kinds, so a second cash reward
    // fails just as a missing one does.
    EXPECT_EQ(CountKind<CashReward>(t.BigReward), 1);
    EXPECT_EQ(CountKind<DiceReward>(t.BigReward), 1);
    EXPECT_EQ(CountKind<PawnReward>(t.BigReward), 1);
    for (const auto& m : t.MilestoneDatas) {
      EXPECT_FALSE(m.rewards.empty());
      EXPECT_GT(m.TokenRequired, 0);
    }
  }
  for (const auto& t : a.tournamentLeaderboardDataSO.tournamentData) {
    EXPECT_GE(CountKind<DiceReward>(t.bigReward), 1) << t.name;
    // Leaderboard milestones must rise strictly, while the single tournaments above only need
    // positive token counts.
    for (std::size_t i = 1; i < t.milestoneData.size(); ++i)
      EXPECT_GT(t.milestoneData[i].tokenRequired, t.milestoneData[i - 1].tokenRequired);
  }
  // The premium prizes are what their authoring text gives.
  TournamentPremiumDataSO rebuilt = a.tournamentPremiumDataSO;
  // Runs on a copy, because the shared assets are const and the shipped prizes must stay as they
  // are to compare against.
  rebuilt.FillData();
  ASSERT_EQ(rebuilt.rankRewards.size(), a.tournamentPremiumDataSO.rankRewards.size());
  for (std::size_t i = 0; i < rebuilt.rankRewards.size(); ++i) {
    const auto& want = a.tournamentPremiumDataSO.rankRewards[i].rewards;
    const auto& got = rebuilt.rankRewards[i].rewards;
    // Matching sizes come first, as the loop below uses one index for both lists. The message
    // counts ranks from 1.
    ASSERT_EQ(got.size(), want.size()) << "rank " << i + 1;
    for (std::size_t r = 0; r < got.size(); ++r) {
      // Equal variant indexes mean the same kind of reward. The blocks below then compare the
      // fields of the cash, dice and album kinds.
      EXPECT_EQ(got[r].value.index(), want[r].value.index());
      if (const auto* cash = got[r].As<CashReward>()) {
        EXPECT_EQ(cash->cashRelatedStore, want[r].As<CashReward>()->cashRelatedStore);
        // Percentages are compared with a small rounding allowance, since a value rebuilt from
        // text may differ in its last bits.
        EXPECT_FLOAT_EQ(cash->cashPercentage, want[r].As<CashReward>()->cashPercentage);
      }
      if (const auto* dice = got[r].As<DiceReward>()) {
        EXPECT_EQ(dice->diceAmount, want[r].As<DiceReward>()->diceAmount);
      }
      if (const auto* album = got[r].As<AlbumReward>()) {
        EXPECT_EQ(album->albumType, want[r].As<AlbumReward>()->albumType);
      }
    }
  }
  // Only the first slug is checked, and reading it needs a list with at least one entry.
  EXPECT_FALSE(a.metrixSlugSO.slugLists.front().slugId.empty());
}

}  // namespace
