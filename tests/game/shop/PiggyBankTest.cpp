// The piggy bank in the real game: a bank opens once when its city is
// reached, doubles fill it to its capacity, it is offered when dice run out
// once it holds its minimum, and a purchase breaks it, pays its dice through
// the reward panel and empties it; the last purchase closes it. A restart
// resumes the newest open bank and lets an expired one go silently.

#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TapTarget.h"
#include "engine/ui/Text.h"
#include "game/board/Board/DiceManager.h"
#include "game/core/Data/PiggyBankJsonData.h"
#include "game/core/Features/Tournament/ITournamentPremiumController.h"
#include "game/shop/SpecialOffer/OfferMultiplierInfo.h"
#include "game/shop/SpecialOffer/PiggyBank/PiggyBankController.h"
#include "game/shop/SpecialOffer/PiggyBank/PiggyBankIcon.h"
#include "game/shop/SpecialOffer/PiggyBank/PiggyBankModel.h"
#include "game/shop/SpecialOffer/PiggyBank/PiggyBankView.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Timer/TimerManager.h"
#include "tests/support/FakeContest.h"
#include "tests/support/GameWorld.h"
#include "tests/support/RewardPanelDriver.h"
#include "tests/support/VevivedivRecorder.h"

namespace piggybanktest {
namespace {

using game::PiggyBankController;
namespace config = game::config;

using testsupport::FakeContest;

// Builds a table row that opens on reaching a city. The arguments are mostly plain integers in a
// row, so a swapped pair compiles without a word: price, minimum, capacity, purchases, city, days.
config::PiggyBankDataSO::PiggyBankData Row(int32_t price, int32_t minDice, int32_t capacity,
                                           int32_t purchases, int32_t city, int32_t days) {
  config::PiggyBankDataSO::PiggyBankData row;
  row.Name = "Bank" + std::to_string(city);
  row.Price = price;
  row.MinDiceBeforePurchase = minDice;
  row.MaxDiceCapacity = capacity;
  row.PurchaseCount = purchases;
  row.ActivationType = config::PiggyBankActivationType::ReachCity;
  row.ActivationNumber = city;
  row.ActiveDayCount = days;
  return row;
}

// Runs the real game with a small bank table and a fake contest put in place of its own. Tests
// change the saved entries directly and drive the controller, then look at the panel, the icon and
// the recorded events.
class PiggyBankTest : public gametest::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    recorder_ = std::make_unique<testsupport::VevivedivRecorder>();
    std::ofstream(dataDir() / "settings.json") << R"({"purchaseConfirm": "approve"})";
    // Row 0 opens in the third city: 50 dice at most, 20 to buy, two purchases.
    table_.piggyBankDatas = {Row(49000, 20, 50, 2, 3, 3), Row(0, 0, 100, 1, 5, 5)};
  }
  // Swaps in the test's table and contest once the game is up. The model is rebuilt after the
  // table is set, and only then is the save searched for an open bank, so that search goes by the
  // test's rows. With fresh off the save is left as it was.
  void Start(bool fresh = true, int city = 2) {
    StartGame([&](platform::PlayerPrefs& p) {
      if (!fresh) return;
      p.SetInt("TotalDice", kDice);
      p.SetInt("CityLevel", city);
      p.SetInt("SeeFinishTotalDiceTutorial", 1);
    });
    // A failed ASSERT inside StartGame only leaves that function, so without this return the next
    // line would go on with a game that may not have started.
    if (HasFatalFailure()) return;
    hub()->tournamentPremiumController = &contest_;
    data().PiggyBankDataSO = &table_;
    piggy().model = std::make_unique<game::PiggyBankModel>(data());
    piggy().CheckForActivePiggyBank();
    RunFor(1);
  }
  // The clock moves while no game is running, so no countdown sees the time pass. A bank that ends
  // in the gap is therefore found expired at the next start and does not run out on screen.
  void Restart(engine::TimeSpan later) {
    process_.reset();
    engine().clock().SetUtcNow(engine().clock().UtcNow() + later);
    Start(/*fresh=*/false);
  }
  PiggyBankController& piggy() {
    return *dynamic_cast<PiggyBankController*>(hub()->piggyBankController);
  }
  game::PiggyBankView& view() { return *piggy().view; }
  game::PiggyBankIcon& icon() { return *piggy().icon; }
  game::RewardManager& panel() { return *testsupport::AsRewardPanel(ui().rewardManager()); }
  // Gives the live saved entry, so writing through the pointer changes the bank itself. It is null
  // for a row that has never opened, and after a Restart it must be fetched again.
  game::PiggyBankJsonData::ActivePiggyBankItemInfo* Entry(int row) {
    auto& items = data().PiggyBankJson->ActivePiggyBankItems;
    auto it = items.find(row);
    return it != items.end() ? &it->second : nullptr;
  }
  // Reports city 3 as reached without moving the player, which is the activation that row 0 waits
  // for.
  void Open() {
    piggy().CheckForActivatingPiggyBank(config::PiggyBankActivationType::ReachCity, 3);
  }
  bool IconShown() { return icon().iconRoot->activeInHierarchy(); }
  int IconCount() { return std::stoi(icon().diceCountText->text()); }
  // Opens the panel as a tap on the icon does.
  void TapIcon() {
    // A tap is ignored while a roll is in progress, so wait for the hub first. If the wait fails,
    // the ASSERT ends only this helper; the caller has to check the panel itself.
    ASSERT_TRUE(RunUntil([&] { return hub()->canRollAgain; }, 10));
    piggy().ClickOnIcon();
    RunFor(0.5);
  }
  // Polled until the panel has paid out everything. It taps only when neither the show nor the
  // claim animation is playing and the button accepts taps.
  bool CollectPanel() {
    return RunUntil(
        [&] {
          game::RewardManager& p = panel();
          if (testsupport::PanelShown(p) && !testsupport::ShowPlaying(p) &&
              !testsupport::ClaimPlaying(p) && testsupport::CollectInteractable(p))
            testsupport::TapCollect(p);
          // All three must hold: a hidden panel alone could still have reward sets queued or
          // rewards on screen, and the dice total would be read too early.
          return !testsupport::RewardsShowing(p) && !testsupport::PanelShown(p) &&
                 testsupport::PendingSets(p) == 0;
        },
        60);
  }
  int DesignCount(const std::string& name) { return recorder_->Count("PiggyBank/" + name); }
  // The body of the newest event of that name. An event that was never recorded gives an empty
  // map, since back() on an empty list is undefined.
  game::VevivedivMap LastDesign(const std::string& name) {
    auto events = recorder_->Named("PiggyBank/" + name);
    return events.empty() ? game::VevivedivMap() : events.back().body["Body"];
  }

