// What each tile kind does on landing: the cash it pays or takes with the
// multiplier, the price labels and their refresh on a new city, the raids,
// the flows of features that are not part of the game yet, and the roll gate
// re-opened at the end of every landing.

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/board/Board/BoardManager.h"
#include "game/board/Board/DiceManager.h"
#include "game/board/TileAction/ColorHouseLevelScript.h"
#include "game/board/TileAction/ColorTileScript.h"
#include "game/board/TileAction/TaxTileScript.h"
#include "game/board/TileAction/UtilityTileScript.h"
#include "game/board/UI/BoardView.h"
#include "game/core/Features/Ui/ISceneController.h"
#include "game/social/CommunityChest/CommunityChestController.h"
#include "tests/game/board/BoardTestFixture.h"

namespace boardtest {
namespace {

// Round figures for city 0, the city these tests start in unless they set another, so the expected
// cash can be worked out by hand. A test with its own tweakConfig calls this first and then
// changes what it needs.
void Tables(game::config::ConfigAssets& a) {
  a.gameMultiplierDataSO.multiplierState = {{0, 1}, {0, 2}, {0, 5}, {0, 10}};
  a.colorTileDataSO.cityColorTileDatas[0].reward = 1000;
  a.utilityTileDataSO.cityUtilityTileDatas[0].diceMultiplier = 400;
  a.taxTileDataSO.cityTaxTileDatas[0].penalty = 5000;
  a.goTileDataSO.cityGoTileDatas[0].reward = 2000;
}

WorldOptions WithMultiplier(int m, std::function<void(platform::PlayerPrefs&)> more = {}) {
  WorldOptions o;
  o.tweakConfig = Tables;
  o.savedState = [m, more](platform::PlayerPrefs& p) {
    p.SetInt("GameMultiplier", m);
    p.SetInt("TotalDice", 100);
    p.SetString("TotalMoney", "100000");
    p.SetInt("ExtraColorTileReward", 200);
    p.SetInt("ExtraGoReward", 100);
    // Runs last, so a test can replace a value set above, as the tax test does with TotalMoney.
    if (more) more(p);
  };
  return o;
}

// Walks from `from` with the faces and returns the change of the cash.
int64_t Land(BoardWorld& w, int from, int a, int b) {
  w.board().CharacterTileStand = from;
  w.data().SetCharacterTileIndex(from);
  // Converted to signed because the wallet is unsigned and a tile that takes cash has to give a
  // negative change.
  const int64_t before = int64_t(w.data().GetTotalMoney());
  // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void. A
  // failed roll is reported and the function goes on.
  EXPECT_TRUE(w.RollWithFaces(a, b));
  // Waiting for the gate lets callers land repeatedly in the same world. Tile numbers wrap at 40:
  // 38 + 1 + 2 is tile 1.
  EXPECT_TRUE(w.RunUntilIdle()) << "the landing on " << (from + a + b) % 40
                                << " left the roll gate closed";
  return int64_t(w.data().GetTotalMoney()) - before;
}

TEST_F(BoardTest, CashTilesPayWithTheMultiplierAndShowTheirPrices) {
  struct Case {
    const char* what;
    int multiplier;
    int from, a, b;
    int64_t change;
  };
  const Case cases[] = {
      {"colour tile 6: (1000 + 200) x 5", 5, 3, 1, 2, 6000},
      {"utility 12: (400 x 7 + 0) x 2", 2, 5, 3, 4, 5600},
      {"tax 4: 5000 whatever the multiplier", 10, 1, 1, 2, -5000},
      {"start tile landed on: (2000 + 100) x 2", 2, 37, 1, 2, 4200},
      {"start tile passed, colour 1 landed on", 1, 38, 1, 2, 2100 + 1200},
      {"empty corner 20", 10, 17, 1, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& w = Start(WithMultiplier(c.multiplier));
    EXPECT_EQ(Land(w, c.from, c.a, c.b), c.change);
  }
  // The last case's world, with multiplier 10, is still up: the labels show the price before the
  // multiplier, 1200 and not 12000. The three-digit groups stand in reverse order in the text, so
  // 1200 reads "200,1". The utility label is the price per point of the dice sum.
  auto& w = world();
  EXPECT_EQ(w.board().GetTile<game::ColorTileScript>(6)->rewardText, "200,1 تومان");
  EXPECT_EQ(w.board().GetTile<game::UtilityTileScript>(12)->rewardText, "400 تومان");
  EXPECT_EQ(w.board().GetTile<game::TaxTileScript>(4)->costText, "000,5 تومان");
}

TEST_F(BoardTest, AStoredMultiplierBelowOnePaysTileCashOnceAsTheWalletDoes) {
  WorldOptions options = WithMultiplier(
      1, [](platform::PlayerPrefs& p) { p.SetInt("ExtraDoubleRollMoneyReward", 300); });
  options.tweakConfig = [](game::config::ConfigAssets& a) {
    Tables(a);
    a.doubleRollDiceDataSO.DoubleRollData[0].CashReward = 700;
  };
  auto& w = Start(options);
  for (int stored : {0, -3}) {
    SCOPED_TRACE("stored multiplier " + std::to_string(stored));
    w.data().SetGameMultiplier(stored);
    w.data().SetCharacterTileIndex(6);
    // Read once for both payments, so the second check is cumulative: 1200 + 1000 = 2200. If the
    // stored 0 were used as it is, the difference would be 0.
    const uint64_t before = w.data().GetTotalMoney();
    w.board().GetTile<game::ColorTileScript>(6)->GetReward();
    EXPECT_TRUE(w.RunUntilIdle());
    EXPECT_EQ(w.data().GetTotalMoney() - before, 1200u) << "(1000 + 200) x 1";
    w.dice().PayDoublesReward();
    EXPECT_TRUE(w.RunUntilIdle());
    EXPECT_EQ(w.data().GetTotalMoney() - before, 1200u + 1000u) << "the doubles (700 + 300) x 1";
  }
}

TEST_F(BoardTest, ANewCityRefreshesEveryPriceLabelAndTheDrawnLabelsFollow) {
  auto& w = Start({.savedState = [](platform::PlayerPrefs& p) {
    p.SetInt("TotalDice", 100);
    p.SetString("TotalMoney", "100000");
  }});
  auto* view = w.engine().FindObjectOfType<game::BoardView>();
  ASSERT_TRUE(view);
  // The text on the board view, as opposed to PriceText, which is the tile's own value; comparing
  // the two shows that the view follows the tile.
  auto drawn = [&](int tile) { return view->tiles[tile].price->text(); };
  EXPECT_EQ(drawn(4), "500,1 تومان") << "Tehran's tax";

  // Isfahan is unlocked, with a bonus on the colour tiles, and the hub
  // refreshes the board as it does for a new city.
  w.data().SetCityLevel(1);
  // Set before the hub's refresh, so that the labels renewed there already contain the bonus.
  w.data().SetExtraColorTileReward(30);
  w.hub().NewCityUnlocked();
  w.engine().Frame();
  struct Case {
    int tile;
    const char* label;
  };
  // 2600 shows as "600,2" on tiles 4 and 38; the 450 of colour tile 1 includes the bonus of 30.
  for (const Case& c : {Case{4, "600,2 تومان"}, Case{38, "600,2 تومان"}, Case{1, "450 تومان"},
                        Case{12, "68 تومان"}}) {
    SCOPED_TRACE("tile " + std::to_string(c.tile));
    EXPECT_EQ(w.board().tiles[c.tile]->PriceText(), c.label);
    EXPECT_EQ(drawn(c.tile), c.label);
  }
  EXPECT_EQ(drawn(0), "") << "the start tile has no price";
  // The tax tile takes what it shows.
  EXPECT_EQ(Land(w, 1, 1, 2), -2600);
}

TEST_F(BoardTest, TheColourTileBonusOfALevelUpAndItsResetShowOnTheLabels) {
  auto& w = Start(WithMultiplier(1));
  auto* view = w.engine().FindObjectOfType<game::BoardView>();
  ASSERT_TRUE(view);
  auto label = [&] { return w.board().tiles[6]->PriceText(); };
  EXPECT_EQ(label(), "200,1 تومان");

  // Adds to the 200 already saved: 1000 + 200 + 50 = 1250.
  w.hub().GetLevelUpReward({game::config::LevelUpRewardType::ColorTileReward, 50});
  w.engine().Frame();
  EXPECT_EQ(label(), "250,1 تومان");
  EXPECT_EQ(view->tiles[6].price->text(), "250,1 تومان");

  // Clears the whole bonus, the 200 from the save as well as the 50 just won, which leaves the
  // table's 1000.
  w.hub().ResetAllLevelUpRewards();
  w.engine().Frame();
  EXPECT_EQ(label(), "000,1 تومان") << "the bonus is gone";
  EXPECT_EQ(view->tiles[6].price->text(), "000,1 تومان");
}

TEST_F(BoardTest, ACityPastTheEndOfATableUsesItsLastEntryAndAnEmptyTablePaysNothing) {
  WorldOptions o = WithMultiplier(1, [](platform::PlayerPrefs& p) { p.SetInt("CityLevel", 5); });
  o.tweakConfig = [](game::config::ConfigAssets& a) {
    Tables(a);
    auto& colour = a.colorTileDataSO.cityColorTileDatas;
    // With two entries, city 5 lies past the end and falls back to index 1: 3000, plus the saved
    // bonus of 200.
    colour.resize(2);
    colour[0].reward = 1000;
    colour[1].reward = 3000;
    a.utilityTileDataSO.cityUtilityTileDatas.clear();
  };
  auto& w = Start(o);
  EXPECT_EQ(Land(w, 3, 1, 2), 3000 + 200) << "colour tile 6 in city 5 of a two-city table";
  EXPECT_TRUE(w.LogContains("has no entry for city 5; the last entry is used"));
  // 5 + 3 + 4 is tile 12. Land also requires the roll gate to re-open, so an empty table must not
  // stop the landing half way.
  EXPECT_EQ(Land(w, 5, 3, 4), 0) << "utility 12 with no table";
  EXPECT_TRUE(w.LogContains("has no entries; the tile pays nothing"));
}

TEST_F(BoardTest, TaxNeverTakesMoreThanThePlayerHas) {
  auto& w =
      Start(WithMultiplier(1, [](platform::PlayerPrefs& p) { p.SetString("TotalMoney", "1200"); }));
  // The tax is 5000 and the player has 1200, so only the 1200 is taken. Money is unsigned: a plain
  // subtraction would wrap to a huge sum.
  EXPECT_EQ(Land(w, 1, 1, 2), -1200);
  EXPECT_EQ(w.data().GetTotalMoney(), 0u);
}

// Records the raids it is asked for and plays their end: the next kind is
// stored and the roll gate re-opens as a raid's reward would.
class RecordingScenes : public game::ISceneController {
 public:
  void LoadSceneHeist(Action before, Action after, Action = {}) override {
    Load("Heist", 1, before, after);
  }
  void LoadSceneShutdown(Action before, Action after, Action = {}) override {
    Load("ShutDown", 2, before, after);
  }
  std::vector<std::string> loads;

 private:
  // Either callback may be empty. Without the last call here, Land would wait in vain for the roll
  // gate.
  void Load(const char* name, int next, Action& before, Action& after) {
    loads.push_back(name);
    if (before) before();
    if (after) after();
    // ShutDown stores 2 and the next raid is a Heist; Heist stores 1 and the next is a ShutDown.
    // This is what makes the first city alternate.
    game::DataManager::Instance()->SetShutdownAndHeistForced(next);
    game::GameManager::instance()->setCanRollAgain(true, 1.3f, true);
  }
};

TEST_F(BoardTest, RailroadsAlternateTheRaidsInTheFirstCityAndDrawThemLater) {
  RecordingScenes scenes;
  auto options = WithMultiplier(1);
  options.sceneController = &scenes;
  auto& w = Start(options);
  // Empty scenes under the raids' names. The test of railroad 35 below has neither these nor a
  // scene controller and gets the "not built yet" log instead of a raid.
  w.engine().scenes().RegisterScene("ShutDown", [](engine::Scene&) {});
  w.engine().scenes().RegisterScene("Heist", [](engine::Scene&) {});
  for (int i = 0; i < 3; ++i) Land(w, 3, 1, 1);  // railroad 5
  EXPECT_EQ(scenes.loads, (std::vector<std::string>{"ShutDown", "Heist", "ShutDown"}));
  // Each raid is announced by a player snapshot first.
  EXPECT_EQ(w.sdk().Count("Player/EnterToShutdown"), 2);
  EXPECT_EQ(w.sdk().Named("Player/EnterToHeist").at(0).body["Body"]["City"], 0);

  // Later cities draw by the city's chance.
  w.data().SetCityLevel(1);
  // A chance of 1 makes the draw certain. The last raid above was a ShutDown, so alternation would
  // bring a Heist first; five ShutDowns show that the stored kind no longer decides.
  w.assets().railroadTileDataSO.cityRailroadTileDatas[1].shutDownChance = 1.0f;
  scenes.loads.clear();
  for (int i = 0; i < 5; ++i) Land(w, 13, 1, 1);  // railroad 15
  EXPECT_EQ(scenes.loads, std::vector<std::string>(5, "ShutDown"));

  // Switched off by the tester panel: no raid, the gate re-opens at once.
  scenes.loads.clear();
  w.prefs().SetInt("RailroadTileActive", 0);
  Land(w, 23, 1, 1);  // railroad 25
  EXPECT_TRUE(scenes.loads.empty());
}

TEST_F(BoardTest, FlowsOfFeaturesNotBuiltYetLogAndReopenTheRollGate) {
  struct Case {
    const char* what;
    int from, a, b;
    const char* logged;
  };
  const Case cases[] = {
      {"railroad 35 without raid scenes", 32, 1, 2, "raid is not built yet"},
  };
  auto& w = Start(WithMultiplier(1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Land(w, c.from, c.a, c.b), 0);
    EXPECT_TRUE(w.LogContains(c.logged));
  }
}

TEST_F(BoardTest, AChestLandingFeedsTheChestAndReopensTheRollGate) {
  auto& w = Start(WithMultiplier(1));
  EXPECT_EQ(Land(w, 14, 1, 2), 0);
  auto* chest = dynamic_cast<game::CommunityChestController*>(w.hub().communityChestController);
  ASSERT_NE(chest, nullptr);
  ASSERT_TRUE(chest->_model && chest->_model->Enabled());
  EXPECT_EQ(chest->_model->DataJson->CommunityTilesCount, 1);
}

TEST_F(BoardTest, ColourTilesShowTheirSavedHouseLevels) {
  auto& w = Start({.savedState = [](platform::PlayerPrefs& p) {
    // The key is made of the colour name and the tile's index within that colour: LevelBrown0 is
    // board tile 1, LevelBrown1 is tile 3.
    p.SetInt("LevelBrown0", 3);
    p.SetInt("LevelBrown1", 5);
  }});
  auto* first = w.board().GetTile<game::ColorTileScript>(1);
  auto* second = w.board().GetTile<game::ColorTileScript>(3);
  using Houses = std::array<bool, 5>;
  // Level 3 shows the first three houses; level 5 shows the hotel and no houses.
  EXPECT_EQ(first->HouseLevelScript->HouseObjects, (Houses{true, true, true, false, false}));
  EXPECT_FALSE(first->HouseLevelScript->HotelObject);
  EXPECT_EQ(second->HouseLevelScript->HouseObjects, Houses{});
  EXPECT_TRUE(second->HouseLevelScript->HotelObject);
  EXPECT_TRUE(second->IsMax());

  // The fourth house drops 0.3 s after the level goes up.
  first->IncreaseLevel();
  // The saved level goes up at once, before the house has dropped.
  EXPECT_EQ(w.data().GetColorTileLevel(game::TileColor::Brown, 0), 4);
  w.engine().RunFor(0.35);
  EXPECT_TRUE(first->HouseLevelScript->HouseObjects[3]);
  EXPECT_EQ(first->HouseLevelScript->houseAnimator[3].state, "drop");
  // The hotel replaces the houses once its animation has played.
  first->IncreaseLevel();
  w.engine().RunFor(2.5);
  EXPECT_TRUE(first->HouseLevelScript->HotelObject);
  EXPECT_EQ(first->HouseLevelScript->HouseObjects, Houses{});
  // Level 5 is the top, so a further increase changes nothing.
  first->IncreaseLevel();
  EXPECT_EQ(first->GetLevel(), 5);
}

}  // namespace
}  // namespace boardtest
