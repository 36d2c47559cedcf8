// Board rush: the second city starts a day of it, each later city paid while
// it runs pays what the city just completed configures (through the reward
// panel), and the panel shows what the current city will pay.

#include "game/core/Features/Reward/RewardStyle.h"
#include "game/events/BoardRush/BoardRushController.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/rewards/RewardEntity/PowerUpReward.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardManager.h"
#include "game/rewards/RewardPanel/RewardManagerPowerup.h"
#include "tests/game/events/EventTestFixture.h"
#include "tests/support/RewardPanelDriver.h"

namespace eventtest {
namespace {

using game::config::AlbumReward;
using game::config::AlbumType;
using game::config::CashReward;
using game::config::DiceReward;
using game::config::RewardList;
using Strings = std::vector<std::string>;

// Runs the rush controller in an event world, mostly by setting the city level and then calling
// HanldeBoardRushOnNewCity, which acts on the level it finds. With a rush running, level n pays
// entry n-1 of CitiesData and the panel then shows entry n. Payments wait as pending sets in the
// reward manager until CollectEverything plays them through the reward panel, so totals are
// compared after that call. Shown reads a row's own active flag, which does not depend on whether
// the panel around it is open.
bool Shown(engine::GameObject* row) {
  return row->activeSelf();
}

TEST_F(EventTest, TheSecondCityStartsADayOfRushAndPaysNothing) {
  EventWorld& w = Start();
  w.data().SetCityLevel(1);
  w.rush().HanldeBoardRushOnNewCity();
  ASSERT_TRUE(w.rush().isRunning);
  const engine::DateTime finish = w.data().GetBoardRushTime();
  EXPECT_NEAR((finish - w.Now()).TotalMinutes(), 1440, 0.1);
  EXPECT_EQ(w.QueuedPanels(), (Strings{"BoardRush@0"}));
  // The city that starts the rush leaves no reward set waiting.
  EXPECT_EQ(testsupport::PendingSets(w.rewards()), 0);
  // The panel shows what the second city will pay.
  const auto& second = w.assets().boardRushDataSO.CitiesData[1].rewards;
  EXPECT_EQ(
      w.rushView().PanelMoneyRewardText->text(),
      game::CurrencyManager::GetDigitWithSpecialChar(second[0].As<CashReward>()->cashAmount, ","));

  // A rush that runs is extended by another day.
  w.rush().HanldeBoardRushOnNewCity();
  // The extension counts from the old finish and not from the present moment, so two calls give
  // 2880 minutes in all. The comparison is exact because both sides derive from the same stored
  // time.
  EXPECT_EQ(w.data().GetBoardRushTime(), finish.AddMinutes(1440));
  EXPECT_EQ(DesignNames(*w.events, "LiveOps"), (Strings{"BoardRush/Start", "BoardRush/Update"}));
}

TEST_F(EventTest, TheThirdCityPaysTheSecondCitysRewardsThroughTheRewardPanel) {
  EventWorld& w = Start();
  w.data().SetCityLevel(1);
  w.rush().HanldeBoardRushOnNewCity();
  // The totals are read after the rush has started and before the third city, so the later
  // difference is that city's payment alone.
  const uint64_t money = w.data().GetTotalMoney();
  const int dice = w.data().GetTotalDice();
  w.data().SetCityLevel(2);
  w.rush().HanldeBoardRushOnNewCity();
  ASSERT_EQ(testsupport::PendingSets(w.rewards()), 1) << "saved before anything shows";
  // The result is kept instead of asserted at once, so that logged errors are reported before a
  // failed assertion ends the test.
  const bool collected = w.CollectEverything();
  for (const auto& e : w.LoggedErrors()) ADD_FAILURE() << e;
  ASSERT_TRUE(collected) << testsupport::PanelShown(w.rewards())
                         << testsupport::RewardsShowing(w.rewards())
                         << testsupport::PendingSets(w.rewards()) << " style "
                         << int(w.rewards().style);

  const auto& paid = w.assets().boardRushDataSO.CitiesData[1].rewards;
  // The rewards are read by position: this test relies on entry 1 listing cash first and dice
  // second.
  EXPECT_EQ(w.data().GetTotalMoney(), money + paid[0].As<CashReward>()->cashAmount);
  EXPECT_EQ(w.data().GetTotalDice(), dice + paid[1].As<DiceReward>()->diceAmount);
  EXPECT_GT(w.album().model()->PlayerAllCardsCount(), 0) << "the pack's cards are kept";
  for (const auto& e : w.LoggedErrors()) ADD_FAILURE() << e;
  const auto& cities = w.assets().citiesMapSO.cityMapDatas;
  const auto& designs = w.outside.designs;
  // The log is read from its end: the pack's own entry comes last, and the rush's completion,
  // named after the completed city at index 1, comes just before it.
  EXPECT_EQ(designs.back(), "Album Pack:1 Star:Board Rush");
  EXPECT_EQ(designs[designs.size() - 2], "Board Rush:Complete:" + cities[1].cityName);
  // Cash and dice are the two resource entries; the album pack appears among the designs instead.
  ASSERT_EQ(w.outside.resources.size(), 2u);
  EXPECT_EQ(w.outside.resources[0].currency, "Money");
  EXPECT_EQ(w.outside.resources[1].currency, "Dice");
  EXPECT_EQ(w.outside.resources[1].itemId, "BoardRush");
  // The panel now shows the third city's rewards.
  const auto& shown = w.assets().boardRushDataSO.CitiesData[2].rewards;
  // Level 2 has just paid entry 1, and the panel has already moved on to entry 2.
  EXPECT_EQ(w.rushView().PanelDiceRewardText->text(),
            std::to_string(shown[1].As<DiceReward>()->diceAmount));
}

// Which entry pays, what it pays and what the panel shows.
TEST_F(EventTest, WhatACityPaysAndShows) {
  // Two cash rewards tell paying from showing: 100 + 200 = 300 is paid, while the single money row
  // shows 200.
  const RewardList twoCash = {CashReward{100}, CashReward{200}};
  // With no cash in this list the money row has to be hidden, and the pack makes the album row
  // appear.
  const RewardList dicePack = {DiceReward{7}, AlbumReward{AlbumType::Pro}};
  struct Case {
    const char* name;
    // Level 3 pays entry 2 and shows entry 3. Level 500 would need entries 499 and 500, which the
    // list does not have, so entry 0 serves for both.
    int cityLevel;
    bool running;
    uint64_t paidCash;
    int paidDice;
    std::string shownMoney;  // "" while the money row is hidden
    bool albumRow;
  } cases[] = {
      {"the cash adds up and the last one shows", 3, true, 300, 0, "200", false},
      {"the second city pays nothing", 1, false, 0, 0, "", true},
      {"a city past the list uses entry 0", 500, true, 0, 7, "", true},
      {"no rush, no pay", 3, false, 0, 0, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's own world is dropped before a case builds another one, and each case gets its
    // own directory so that no saved state carries over.
    world_.reset();
    testsupport::TempDir dir("board-rush-table");
    WorldOptions options;
    // The first four entries are overwritten, which needs a list of at least four. Level 1 thus
    // shows entry 1 with its pack, and level 3 shows entry 3 with its cash.
    options.tweakConfig = [&](game::config::ConfigAssets& a) {
      auto& cities = a.boardRushDataSO.CitiesData;
      cities[0].rewards = dicePack;
      cities[1].rewards = dicePack;
      cities[2].rewards = twoCash;
      cities[3].rewards = twoCash;
    };
    EventWorld w(dir.path(), options);
    // The hour of rush has to be there before the new city is handled. The second-city case leaves
    // it out, since that city starts the rush itself.
    if (c.running) w.rush().IncreaseBoardRushTime(60);
    const uint64_t money = w.data().GetTotalMoney();
    const int dice = w.data().GetTotalDice();
    w.data().SetCityLevel(c.cityLevel);
    w.rush().HanldeBoardRushOnNewCity();
    ASSERT_TRUE(w.CollectEverything());
    // The difference is unsigned: a loss of money would wrap round to a huge number and fail the
    // check as well.
    EXPECT_EQ(w.data().GetTotalMoney() - money, c.paidCash);
    EXPECT_EQ(w.data().GetTotalDice() - dice, c.paidDice);
    const game::BoardRushView& view = w.rushView();
    // This holds for the row without a rush alone. Its panel columns are not checked, because no
    // rush has filled the panel.
    if (!c.running && c.cityLevel != 1) {
      EXPECT_FALSE(w.rush().isRunning);
      continue;
    }
    EXPECT_EQ(Shown(view.PanelMoneyObjectReward), !c.shownMoney.empty());
    if (!c.shownMoney.empty()) {
      EXPECT_EQ(view.PanelMoneyRewardText->text(), c.shownMoney);
    }
    EXPECT_EQ(Shown(view.PanelAlbumObjectReward), c.albumRow);
  }
}

TEST_F(EventTest, APowerUpRewardStartsTheRush) {
  EventWorld& w = Start();
  // The power-up goes through the general reward path, with no city involved, and is given 30
  // minutes. The finish is compared after collecting, so half a minute of tolerance covers the
  // time the panel takes.
  w.rewards().GetMultipleRewards(
      {std::make_shared<game::RewardManagerPowerup>(
          std::make_shared<game::PowerUpReward>(game::config::PowerUpType::BoardRush, 30))},
      "Test", std::make_shared<game::DefaultRewardHeaderConfig>(), nullptr, game::RewardStyle::None,
      true, false, game::SceneType::Board);
  ASSERT_TRUE(w.CollectEverything());
  EXPECT_TRUE(w.rush().isRunning);
  EXPECT_NEAR((w.data().GetBoardRushTime() - w.Now()).TotalMinutes(), 30, 0.5);
}

TEST_F(EventTest, TheIconOpensThePanelOnlyWhileTheRollGateIsOpen) {
  EventWorld& w = Start();
  w.rush().IncreaseBoardRushTime(15);
  // The same click is made twice with just the gate changed in between, so the gate alone explains
  // the different outcome. The half second gives the panel time to open in both cases.
  w.hub().canRollAgain = false;
  w.rushView().BtnBoardRushIcon->onClick.Invoke();
  w.RunFor(0.5);
  EXPECT_FALSE(w.rushView().IsShown());
  w.hub().canRollAgain = true;
  w.rushView().BtnBoardRushIcon->onClick.Invoke();
  w.RunFor(0.5);
  EXPECT_TRUE(w.rushView().IsShown());
  w.rushView().BtnOk->onClick.Invoke();
  EXPECT_TRUE(w.RunUntil([&] { return !w.rushView().IsShown(); }, 2));
}

TEST_F(EventTest, WithoutItsConfigurationBoardRushStaysOff) {
  EventWorld& w = Start(
      {.tweakConfig = [](game::config::ConfigAssets& a) { a.boardRushDataSO.CitiesData.clear(); }});
  // The empty list is reported during the start, before a city or a grant asks for the rush.
  EXPECT_TRUE(w.LogContains("BoardRushDataSO is not initialized."));
  w.data().SetCityLevel(1);
  w.rush().HanldeBoardRushOnNewCity();
  // A direct grant is refused too, not just the start by city.
  w.rush().IncreaseBoardRushTime(15);
  EXPECT_FALSE(w.rush().isRunning);
  EXPECT_TRUE(DesignNames(*w.events, "LiveOps").empty());
}

}  // namespace
}  // namespace eventtest