  static constexpr int kDice = 500;
  // Belongs to the fixture and not to the game, so its counts run on across a Restart. That is
  // what lets a test say an event came once in both runs together.
  std::unique_ptr<testsupport::VevivedivRecorder> recorder_;
  // The game is given the bare addresses of the table and the contest, so both must outlive each
  // game started in a test and cannot be locals of Start.
  config::PiggyBankDataSO table_;
  FakeContest contest_;
};

TEST_F(PiggyBankTest, ARowOpensWhenItsCityIsReachedOnceInALifetime) {
  Start();
  // Other cities open nothing.
  for (int city : {1, 2, 4}) {
    // City 4 lies past row 0's city 3 and still opens nothing: the number has to match exactly. An
    // index of -1 means that no bank is active.
    piggy().CheckForActivatingPiggyBank(config::PiggyBankActivationType::ReachCity, city);
    EXPECT_EQ(piggy().activePiggyBankIndex, -1) << city;
  }
  Open();
  EXPECT_EQ(piggy().activePiggyBankIndex, 0);
  ASSERT_NE(Entry(0), nullptr);
  // No time has run since opening, so the closing date is exactly the row's three days from now.
  EXPECT_EQ(Entry(0)->FinishDate, engine().clock().Now().AddDays(3));
  EXPECT_EQ(Entry(0)->DiceAmount, 0);
  EXPECT_TRUE(IconShown());
  EXPECT_EQ(DesignCount("Start"), 1);
  EXPECT_EQ(LastDesign("Start")["MaxDices"], 50);
  EXPECT_EQ(LastDesign("Start")["Duration"], 3 * 86400);
  // The queue shows the panel by itself.
  ASSERT_TRUE(RunUntil([&] { return view().IsShown(); }, 5));
  EXPECT_EQ(piggy().triggerOpen, "Auto");
  view().ClosePanel();

  // After its days the bank is over, and the city opens it no more.
  RunFor(1);
  // Four days outlast the row's three, so the bank has expired when the game comes back.
  Restart(engine::TimeSpan::FromDays(4));
  EXPECT_FALSE(IconShown());
  Open();
  EXPECT_EQ(piggy().activePiggyBankIndex, -1);
  EXPECT_EQ(DesignCount("Start"), 1) << "opened once";
  // The entry that stays in the save is the mark that this row has had its turn; removing expired
  // entries would let the city open it again.
  EXPECT_NE(Entry(0), nullptr) << "the entry is kept";
}

