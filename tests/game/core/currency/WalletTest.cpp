// The wallet's money, dice, house tokens, XP and tokens: what is stored, who
// is told and in which order, and the boundaries.

#include <limits>

#include "game/core/Features/AnalyticsFeatures.h"
#include "tests/game/core/hub/HubFixture.h"

namespace hubtest {
namespace {

using Flow = game::IOutsideAnalytics::ResourceFlow;

// The log is cleared after the hub has started, so a test that compares log.calls as a whole list
// sees just the calls of its own steps.
class WalletTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    StartHub(true, false);
    log.Clear();
  }
};

TEST_F(WalletTest, CanBuyAtExactlyThePriceAndOneUnitMore) {
  dm->SetTotalMoney(1000);
  // The price is inclusive: 1000 of 1000 is enough, and a passing check tells nobody.
  EXPECT_TRUE(wallet->CanBuy(1000));
  EXPECT_TRUE(log.calls.empty());

  EXPECT_FALSE(wallet->CanBuy(1001));
  // A refused purchase does more than return false: it activates the finished-money offer first
  // and then sends the snapshot. The whole list is compared, so an extra call or a swapped order
  // fails here.
  EXPECT_EQ(log.calls, (std::vector<std::string>{
                           "FinishedCurrencySpecialOfferManager::"
                           "ActivateTimelessFinishedMoneyPackage(1)",
                           "VevivedivScript::SendPlayerSnapshot(CashFinished)",
                       }));
  EXPECT_EQ(dm->GetTotalMoney(), 1000u) << "CanBuy never spends";
  EXPECT_EQ(sdk->Named("Player/CashFinished").at(0).body["Body"]["Cash"], 1000);
}

TEST_F(WalletTest, AddMoneyStoresThenTellsTheListenersInOrder) {
  dm->SetTotalMoney(1000);
  dm->SetGameMultiplier(3);
  // The multiplier of 3 applies, so 100 becomes a gain of 300 and the total goes from 1000 to
  // 1300. The quick-win task is given the gain, while the icon, bot and friend listeners are given
  // the new total.
  wallet->AddMoney(100, nullptr, false, true, false, 0);
  EXPECT_EQ(dm->GetTotalMoney(), 1300u);
  EXPECT_EQ(log.calls, (std::vector<std::string>{
                           "BuildingIconManager::CheckForAvailableBuild(1300)",
                           "BotManager::MoneyChanged(1300)",
                           "FriendsController::CheckBotFriendTriggerCash(1300)",
                           "QuickWinController::ProgressTask(300)",
                           "SoundManager::PlayAudioClip(13)",  // the money burst
                       }));
  // The text holds its groups of three digits in reverse order, so 1300 reads "300,1" and a total
  // below 1000 looks unchanged.
  EXPECT_EQ(view.moneyText, "300,1");
  EXPECT_EQ(wallet->moneyTextValue, 1300u);
  EXPECT_TRUE(analytics.resources.empty()) << "callers report their own gains";
}

TEST_F(WalletTest, TileMoneyPlaysTheBoardSound) {
  wallet->AddMoney(50, nullptr, true, false, true, 90);
  EXPECT_EQ(sound.played.back(), game::SoundType::MoneyParticle_SpreadingMoneyBoard);
}

TEST_F(WalletTest, AMoneyAdditionThatWouldWrapSaturates) {
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  // There is room for 10 more, so adding 100 stops at the maximum, and the quick-win task must be
  // told 10 instead of 100.
  dm->SetTotalMoney(kMax - 10);
  wallet->AddMoney(100, nullptr, false, false, false, 0);
  EXPECT_EQ(dm->GetTotalMoney(), kMax);
  EXPECT_EQ(log.Count("QuickWinController::ProgressTask(10)"), 1) << "the amount really gained";

  // Here the starting total is tiny and the trouble lies in the multiplication: a tenth of the
  // maximum times 1000 does not fit in 64 bits. Guarding the addition alone could let a small
  // wrapped product through.
  dm->SetTotalMoney(5);
  dm->SetGameMultiplier(1000);
  wallet->AddMoney(kMax / 10, nullptr, false, true, false, 0);  // the product alone wraps
  EXPECT_EQ(dm->GetTotalMoney(), kMax);
}

