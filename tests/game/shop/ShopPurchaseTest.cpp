// Buying in the shop of the real game: only the purchase provider's success
// for the purchase in flight pays; the crowns rule; the contest's panel and
// crown hand-over; the reports of a purchase; the first dice purchase's
// extra; and a purchase paid exactly once whatever step the game stopped at.

#include <fstream>

#include "engine/ui/Button.h"
#include "engine/ui/TapTarget.h"
#include "engine/ui/Text.h"
#include "game/core/Features/Tournament/ITournamentPremiumController.h"
#include "game/core/GamePlay/Management/SceneController.h"
#include "game/shop/Shop/PurchaseConfirmPanel.h"
#include "game/shop/Shop/ShopManager.h"
#include "game/shop/SpecialOffer/SpecialOffer.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumController.h"
#include "game/ui/Hub/LeftMenu.h"
#include "game/ui/Hub/TopMenu.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/ServicePanels/ExitPanelScript.h"
#include "platform/outside/AppAnalytics.h"
#include "platform/outside/Attribution.h"
#include "platform/outside/GameAnalytics.h"
#include "platform/store/DesktopPurchaseProvider.h"
#include "tests/support/FakeContest.h"
#include "tests/support/GameWorld.h"
#include "tests/support/RewardPanelDriver.h"
#include "tests/support/VevivedivRecorder.h"

namespace gametest {
namespace {

using game::ShopManager;

// The rows sit on both sides of the multiples of 15000, where rounding up shows: 15000 gives 1 and
// 15001 gives 2. A price of 0 earns nothing, while a price of 1 already earns a crown; 39000 is
// 2.6 times 15000 and gives 3.
TEST(ShopCrownsTest, APurchaseEarnsItsPriceOver15000RoundedUp) {
  const std::vector<std::pair<int32_t, int32_t>> table = {
      {0, 0},     {1, 1},     {14999, 1}, {15000, 1},   {15001, 2},
      {30000, 2}, {30001, 3}, {39000, 3}, {150000, 10},
  };
  for (const auto& [price, crowns] : table)
    EXPECT_EQ(ShopManager::TournamentPremiumTokenAmount(price), crowns) << price;
}

// The premium contest, running or not, with the crown earnings handed to it.
using testsupport::FakeContest;

// An offer of one reward, as the timeless offers sell theirs.
class TestOffer : public game::SpecialOffer {
 public:
  // Counts the click events, which lets a test see that a tap reached the offer even when the shop
  // refused the purchase.
  int clicks = 0;
  void OnOpenEvent() override {}
  void OnClickEvent() override { ++clicks; }
};

// Drives the shop mainly through its handlers and then lets time run, because a purchase is
// answered after the handler returns. A test picks the provider's answer with PurchasesAnswer,
// then calls Start. Those that simulate a stop drop process_, and start again on the files left in
// dataDir().
class ShopPurchaseTest : public GameWorld {
 protected:
  // Writes how the desktop provider answers ("approve", "cancel", "fail", "dialog").
  void PurchasesAnswer(const std::string& mode) {
    // Has to come before the start that should use it. Clearing dataDir() removes this file too,
    // so the looping tests write it again at the top of each round.
    std::ofstream(dataDir() / "settings.json") << R"({"purchaseConfirm": ")" << mode << R"("})";
  }
  void Start(int dice = 20, std::function<void(platform::PlayerPrefs&)> more = {}) {
    // The tests' extra prefs are applied after the wallet, so they can replace it.
    StartGame([&](platform::PlayerPrefs& p) {
      p.SetInt("TotalDice", dice);
      if (more) more(p);
    });
    // The hub is built by the start, so the fake contest can be put in place only afterwards, and
    // again after each restart. Tests that need the real contest call StartGame directly for this
    // reason.
    hub()->tournamentPremiumController = &contest;
    RunFor(1);
  }
  // A start on what the last run saved.
  void Restart() {
    // Sets no prefs, so wallet, purchase record and pending rewards are the ones on disk. The
    // caller drops process_ first.
    StartGame();
    hub()->tournamentPremiumController = &contest;
    RunFor(1);
  }
  ShopManager& shop() { return *dynamic_cast<ShopManager*>(ui().shopManager()); }
  game::RewardManager& panel() { return *testsupport::AsRewardPanel(ui().rewardManager()); }
  // Belongs to the running process, so the reference must not be kept across process_.reset().
  platform::DesktopPurchaseProvider& provider() { return *process_->services().desktopPurchases; }
  int Dice() { return data().GetTotalDice(); }
  // Pays out the reward panel's set, as the player's taps would.
  bool CollectPanel() {
    // The polled condition also does the work: it taps collect once the panel is up, its
    // animations are over and the control is enabled. It is done when neither rewards nor panel
    // show. It does not look at pending sets, so tests that care about those check them
    // separately.
    return RunUntil(
        [&] {
          game::RewardManager& p = panel();
          if (testsupport::PanelShown(p) && !testsupport::ShowPlaying(p) &&
              !testsupport::ClaimPlaying(p) && testsupport::CollectInteractable(p))
            testsupport::TapCollect(p);
          return !testsupport::RewardsShowing(p) && !testsupport::PanelShown(p);
        },
        30);
  }
  // Sets the first dice pack of the city's shop.
  void FirstDicePack(int count, int extra, int price) {
    // Overwrites the pack in the running shop, not in the game's table. It has to follow Start,
    // and a restart brings the table's pack back.
    shop().currentCity.shopDiceItems[0] = {count, extra, price};
  }
  // Keeps the two purchase reports in the order they were sent and drops the rest, so a test can
  // compare the whole sequence and notice a missing, doubled or swapped one.
  std::vector<std::string> Snapshots(const testsupport::VevivedivRecorder& sdk) {
    std::vector<std::string> names;
    for (const std::string& name : sdk.Names())
      if (name == "Player/Purchase" || name == "Player/PurchaseComplete") names.push_back(name);
    return names;
  }