TEST_F(PiggyBankTest, DoublesFillTheBankUpToItsCapacityAndReportEachFill) {
  Start();
  Open();
  // Five short of the capacity of 50, so the first fill of 10 would reach 55 and has to be cut to
  // 50. The second finds the bank full, adds nothing and is reported all the same.
  Entry(0)->DiceAmount = 45;
  struct Fill {
    int multiplier, expected;
    bool full;
  };
  for (const Fill& f : {Fill{10, 50, true}, Fill{10, 50, true}}) {
    piggy().DoubleRolledDice(f.multiplier);
    EXPECT_EQ(Entry(0)->DiceAmount, f.expected);
    EXPECT_EQ(LastDesign("Update")["DicesCollected"], f.expected);
    EXPECT_TRUE(icon().iconAnimator->GetCurrentStateInfo().IsName("filling"))
        << "the fill replays at full too";
    // Just over the half second the count takes, so the switch from the number to the full label
    // has happened.
    RunFor(0.6);
    EXPECT_EQ(icon().fullLabel->activeSelf(), f.full);
    EXPECT_EQ(icon().diceGroup->activeSelf(), !f.full);
  }
  EXPECT_EQ(DesignCount("Update"), 2);
  // The count runs up over half a second, rounding half to even.
  EXPECT_EQ(game::PiggyBankIcon::CountAt(0, 5, 0.25, 0.5), 2);
  EXPECT_EQ(game::PiggyBankIcon::CountAt(0, 5, 0.5, 0.5), 5);
  EXPECT_EQ(game::PiggyBankIcon::CountAt(0, 5, 0.15, 0.5), 2);
}

TEST_F(PiggyBankTest, RunningOutOfDiceOffersTheBankOnlyFromItsMinimum) {
  Start();
  Open();
  // A newly opened bank shows its panel by itself. It is closed first, so that a panel seen later
  // must come from running out of dice.
  ASSERT_TRUE(RunUntil([&] { return view().IsShown(); }, 5));
  view().ClosePanel();
  RunFor(1);
  // One below row 0's minimum of 20 and the minimum itself.
  for (int dice : {19, 20}) {
    SCOPED_TRACE(dice);
    Entry(0)->DiceAmount = dice;
    piggy().FinishedDice();
    RunFor(2);
    EXPECT_EQ(view().IsShown(), dice >= 20);
    if (!view().IsShown()) continue;
    EXPECT_TRUE(view().activeBuyButton->gameObject().activeSelf());
    EXPECT_FALSE(view().disableButton->gameObject().activeSelf());
    EXPECT_EQ(view().buyButtonText->text(), "49000 تومان");
    EXPECT_EQ(view().availableBuyCountText->text(), "2/2 در دسترس است");
    // One view from the pop-up at opening and one from the offer at 20 dice; the try at 19 must
    // add none.
    EXPECT_EQ(recorder_->Count("PiggyBank/ViewAuto"), 2);
  }
}

TEST_F(PiggyBankTest, TheIconOpensThePanelOnlyBetweenRollsAndShowsTheDisabledLookBelowTheMinimum) {
  Start();
  Open();
  ASSERT_TRUE(RunUntil([&] { return view().IsShown(); }, 5));
  view().ClosePanel();
  RunFor(1);
  Entry(0)->DiceAmount = 5;
  // Stands in for a roll in progress without rolling, so the tap is refused for this reason alone.
  hub()->canRollAgain = false;
  piggy().ClickOnIcon();
  RunFor(0.5);
  EXPECT_FALSE(view().IsShown()) << "a roll is in progress";
  hub()->canRollAgain = true;
  TapIcon();
  ASSERT_TRUE(view().IsShown());
  EXPECT_EQ(piggy().triggerOpen, "Player Choice");
  // With 5 dice against a minimum of 20 the panel still opens, but the buy button gives way to its
  // greyed twin.
  EXPECT_FALSE(view().activeBuyButton->gameObject().activeSelf());
  EXPECT_TRUE(view().disableButton->gameObject().activeSelf());
  EXPECT_EQ(view().diceCountText->text(), "5");
  EXPECT_EQ(view().TotallDiceCountText->text(), "/50");
  // Its information tells the multiplier.
  data().SetGameMultiplier(7);
  view().infoButton->onClick.Invoke();
  RunFor(0.5);
  EXPECT_TRUE(piggy().info->IsShown());
  EXPECT_EQ(piggy().info->multiPlierText->text(), "7");
}