TEST_F(WalletTest, ALossStopsAtZeroAndReportsWhatWasTaken) {
  dm->SetTotalMoney(200);
  // 500 is asked for and 200 is there, so 200 is taken. The analytics record must carry that 200,
  // or the reported sinks would exceed what the player lost.
  wallet->LoseMoney(500, "Board", "City0_Tax", nullptr, false, 0);
  EXPECT_EQ(dm->GetTotalMoney(), 0u);
  ASSERT_EQ(analytics.resources.size(), 1u);
  EXPECT_EQ(analytics.resources[0].flow, Flow::Sink);
  EXPECT_EQ(analytics.resources[0].currency, "Money");
  EXPECT_EQ(analytics.resources[0].amount, 200);
  EXPECT_EQ(analytics.resources[0].itemType, "Board");
  EXPECT_EQ(analytics.resources[0].itemId, "City0_Tax");
  // A loss tells the bots before the building icons, the reverse of the order for a gain.
  EXPECT_EQ(log.calls,
            (std::vector<std::string>{"BotManager::MoneyChanged(0)",
                                      "BuildingIconManager::CheckForAvailableBuild(0)"}));
  EXPECT_EQ(view.moneyText, "0");

  // Neither call takes money: the first asks for zero, the second finds the wallet empty. Both
  // must leave the analytics list at its one record.
  wallet->LoseMoney(0, "Board", "x", nullptr, false, 0);
  wallet->LoseMoney(10, "Board", "x", nullptr, false, 0);  // nothing left to take
  EXPECT_EQ(analytics.resources.size(), 1u);
}

TEST_F(WalletTest, ATileLossShowsTheNewTotalWhenItsTextEnds) {
  dm->SetTotalMoney(1000);
  // Puts "000,1" into the view first, so the later check can tell an untouched text from one that
  // was never set.
  wallet->ShowMoney();
  // The stored total drops to 700 within the call, while the view is handed a callback for the end
  // of the loss text. Running that callback by hand below plays the end of the animation.
  wallet->LoseMoney(300, "Board", "x", nullptr, true, 0);
  EXPECT_EQ(dm->GetTotalMoney(), 700u);
  EXPECT_EQ(log.Count("View::LoseMoneyOnTitle(300)"), 1);
  EXPECT_EQ(view.moneyText, "000,1") << "the text jumps only when the loss text ends";
  ASSERT_TRUE(view.pendingLossText);
  view.pendingLossText();
  EXPECT_EQ(view.moneyText, "700");
}

TEST_F(WalletTest, AddedDiceAreStoredAtOnceAndShownWhenTheirFlightEnds) {
  dm->SetTotalDice(10);
  dm->SetGameMultiplier(2);
  // 3 dice times the multiplier of 2 make 6, so the store goes from 10 to 16 before anything is
  // animated. A save during the flight therefore already holds the new dice.
  wallet->AddDice(3, nullptr, true);
  EXPECT_EQ(dm->GetTotalDice(), 16);
  EXPECT_EQ(log.Count("BottomGameplayMenu::playAddDiceAnimation(6)"), 0);
  RunFor(0.15);
  EXPECT_EQ(log.Count("View::ItemAnimation(0,6)"), 1);
  EXPECT_EQ(log.Count("BottomGameplayMenu::UpdateDiceTotalText"), 1);
  EXPECT_EQ(log.Count("BottomGameplayMenu::playAddDiceAnimation(6)"), 1);
  EXPECT_EQ(log.Count("UiManager::UpdateDiceText"), 1);
}

TEST_F(WalletTest, AFlightOfNoIconsStillRunsWhatWaitsForIt) {
  // With no icon there is no animation whose end could trigger the follow-up work, so the total
  // text must still be refreshed without one.
  wallet->AddDice(0, nullptr, false);
  RunFor(0.15);
  EXPECT_EQ(log.Count("BottomGameplayMenu::UpdateDiceTotalText"), 1) << "the dice are shown";
  EXPECT_TRUE(log.StartingWith("BottomGameplayMenu::playAddDiceAnimation").empty());
  EXPECT_TRUE(log.StartingWith("View::ItemAnimation").empty());

  int tokensDone = 0;
  game::CurrencyManager::ItemTemplate token = [](engine::Transform*) { return nullptr; };
  wallet->AddTournamentToken(0, {}, nullptr, token, [&] { ++tokensDone; });
  wallet->AddQuickWinToken(0, {}, nullptr, [&] { ++tokensDone; });
  // Both callbacks have run by the time the calls return, with no time advanced in between. A
  // caller that waits for the tokens would otherwise hang on a count of zero.
  EXPECT_EQ(tokensDone, 2);

  dm->SetNextLevelXp(100);
  // The text is emptied so that the "0" below can come only from a refresh made by AddXp.
  view.xpText.clear();
  wallet->AddXp(0, {}, false, true);
  EXPECT_EQ(view.xpText, "0");
}