  // One fake serves all starts of a test. Its running flag and recorded prices therefore outlive a
  // restart unless the test resets them.
  FakeContest contest;
};

TEST_F(ShopPurchaseTest, TheFirstDicePurchasePaysTheExtraOnceAndTheBadgesGoForGood) {
  PurchasesAnswer("approve");
  Start(20);
  // Own numbers in place of the table's: count and extra differ, so the wallet shows which of the
  // two was paid.
  FirstDicePack(100, 50, 19000);
  shop().TestOpenPanel();
  RunFor(0.5);
  EXPECT_TRUE(shop().diceExtraRewardGOs[0]->activeSelf());
  EXPECT_TRUE(shop().extraDiceShineRoutine.IsRunning());

  shop().ClickOnDice(0);
  EXPECT_EQ(Dice(), 20) << "the purchase completes after the handler, never inside it";
  RunFor(0.5);
  // 20 + 100 + 50.
  EXPECT_EQ(Dice(), 170) << "100 and the first purchase's 50";
  EXPECT_EQ(data().GetAlreadyBoughtDice(), 1);
  EXPECT_FALSE(shop().diceExtraRewardGOs[0]->activeSelf());
  EXPECT_EQ(data().GetPurchaseTotalCount(), 1);
  EXPECT_EQ(data().GetPurchaseAmountTotal(), 19000);

  // The same pack again: 170 + 100 = 270. The extra belongs to the first dice purchase, not to the
  // pack.
  shop().ClickOnDice(0);
  RunFor(0.5);
  EXPECT_EQ(Dice(), 270) << "later purchases pay the count alone";
  EXPECT_EQ(data().GetPurchaseTotalCount(), 2);
  EXPECT_FALSE(shop().PurchaseInFlight().has_value());
  // The provider's ledger lists charges not yet finished. An entry left here would be taken up
  // again at the next start.
  EXPECT_TRUE(provider().Charged().empty()) << "each charge is finished once granted";

  // Closed and opened again, because the badges are decided anew on opening and must now follow
  // the saved purchase, not the state left on screen.
  shop().ClosePanel();
  RunFor(1);
  shop().TestOpenPanel();
  RunFor(0.5);
  EXPECT_FALSE(shop().diceExtraRewardGOs[0]->activeSelf()) << "hidden on later openings";
  EXPECT_FALSE(shop().extraDiceShineRoutine.IsRunning());
}

TEST_F(ShopPurchaseTest, ACancelledOrFailedPurchaseGrantsNothingAndFreesTheShop) {
  for (const char* mode : {"cancel", "fail"}) {
    SCOPED_TRACE(mode);
    PurchasesAnswer(mode);
    // Started inside the loop, as the provider's answer differs per round and nothing of the first
    // may count in the second.
    Start(20);
    const uint64_t money = data().GetTotalMoney();
    // Two taps in a row, for dice and for money. Whether the second is refused or answered like
    // the first, neither may pay.
    shop().ClickOnDice(0);
    shop().ClickOnMoney(0);
    RunFor(1);
    EXPECT_EQ(Dice(), 20);
    EXPECT_EQ(data().GetTotalMoney(), money);
    EXPECT_EQ(data().GetPurchaseTotalCount(), 0);
    EXPECT_EQ(data().GetAlreadyBoughtDice(), 0) << "the extra waits for a real first purchase";
    EXPECT_FALSE(shop().PurchaseInFlight().has_value());
    EXPECT_TRUE(provider().Charged().empty());

    // Paying afterwards works: nothing is stuck in flight.
    provider().SetMode(platform::DesktopPurchaseProvider::Mode::Approve);
    // The mode is switched in the running game, so the same shop that saw the refusal takes this
    // purchase.
    shop().ClickOnDice(0);
    RunFor(1);
    // 20, then the first pack's 40 and its extra 40. Had the failed attempt used up the extra,
    // this would be 60.
    EXPECT_EQ(Dice(), 20 + 40 + 40);
    // The process goes before its files, then an empty directory is made for the next round.
    process_.reset();
    std::filesystem::remove_all(dataDir());
    std::filesystem::create_directories(dataDir());
  }
}

TEST_F(ShopPurchaseTest, OnePurchaseIsInFlightAndOnlyItsOwnSuccessPays) {
  PurchasesAnswer("dialog");
  Start(20);
  // 5000 money for a price of 30000: a different kind of reward from the dice pack, so a mix-up
  // between the two purchases shows in the money.
  game::config::SpecialOfferDataSO::SpecialOfferData cash{
      "cash_offer", "Money", 30000, {{5000, game::config::RewardItems::Money}}};
  auto* offer =
      engine().scenes().GetActiveScene()->CreateGameObject("Offer")->AddComponent<TestOffer>();
  offer->shopManager = &shop();  // as the shop's build entry hands it to its offers
  offer->activeSpecial = cash;
  RunFor(0.1);
  const uint64_t money = data().GetTotalMoney();

  // In "dialog" mode the answer waits for a tap, which holds the purchase in flight for the steps
  // below.
  shop().ClickOnDice(0);
  RunFor(0.5);
  ASSERT_TRUE(engine::ui::FindTapTarget(*ui_, "ButtonPurchaseConfirm").has_value());
  // A copy of the id, to compare with after the other taps; a reference into the record would
  // change along with it.
  const std::string dicePurchase = shop().PurchaseInFlight()->purchaseId;
  // A second tap while the payment is open changes nothing of what it pays.
  offer->ClickOnPurchase();
  shop().ClickOnMoney(3);
  EXPECT_EQ(shop().PurchaseInFlight()->purchaseId, dicePurchase);
  EXPECT_EQ(shop().PurchaseInFlight()->kind, game::ShopPurchaseRecord::Kind::Dice);
  // The offer's click event still fires; it is the purchase behind it that is refused.
  EXPECT_EQ(offer->clicks, 1);
  // A success for another id is no payment of this one.
  shop().OnPurchaseResult({"purchase-999", platform::PurchaseOutcome::Success, {}});
  // The purchase keeps waiting as well: a foreign success neither pays it nor clears it.
  EXPECT_EQ(Dice(), 20);
  EXPECT_TRUE(shop().PurchaseInFlight().has_value());

  // The refusal's notice, then the payment's own dialog.
  Script("0.1 tap ButtonOk\n0.8 tap ButtonPurchaseConfirm\n");
  RunFor(1.5);
  // 20 + 40 + 40: the dice pack of the first tap with its extra, and nothing from the offer or the
  // money pack.
  EXPECT_EQ(Dice(), 100);
  EXPECT_EQ(data().GetTotalMoney(), money) << "the refused taps bought nothing";
  EXPECT_EQ(data().GetPurchaseTotalCount(), 1);
}

TEST_F(ShopPurchaseTest, BackOrClosingTheShopCancelsTheOpenPurchaseQuestion) {
  PurchasesAnswer("dialog");
  Start(20);
  auto* exitPanel = game::UiManager::instance()->exitPanelScript;
  // Both ways run in one game, so the second also shows that the first left no purchase stuck.
  for (const char* how : {"back", "shop closed"}) {
    SCOPED_TRACE(how);
    shop().TestOpenPanel();
    RunFor(0.5);
    shop().ClickOnDice(0);
    RunFor(0.5);
    ASSERT_TRUE(engine::ui::FindTapTarget(*ui_, "ButtonPurchaseConfirm").has_value());
    // Wrapped in std::string to compare the text; two char pointers would be compared by address.
    if (std::string(how) == "back") {
      Script("0.1 key Escape\n");
    } else {
      shop().ClosePanel();
    }
    RunFor(1.5);
    EXPECT_FALSE(engine::ui::FindTapTarget(*ui_, "ButtonPurchaseConfirm").has_value());
    EXPECT_FALSE(shop().PurchaseInFlight().has_value()) << "answered as a cancel";
    EXPECT_FALSE(exitPanel->IsShown()) << "Back was the dialog's, not the quit question's";
    // Taps where the dialog was. A question that was hidden but still answering would take the
    // payment here.
    Script("0.1 tap ButtonPurchaseConfirm\n");
    RunFor(0.5);
    EXPECT_EQ(Dice(), 20);
    EXPECT_EQ(data().GetPurchaseTotalCount(), 0);
    // After Back the shop itself is still open, so it is closed here; in the other round it
    // already is.
    shop().ClosePanel();
    RunFor(1);
  }
  // With no question open, Back on the board still asks to quit.
  Script("0.1 key Escape\n");
  // The counterpart of the check in the loop: Back reaches the quit question once no dialog takes
  // it first.
  RunFor(0.5);
  EXPECT_TRUE(exitPanel->IsShown());
}

TEST_F(ShopPurchaseTest, WithoutTheContestACashOfferPaysAtOnceWithItsReports) {
  PurchasesAnswer("approve");
  // Created before the start, so it is listening before the first purchase report can be sent.
  testsupport::VevivedivRecorder sdk;
  Start(20);
  auto* offer =
      engine().scenes().GetActiveScene()->CreateGameObject("Offer")->AddComponent<TestOffer>();
  offer->shopManager = &shop();  // as the shop's build entry hands it to its offers
  offer->activeSpecial = {"cash_offer", "Money", 30000, {{5000, game::config::RewardItems::Money}}};
  // The trigger is set by hand because the offer was not opened through its own panel.
  offer->triggerOpen = "Auto";
  RunFor(0.1);
  const uint64_t money = data().GetTotalMoney();
  offer->ClickOnPurchase();
  RunFor(0.5);
  // With no crowns to hand over, the money goes straight to the wallet. No reward set is left
  // pending, and both reports are out without a collect tap.
  EXPECT_EQ(data().GetTotalMoney(), money + 5000);
  EXPECT_EQ(Snapshots(sdk),
            (std::vector<std::string>{"Player/Purchase", "Player/PurchaseComplete"}));
  EXPECT_TRUE(contest.crownPrices.empty());
  EXPECT_EQ(testsupport::PendingSets(panel()), 0);
}

TEST_F(ShopPurchaseTest, ADiceOfferOf15000And50DiceSendsEveryReportAndWithTheContestOneCrown) {
  PurchasesAnswer("approve");
  testsupport::VevivedivRecorder sdk;
  Start(20);
  // Set after Start and before the tap, as the purchase has to find the contest running when it is
  // granted.
  contest.running = true;
  auto* offer =
      engine().scenes().GetActiveScene()->CreateGameObject("Offer")->AddComponent<TestOffer>();
  offer->shopManager = &shop();  // as the shop's build entry hands it to its offers
  // At 15000 the crowns rule gives exactly one crown, so the panel has two items: the dice and the
  // crowns.
  offer->activeSpecial = {"dice_offer", "Dice", 15000, {{50, game::config::RewardItems::Dice}}};
  offer->triggerOpen = "Player Choice";
  RunFor(0.1);
  offer->ClickOnPurchase();
  ASSERT_TRUE(RunUntil([&] { return testsupport::PanelShown(panel()); }, 5));
  EXPECT_EQ(testsupport::ShownItems(panel()).size(), 2u) << "the dice, then the crowns";
  EXPECT_EQ(Dice(), 20) << "the wallet waits for the claim";
  // With a panel in between, the two reports come apart: the first goes out with the purchase, the
  // second once the reward is collected.
  EXPECT_EQ(Snapshots(sdk), std::vector<std::string>{"Player/Purchase"});
  // The contest is handed the price, not a crown count, and once only.
  EXPECT_EQ(contest.crownPrices, std::vector<int32_t>{15000}) << "one crown submission";
  ASSERT_TRUE(CollectPanel());
  EXPECT_EQ(Dice(), 70);
  EXPECT_EQ(Snapshots(sdk),
            (std::vector<std::string>{"Player/Purchase", "Player/PurchaseComplete"}));

  const auto& services = process_->services();
  const auto* revenue = services.attribution->Events().Last("revenue");
  ASSERT_NE(revenue, nullptr);
  // The services get the same price in different units: 15000 tomans are 150000 rials here, while
  // the value checked next is in thousands, 15.0.
  EXPECT_EQ(revenue->data["amount"], 150000.0) << "rials";
  const auto* appPurchase = services.appAnalytics->Events().Last("event");
  ASSERT_NE(appPurchase, nullptr);
  EXPECT_EQ(appPurchase->data["value"], 15.0);
  const auto* business = services.gameAnalytics->Events().Last("business");
  ASSERT_NE(business, nullptr);
  EXPECT_EQ(business->data["amount"], 15000);
  EXPECT_EQ(business->data["currency"], "USD");
  EXPECT_EQ(business->data["itemType"], "Dice");
  // The offer's triggerOpen ends up as the cart type, so whatever opens an offer must set it
  // before the purchase.
  EXPECT_EQ(business->data["cartType"], "Player Choice");
  const auto* resource = services.gameAnalytics->Events().Last("resource");
  ASSERT_NE(resource, nullptr);
  EXPECT_EQ(resource->name, "Dice");
  EXPECT_EQ(resource->data["amount"], 50.0);
  ASSERT_EQ(sdk.Named("dice_offer").size(), 1u);
  // Searched as raw text in the sent body, so the key order and the absence of spaces count too.
  EXPECT_NE(sdk.Named("dice_offer")[0].dto.Body.find(R"("Cost":"Toman/15000")"), std::string::npos);
  EXPECT_NE(sdk.Named("dice_offer")[0].dto.Body.find(R"("Cash":0,"Dice":50)"), std::string::npos);
  EXPECT_EQ(data().GetPurchaseAmountTotal(), 15000);
  EXPECT_EQ(data().GetPurchaseCountForAverage(), 1);
}

TEST_F(ShopPurchaseTest, TheShopOpensFromTheTopBarAndTheLeftMenuOnlyWhileTheBoardIsIdle) {
  PurchasesAnswer("approve");
  Start(20);
  // Forced by hand in place of a real roll; the tap goes to the button by name, as a player's
  // would.
  hub()->canRollAgain = false;
  Script("0.1 tap ShopBtn\n");
  RunFor(0.5);
  EXPECT_FALSE(shop().IsShown()) << "not during a roll";
  hub()->canRollAgain = true;
  ui().leftMenu->ShopBtn->onClick.Invoke();
  RunFor(0.5);
  ASSERT_TRUE(shop().IsShown());
  EXPECT_EQ(shop().triggerOpen, "Store btn");
  // The top bar's button is disabled while the shop is open and has to come back on closing; the
  // second half of the test opens the shop through it.
  EXPECT_FALSE(ui().topMenu->ShopBtn->interactable());
  EXPECT_EQ(shop().diceCostTexts[0]->text(), "000,19") << "grouped for right-to-left";
  shop().ClosePanel();
  RunFor(1);
  EXPECT_TRUE(ui().topMenu->ShopBtn->interactable());
  ui().topMenu->ShopBtn->onClick.Invoke();
  RunFor(0.5);
  EXPECT_TRUE(shop().IsShown());
  // The two ways in are told apart by triggerOpen, so each opening must overwrite the value of the
  // one before.
  EXPECT_EQ(shop().triggerOpen, "Top bar");
}

TEST_F(ShopPurchaseTest, ACityLevelBeyondTheTableSellsTheLastCitysPacks) {
  PurchasesAnswer("approve");
  Start(20, [](platform::PlayerPrefs& p) { p.SetInt("CityLevel", 99); });
  const auto& rows = data().shopDataSO->cityShopDatas;
  // Compared with the last row of the game's own table, so editing the packs does not break the
  // test. A direct lookup with 99 would run past the end.
  EXPECT_EQ(shop().currentCity.shopMoneyItems[0].count, rows.back().shopMoneyItems[0].count);
  const uint64_t money = data().GetTotalMoney();
  shop().ClickOnMoney(0);
  RunFor(0.5);
  EXPECT_EQ(data().GetTotalMoney(), money + rows.back().shopMoneyItems[0].count);
}

// The game stops at a step of a purchase and starts again on what it saved:
// the purchase is paid once, or (not charged) not at all.
TEST_F(ShopPurchaseTest, AStopAtAnyStepOfAPurchasePaysItExactlyOnce) {
  // The points are in the order a purchase passes them: asked, charged by the provider, granted by
  // the game, and granted with a reward panel not yet collected.
  enum class Step { DialogOpen, ChargedNotGranted, Granted, ContestPanelOpen };
  for (Step step :
       {Step::DialogOpen, Step::ChargedNotGranted, Step::Granted, Step::ContestPanelOpen}) {
    SCOPED_TRACE(static_cast<int>(step));
    PurchasesAnswer("dialog");
    Start(20);
    // Only the last step needs the contest: with it running, the grant goes through the panel and
    // the wallet is still unpaid when the game stops.
    contest.running = step == Step::ContestPanelOpen;
    shop().ClickOnDice(0);
    RunFor(0.5);
    // Read while the purchase is in flight; the ledger written below must name this very id for
    // the restart to match it to the saved record.
    const std::string id = shop().PurchaseInFlight()->purchaseId;
    if (step == Step::ChargedNotGranted) {
      // The provider's charge is on disk; the game has not heard of it.
      std::ofstream(dataDir() / "Purchases.json") << R"({"charged": [")" << id << R"("]})";
    } else if (step != Step::DialogOpen) {
      Script("0.1 tap ButtonPurchaseConfirm\n");
      RunFor(0.5);
      if (step == Step::ContestPanelOpen) {
        ASSERT_TRUE(RunUntil([&] { return testsupport::PanelShown(panel()); }, 5));
      }
    }
    // Drops the game at this point without answering the dialog or collecting the panel.
    process_.reset();

    // The contest is off for the restart, so a reward still owed has to come from what was saved,
    // not from the contest still being there.
    contest.running = false;
    Restart();
    if (step == Step::ContestPanelOpen) {
      ASSERT_TRUE(CollectPanel());
    }
    // An open dialog means no charge, so the wallet stays at 20. The other three steps end at 20 +
    // 80, the pack's 40 and its extra 40.
    const int expected = step == Step::DialogOpen ? 20 : 100;
    EXPECT_EQ(Dice(), expected);
    // Counts grants. A charge taken up again after a grant would show as 2 even if the wallet
    // happened to be right.
    EXPECT_EQ(data().GetPurchaseTotalCount(), step == Step::DialogOpen ? 0 : 1);
    EXPECT_FALSE(shop().PurchaseInFlight().has_value());
    EXPECT_TRUE(provider().Charged().empty());
    process_.reset();

    // And once more: nothing is paid again.
    Restart();
    // The second restart finds the purchase fully settled; a record or reward set that was paid
    // but not cleared would pay again here.
    EXPECT_EQ(Dice(), expected);
    EXPECT_EQ(testsupport::PendingSets(panel()), 0);
    process_.reset();
    std::filesystem::remove_all(dataDir());
    std::filesystem::create_directories(dataDir());
  }
}

TEST_F(ShopPurchaseTest, AChargeGrantedBeforeAKillIsFinishedAtTheNextStartAndPaysNothingMore) {
  PurchasesAnswer("approve");
  Start(20);
  shop().ClickOnDice(0);
  RunFor(1);
  ASSERT_EQ(Dice(), 100);
  // Written out because this is the first purchase of an empty profile, whose id is predictable.
  // If the id scheme changes, this literal and the log check below change with it.
  const std::string granted = "purchase-1-1";
  process_.reset();
  // Killed between the grant's save and the finish: the charge is still on
  // the ledger, with a stale id beside it.
  std::ofstream(dataDir() / "Purchases.json")
      << R"({"charged": [")" << granted << R"(", "purchase-0-0"]})";
  Restart();
  // Both entries are gone: the granted one is finished, and the stale one, which matches no
  // purchase, does not stay on the ledger.
  EXPECT_TRUE(provider().Charged().empty());
  EXPECT_TRUE(LogContains("The charge of purchase " + granted + " was left unfinished"));
  EXPECT_EQ(Dice(), 100) << "nothing granted again";
  // Finishing a charge is not a grant, so the count stays where the first run left it.
  EXPECT_EQ(data().GetPurchaseTotalCount(), 1);
}

TEST_F(ShopPurchaseTest, ADamagedLedgerKeepsTheChargeItStillNamesAndThePurchaseIsPaid) {
  PurchasesAnswer("dialog");
  Start(20);
  shop().ClickOnDice(0);
  RunFor(0.5);
  // The full id goes into the cut file. The second entry there ends in the middle of its string,
  // so one readable id is left, the number the log line gives.
  const std::string id = shop().PurchaseInFlight()->purchaseId;
  process_.reset();
  // Charged, then the ledger was cut short on disk.
  std::ofstream(dataDir() / "Purchases.json") << R"({"charged": [")" << id << R"(", "purch)";
  Restart();
  EXPECT_EQ(Dice(), 100) << "the charge read from the damaged ledger is paid";
  EXPECT_TRUE(provider().Charged().empty());
  // The damaged file is kept aside under another name, while the purchase read from it goes on as
  // usual.
  EXPECT_TRUE(std::filesystem::exists(dataDir() / "Purchases.json.broken"));
  EXPECT_TRUE(LogContains("the 1 purchase ids still readable in it are kept"));
}

// The same with the premium contest itself running (its saved contest, no
// backend): the pack and its one crown earning are paid once, whatever step
// the game stopped at; the earning stays queued for the backend.
TEST_F(ShopPurchaseTest, AStopAtAnyStepOfAPurchaseWithTheContestOnPaysThePackAndItsCrownsOnce) {
  enum class Step { DialogOpen, ChargedNotGranted, PanelOpen, Collected };
  // Looked up at each use, because every start builds a new hub; a pointer kept from before the
  // stop would dangle. The cast gives null if the hub holds another kind of contest.
  auto realContest = [&] {
    return dynamic_cast<game::TournamentPremiumController*>(hub()->tournamentPremiumController);
  };
  // Adds up the queued earnings for one price over the pending entries. A sum of 2 would mean that
  // the same purchase was submitted twice, be it in one entry or in two.
  auto earnings = [&](int32_t price) {
    int n = 0;
    for (const auto& entry : realContest()->_model->DataJson->PendingTokens)
      if (auto it = entry.pendingItemsCount.find(price); it != entry.pendingItemsCount.end())
        n += it->second;
    return n;
  };
  for (Step step : {Step::DialogOpen, Step::ChargedNotGranted, Step::PanelOpen, Step::Collected}) {
    SCOPED_TRACE(static_cast<int>(step));
    PurchasesAnswer("dialog");
    // StartGame and not Start, since Start would put the fake in place of the contest this test is
    // about.
    StartGame([](platform::PlayerPrefs& p) {
      p.SetInt("TotalDice", 20);
      p.SetInt("CityLevel", 3);
      p.SetString("UserPhoneNumber", "09120000000");
    });
    RunFor(1);
    ASSERT_NE(realContest(), nullptr);
    // Makes a contest that is under way by filling its saved document directly: an id, server
    // data, a seen popup and an end two days ahead. The assert on IsActive guards the rest of the
    // test, which would otherwise run without crowns.
    game::TournamentPremiumJsonData& doc = *realContest()->_model->DataJson;
    doc.TournamentId = "premium-test";
    doc.GotServerData = true;
    doc.SeenPopup = true;
    doc.FinishTime = engine().clock().Now().AddDays(2);
    ASSERT_TRUE(realContest()->IsActive());
    // Read from the shop, as the earnings are queued under the price of the pack.
    const int32_t price = shop().currentCity.shopDiceItems[0].price;
    shop().ClickOnDice(0);
    RunFor(0.5);
    const std::string id = shop().PurchaseInFlight()->purchaseId;
    if (step == Step::ChargedNotGranted) {
      std::ofstream(dataDir() / "Purchases.json") << R"({"charged": [")" << id << R"("]})";
    } else if (step != Step::DialogOpen) {
      Script("0.1 tap ButtonPurchaseConfirm\n");
      ASSERT_TRUE(RunUntil([&] { return testsupport::PanelShown(panel()); }, 5));
      EXPECT_EQ(testsupport::ShownItems(panel()).size(), 2u) << "the dice, then the crowns";
      EXPECT_EQ(Dice(), 20) << "the wallet waits for the claim";
      // The earning is already queued while the dice still wait for their claim. The two halves
      // are saved at different moments, so a stop between them must neither lose nor double either
      // one.
      EXPECT_EQ(earnings(price), 1);
      if (step == Step::Collected) {
        ASSERT_TRUE(CollectPanel());
      }
    }
    process_.reset();

    StartGame();
    RunFor(1);
    // What shows after the restart depends on the step: an uncollected set comes back, a collected
    // one does not, and an open dialog leaves nothing. The panel is therefore emptied if there is
    // one, and the totals below do the judging.
    if (testsupport::PanelShown(panel()) || testsupport::PendingSets(panel()) > 0) {
      ASSERT_TRUE(CollectPanel());
    }
    const bool paid = step != Step::DialogOpen;
    EXPECT_EQ(Dice(), paid ? 100 : 20);
    // Counted after the restart, so this reads the earning from the saved contest and also covers
    // a grant made by the start itself.
    EXPECT_EQ(earnings(price), paid ? 1 : 0) << "one crown earning per paid purchase";
    process_.reset();

    // A further start on the settled state, where neither the pack, the crowns nor a reward set
    // may appear again.
    StartGame();
    RunFor(1);
    EXPECT_EQ(Dice(), paid ? 100 : 20);
    EXPECT_EQ(earnings(price), paid ? 1 : 0);
    EXPECT_EQ(testsupport::PendingSets(panel()), 0);
    process_.reset();
    std::filesystem::remove_all(dataDir());
    std::filesystem::create_directories(dataDir());
  }
}

}  // namespace
}  // namespace gametest