TEST_F(PiggyBankTest, APurchaseBreaksTheBankPaysItsDiceOnceEmptiesItAndTheLastClosesIt) {
  Start();
  Open();
  ASSERT_TRUE(RunUntil([&] { return view().IsShown(); }, 5));
  view().ClosePanel();
  RunFor(1);
  const int before = data().GetTotalDice();
  // Row 0 allows two purchases, so the first pass must leave the bank running and the second must
  // close it.
  for (int purchase = 1; purchase <= 2; ++purchase) {
    SCOPED_TRACE(purchase);
    Entry(0)->DiceAmount = purchase == 1 ? 50 : 30;
    // Noted before buying, because the purchase sets the entry to 0 while the event checked below
    // reports the amount that was in the bank.
    const int dice = Entry(0)->DiceAmount;
    TapIcon();
    ASSERT_TRUE(view().IsShown());
    view().activeBuyButton->onClick.Invoke();
    // Emptied and counted with the hand-over, before the animation.
    ASSERT_TRUE(RunUntil([&] { return Entry(0)->PurchaseCount == purchase; }, 5));
    // At the hand-over the dice leave the bank and wait as one pending reward set, so they are
    // never in both places and cannot be paid twice.
    EXPECT_EQ(Entry(0)->DiceAmount, 0);
    EXPECT_EQ(testsupport::PendingSets(panel()), 1);
    EXPECT_FALSE(testsupport::PanelShown(panel())) << "the bank breaks first";
    // The panel cannot be closed while the bank is breaking, since the reward panel is due only
    // after that.
    EXPECT_FALSE(view().closeButton->interactable());
    RunFor(game::PiggyBankView::kBreakSeconds + 0.2);
    // Either state will do, because the reward panel may already have moved on to showing the
    // rewards themselves.
    EXPECT_TRUE(testsupport::PanelShown(panel()) || testsupport::RewardsShowing(panel()));
    ASSERT_TRUE(CollectPanel());
    // The first purchase adds 50 and the second 30, so the total stands 80 above the start after
    // both.
    EXPECT_EQ(data().GetTotalDice(), before + (purchase == 1 ? 50 : 80));
    EXPECT_EQ(LastDesign("Open")["DicesCollected"], dice);
    if (purchase == 1) {
      // The bank goes on, empty, and takes taps again.
      EXPECT_EQ(piggy().activePiggyBankIndex, 0);
      EXPECT_TRUE(IconShown());
      EXPECT_EQ(icon().diceCountText->text(), "0");
      EXPECT_TRUE(view().closeButton->interactable());
      EXPECT_TRUE(view().infoButton->interactable());
      // The limit stands first and what is left second: the text read 2/2 before any purchase and
      // reads 2/1 after one.
      EXPECT_EQ(view().availableBuyCountText->text(), "2/1 در دسترس است");
      EXPECT_FALSE(view().activeBuyButton->gameObject().activeSelf()) << "empty: below the minimum";
      view().ClosePanel();
      RunFor(1);
    }
  }
  // The last purchase closed everything.
  RunFor(1);
  EXPECT_EQ(piggy().activePiggyBankIndex, -1);
  EXPECT_FALSE(IconShown());
  EXPECT_FALSE(view().IsShown());
  // The countdown is registered under the panel's id and must stop with the bank, or it would run
  // out later for a bank that is already closed.
  EXPECT_FALSE(hub()->timerManager->IsRunning(view().PanelId));
  EXPECT_EQ(data().GetPurchaseTotalCount(), 2);
  EXPECT_TRUE(contest_.crownPrices.empty()) << "no contest ran";
  // One hour is well inside the row's three days, so it is the used-up purchases and not the date
  // that keep the bank closed.
  Restart(engine::TimeSpan::FromHours(1));
  EXPECT_FALSE(IconShown()) << "a bank bought to its limit stays closed";
}