TEST_F(WalletTest, LosingDiceRefreshesTheDisplays) {
  dm->SetTotalDice(10);
  wallet->LoseDice(4, false);
  EXPECT_EQ(dm->GetTotalDice(), 6);
  // The displays are refreshed inside the call itself, whereas added dice wait for their flight.
  EXPECT_EQ(log.calls, (std::vector<std::string>{
                           "BottomGameplayMenu::UpdateDiceTotalText",
                           "BottomGameplayMenu::UpdateDiceMultiplierView(0,0)",
                           "NextHeistController::UpdateMultiplier(-1)",
                           "UiManager::UpdateDiceText",
                       }));
}

TEST_F(WalletTest, HouseTokens) {
  wallet->AddHouse(3, {});
  EXPECT_EQ(dm->GetHouseToken(), 3);
  EXPECT_EQ(view.houseText, "3");
  wallet->LoseHouse(1);
  EXPECT_EQ(view.houseText, "2");
}

TEST_F(WalletTest, XpStaysWithinTheLevelAndTheBarNeverDividesByZero) {
  dm->SetLastLevelXp(100);
  dm->SetNextLevelXp(200);
  dm->SetXP(150);
  dm->SetMaxReachedXP(150);
  // 150 + 500 is cut to the level's upper bound of 200, which fills the bar: (200 - 100) / (200 -
  // 100) = 1.
  wallet->AddXp(500, {}, false, false);
  EXPECT_EQ(dm->GetXP(), 200);
  EXPECT_EQ(dm->GetMaxReachedXP(), 200);
  EXPECT_FLOAT_EQ(view.xpFill, 1.0f);

  // The floor is zero, not the level's lower bound of 100. The raw fill would be (0 - 100) / 100 =
  // -1, so the bar has to be clamped as well.
  wallet->LoseXp(1000);
  EXPECT_EQ(dm->GetXP(), 0);
  EXPECT_EQ(dm->GetMaxReachedXP(), 200) << "the highest XP never falls";
  EXPECT_FLOAT_EQ(view.xpFill, 0.0f);

  // (120 - 100) / (200 - 100) = 0.2: the bar measures progress inside the level, not the total XP.
  dm->SetXP(120);
  wallet->ShowXP(false, false);
  EXPECT_FLOAT_EQ(view.xpFill, 0.2f);

  // Equal bounds (not set yet on a fresh install): an empty bar, not NaN.
  dm->SetLastLevelXp(0);
  dm->SetNextLevelXp(0);
  wallet->ShowXP(true, true);
  EXPECT_FLOAT_EQ(view.xpFill, 0.0f);
}

TEST_F(WalletTest, AShieldCapacityBeyondTheRowShowsTheWholeRow) {
  view.rowLength = 5;
  dm->SetMaxShield(8);
  dm->SetCurrentShield(7);
  // Capacity 8 and 7 held shields are both cut to the 5 entries of the row for display, so no icon
  // past its end is addressed.
  wallet->ShowCurrencies();
  EXPECT_EQ(view.shieldIcons, 5);
  EXPECT_EQ(view.activeShields, 5);
  EXPECT_TRUE(LogContains("exceeds the 5 entries of the shield row"));
  EXPECT_EQ(dm->GetMaxShield(), 8) << "the stored capacity is kept";

  // Both steps overshoot, 8 - 10 and 7 - 100, and must end at zero instead of giving the row a
  // negative count.
  wallet->IncreaseMaxShield(-10);
  wallet->LoseShield(100);
  EXPECT_EQ(dm->GetCurrentShield(), 0);
  EXPECT_EQ(view.shieldIcons, 0);
}

}  // namespace
}  // namespace hubtest