// Buys one bank of each kind while the contest runs. Row 1 costs nothing, needs no minimum, holds
// up to 100 dice and allows one purchase.
TEST_F(PiggyBankTest, ThePremiumContestAddsCrownsOnlyToAPaidBank) {
  Start();
  contest_.running = true;
  for (int row : {0, 1}) {
    SCOPED_TRACE(row);
    piggy().CheckForActivatingPiggyBank(config::PiggyBankActivationType::ReachCity,
                                        row == 0 ? 3 : 5);
    ASSERT_TRUE(RunUntil([&] { return view().IsShown(); }, 5));
    // Forty is enough to buy either row and below both capacities, so price is what sets the two
    // purchases apart for the contest.
    Entry(row)->DiceAmount = 40;
    piggy().ClickOnPurchase();
    ASSERT_TRUE(RunUntil([&] { return Entry(row)->PurchaseCount == 1; }, 5));
    ASSERT_TRUE(CollectPanel());
    view().ClosePanel();
    RunFor(1);
  }
  EXPECT_EQ(contest_.crownPrices, std::vector<int32_t>{49000}) << "a bank of price 0 earns none";
}

TEST_F(PiggyBankTest, ARestartResumesTheNewestOpenBankAndAnExpiredOneEndsSilently) {
  Start();
  Open();
  RunFor(1);
  // A newer bank takes over; after a restart it still runs, not the older.
  engine().clock().SetUtcNow(engine().clock().UtcNow() + engine::TimeSpan::FromHours(2));
  piggy().CheckForActivatingPiggyBank(config::PiggyBankActivationType::ReachCity, 5);
  // Row 0 still has most of its three days left, so the newer row takes over from a bank that is
  // open, not from one that ended.
  EXPECT_EQ(piggy().activePiggyBankIndex, 1);
  Entry(1)->DiceAmount = 7;
  // The 7 was written straight into memory. Without this save the restart would not be sure to
  // bring it back.
  data().CommitPlayerState();
  Restart(engine::TimeSpan::FromHours(1));
  EXPECT_EQ(piggy().activePiggyBankIndex, 1);
  EXPECT_TRUE(IconShown());
  EXPECT_EQ(IconCount(), 7);
  EXPECT_FALSE(view().IsShown()) << "no pop-up on resume";

  // Past both closing times: no icon and no End.
  Restart(engine::TimeSpan::FromDays(6));
  // Six days pass row 1's five and row 0's three, so there is no older bank to fall back on
  // either.
  EXPECT_EQ(piggy().activePiggyBankIndex, -1);
  EXPECT_FALSE(IconShown());
  // The End event belongs to a countdown that runs out during play; a bank found expired at the
  // start reports nothing.
  EXPECT_EQ(DesignCount("End"), 0);
}

TEST_F(PiggyBankTest, TheCountdownEndsTheBankWithItsEndReport) {
  Start();
  Open();
  Entry(0)->DiceAmount = 12;
  ASSERT_TRUE(RunUntil([&] { return view().IsShown(); }, 5));
  EXPECT_FALSE(view().panelTimerText->text().empty());
  EXPECT_EQ(view().panelTimerText->text(), icon().timerText->text());
  // The information panel is left open on purpose, to show that the end of the bank closes it
  // along with the main panel.
  view().infoButton->onClick.Invoke();
  RunFor(0.5);
  ASSERT_TRUE(piggy().info->IsShown());
  // The bank's last seconds.
  Entry(0)->FinishDate = engine().clock().Now().AddSeconds(5);
  // Started again so that the countdown takes up the shortened closing date; changing the entry
  // alone would not be certain to reach a timer already running.
  piggy().StartPiggyBank(0);
  RunFor(6);
  EXPECT_EQ(piggy().activePiggyBankIndex, -1);
  EXPECT_FALSE(IconShown());
  EXPECT_FALSE(view().IsShown());
  EXPECT_FALSE(piggy().info->IsShown());
  ASSERT_EQ(DesignCount("End"), 1);
  // The dice never bought are still in the report, and the time left is 0 because the bank ran its
  // full course.
  EXPECT_EQ(LastDesign("End")["DicesCollected"], 12);
  EXPECT_EQ(LastDesign("End")["Duration"], 0);
}

TEST_F(PiggyBankTest, RolledDoublesFillTheBankWhichIsOfferedWhenDiceRunOutAndPaysOnce) {
  // Each roll banks at least 1, so three doubles are sure to reach a minimum of 3, which they
  // might not do with the table's 20.
  table_.piggyBankDatas[0].MinDiceBeforePurchase = 3;
  StartGame([](platform::PlayerPrefs& p) {
    p.SetInt("TotalDice", 30);
    p.SetInt("CityLevel", 2);
    p.SetInt("SeeFinishTotalDiceTutorial", 1);
    p.SetInt("CustomDiceTest", 1);
  });
  // This test starts the game itself to have its own dice count, so it repeats the table swap from
  // Start. The model again has to be rebuilt after it.
  data().PiggyBankDataSO = &table_;
  piggy().model = std::make_unique<game::PiggyBankModel>(data());
  RunFor(1);
  Open();
  ASSERT_TRUE(RunUntil([&] { return view().IsShown(); }, 5));
  view().ClosePanel();
  // Three doubles of two: tiles 4, 8 and 12, each dropping the multiplier's worth.
  dice().SetRollNumber1(2);
  dice().SetRollNumber2(2);
  int banked = 0;
  for (int roll = 1; roll <= 3; ++roll) {
    SCOPED_TRACE(roll);
    ASSERT_TRUE(RunUntil([&] { return hub()->canRollAgain && !view().IsShown(); }, 30));
    // Added up before the roll, because the bank takes the multiplier in force for that roll.
    banked += data().GetGameMultiplier();
    hub()->RollDice();
    ASSERT_TRUE(RunUntil([&] { return data().GetCharacterTileIndex() == 4 * roll; }, 30));
    EXPECT_EQ(Entry(0)->DiceAmount, banked);
  }
  ASSERT_TRUE(RunUntil([&] { return hub()->canRollAgain; }, 30));
  // Takes away what is left of the 30 dice, so that the roll finds none and the total at the end
  // is exactly what the bank paid.
  data().SetTotalDice(0);
  hub()->RollDice();  // no dice left: the offers run
  // The timeless dice pack comes first; the bank follows it.
  Script("2.0 tap TimelessOfferCloseBtn\n");
  ASSERT_TRUE(RunUntil([&] { return view().IsShown(); }, 10));
  ASSERT_TRUE(view().activeBuyButton->gameObject().activeSelf());
  view().activeBuyButton->onClick.Invoke();
  ASSERT_TRUE(RunUntil([&] { return Entry(0)->PurchaseCount == 1; }, 5));
  ASSERT_TRUE(CollectPanel());
  EXPECT_EQ(data().GetTotalDice(), banked);
  EXPECT_EQ(Entry(0)->DiceAmount, 0);
}

TEST_F(PiggyBankTest, ScriptedTapsReachTheIconAndThePanelsButtons) {
  Start();
  Open();
  ASSERT_TRUE(RunUntil([&] { return view().IsShown(); }, 5));
  for (const char* name : {"PiggyBankCloseBtn", "PiggyBankInfoBtn"})
    EXPECT_TRUE(engine::ui::FindTapTarget(*ui_, name).has_value()) << name;
  // The bank has just opened and holds 0 dice, below the minimum of 20, so the greyed control must
  // offer no target to a tap.
  EXPECT_FALSE(engine::ui::FindTapTarget(*ui_, "PiggyBankBuyDisabledBtn").has_value())
      << "too few dice: the buy control is greyed";
  Script("0.1 tap PiggyBankCloseBtn\n");
  RunFor(1.5);
  EXPECT_FALSE(view().IsShown());
  Entry(0)->DiceAmount = 25;
  ASSERT_TRUE(RunUntil([&] { return hub()->canRollAgain; }, 10));
  // The second tap comes later in the script to give the panel time to open; with 25 dice the real
  // buy button is the one in place.
  Script("0.1 tap PiggyBankIcon\n1.0 tap PiggyBankBuyBtn\n");
  ASSERT_TRUE(RunUntil([&] { return Entry(0)->PurchaseCount == 1; }, 10));
  ASSERT_TRUE(CollectPanel());
  // The 500 dice from the start are untouched, so the bank's 25 are the whole difference.
  EXPECT_EQ(data().GetTotalDice(), kDice + 25);
}

}  // namespace
}  // namespace piggybanktest
