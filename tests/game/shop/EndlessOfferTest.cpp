// The endless offer chain: its window on the entry days, the cards' amounts
// and countdown texts, and in the real game the chain played card by card
// by taps, free and paid, resumed after a restart, with each card paid once.

#include <fstream>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Features/Tournament/ITournamentPremiumController.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/SceneController.h"
#include "game/core/config/EndlessOfferDataSO.h"
#include "game/core/config/ShopDataSO.h"
#include "game/rewards/RewardPanel/RewardManagerLiveOps.h"
#include "game/shop/SpecialOffer/EndlessOffer/EndLessOfferCard.h"
#include "game/shop/SpecialOffer/EndlessOffer/EndLessOfferController.h"
#include "game/shop/SpecialOffer/EndlessOffer/EndLessOfferView.h"
#include "game/shop/SpecialOffer/EndlessOffer/EndlessOfferModel.h"
#include "game/shop/SpecialOffer/MixedOffer/OfferBtnIcon.h"
#include "game/ui/Hub/UiManager.h"
#include "tests/support/CollectRewardPanel.h"
#include "tests/support/FakeContest.h"
#include "tests/support/GameWorld.h"
#include "tests/support/RewardPanelDriver.h"

namespace gametest {
namespace {

using game::EndLessOfferController;
using game::EndLessOfferView;
namespace config = game::config;

// The texts are compared exactly. The panel shows two units: hours and minutes from an hour up,
// minutes and seconds below it, even when the minutes are 0. The icon shows just the largest unit
// that is not zero, with a trailing space after hours or minutes but none after seconds.
TEST(EndlessOfferRules, TheCountdownTextsShowHoursMinutesOrSeconds) {
  struct Case {
    int h, m, s;
    const char* panel;
    const char* icon;
  };
  for (const Case& c :
       {Case{1, 5, 0, "1 ساعت 5 دقیقه", "1 ساعت "}, Case{0, 4, 30, "4 دقیقه 30 ثانیه", "4 دقیقه "},
        Case{0, 0, 20, "0 دقیقه 20 ثانیه", "20 ثانیه"},
        Case{23, 59, 59, "23 ساعت 59 دقیقه", "23 ساعت "}}) {
    SCOPED_TRACE(c.panel);
    EXPECT_EQ(EndLessOfferView::PanelTimerText(c.h, c.m, c.s), c.panel);
    EXPECT_EQ(EndLessOfferView::IconTimerText(c.h, c.m, c.s), c.icon);
  }
}

using testsupport::FakeContest;

// The cash is a share of the first store cash pack, so what a card pays depends on the shop data
// in force: 0.5 of a 35000 pack is 17500 before rounding. A price of 0 makes the card free, and a
// zero dice, share or minutes leaves that reward out.
config::EndlessOfferDataSO::EndlessReward Card(int price, int dice, float share, int minutes) {
  config::EndlessOfferDataSO::EndlessReward card;
  card.Price = price;
  card.Dice.DiceAmount = dice;
  card.Cash.CashRelatedStore = config::StoreCashPackage::First;
  card.Cash.CashPercentage = share;
  card.PowerUp.Duration = minutes;
  return card;
}

// The running game holds pointers to the fixture's contest and shop data, so a test can switch the
// contest on and off in the middle of play.
class EndlessOfferTest : public GameWorld {
 protected:
  // A start on the player's `enterDay`, in the second city, with the test's
  // five cards (free, 30000, free, 19000, free) and the first cash pack at 35000.
  void Start(int enterDay, bool fresh = true, int test = 0) {
    // The settings are written before the game starts, so that paid cards are approved without
    // anyone answering a dialog.
    std::ofstream(dataDir() / "settings.json") << R"({"purchaseConfirm": "approve"})";
    StartGame([&](platform::PlayerPrefs& p) {
      p.SetInt("EnterDay", enterDay);
      p.SetInt("TestEndlessOffer", test);
      // A start that is not fresh keeps the city, dice and chain progress left in the data folder;
      // only the entry day and the test flag are written again.
      if (!fresh) return;
      p.SetInt("CityLevel", 1);
      p.SetInt("TotalDice", 100);
    });
    hub()->tournamentPremiumController = &contest;
    // The shop data is copied first, so the changed pack size stays in this fixture's copy.
    shop = *data().shopDataSO;
    shop.cityShopDatas[1].shopMoneyItems[0].count = 35000;
    data().shopDataSO = &shop;
    // The dice amounts 5, 60, 10 and 7 all differ and card 2 pays cash alone, so a change in the
    // dice total tells which cards were paid.
    chain.EndlessData = {Card(0, 5, 0.5f, 0), Card(30000, 60, 0, 15), Card(0, 0, 0.5f, 0),
                         Card(19000, 10, 0, 0), Card(0, 7, 0, 0)};
    chain.rewardPanelHeaderSprite = "endless/header";
    // The game has already started here, so a model that exists is given the test's cards
    // directly; the check covers a controller that has no model.
    if (controller()._model != nullptr) {
      controller()._model->RewardCardsSO = chain.EndlessData;
      controller()._model->RewardPanelHeaderSprite = chain.rewardPanelHeaderSprite;
    }
    RunFor(2);
  }
  // The scene is searched on each call, so after a restart this finds the new game's controller
  // and not one from the ended process. The active scene must hold one.
  EndLessOfferController& controller() {
    EndLessOfferController* found = nullptr;
    for (const auto& object : engine().scenes().GetActiveScene()->objects())
      if (auto* c = object->GetComponent<EndLessOfferController>()) found = c;
    return *found;
  }
  EndLessOfferView& view() { return *controller()._view; }
  game::RewardManager& panel() { return *testsupport::AsRewardPanel(ui().rewardManager()); }
  bool IconShown() { return view().EndlessOfferIcon->gameObject().activeInHierarchy(); }
  // The driver is called again and again until it reports the panel collected; false means that 60
  // seconds were not enough.
  bool CollectPanel() {
    return RunUntil([&] { return testsupport::CollectRewardPanel(panel()); }, 60);
  }
  // The numbers are positions in the chain, in the order of the controller's list, so {1, 2, 3}
  // means that card 0 has gone and card 3 has moved in.
  std::vector<int> CardsOnScreen() {
    std::vector<int> cards;
    for (auto* card : controller().endlessOfferCards) cards.push_back(card->indexCard);
    return cards;
  }
  // The icon is tapped only when the panel is not already up, so a test can call this before any
  // card, whether or not the last one left the panel open.
  bool OpenPanel() {
    if (view().IsShown()) return true;
    Script("0.1 tap EndlessOfferIconBtn\n");
    return RunUntil([&] { return view().IsShown(); }, 5);
  }
  // Takes the current card by a tap and collects its panel.
  bool TakeCard(int index) {
    if (!OpenPanel()) return false;
    RunFor(1);
    Script("0.1 tap EndlessOfferCard" + std::to_string(index) + "\n");
    // Waiting for the reward panel first separates a tap that had no effect from a panel that
    // could not be collected.
    if (!RunUntil([&] { return testsupport::PanelShown(panel()); }, 10)) return false;
    if (!CollectPanel()) return false;
    RunFor(2);
    return true;
  }

  FakeContest contest;
  config::ShopDataSO shop;
  config::EndlessOfferDataSO chain;
};

// Days 1, 4 and 6 must leave no icon and no saved expiry, while day 5 opens the chain. The day 5
// start is not fresh, so it uses the city and dice saved by the loop.
TEST_F(EndlessOfferTest, TheChainStartsOnlyOnItsEntryDaysForADay) {
  for (int day : {1, 4, 6}) {
    SCOPED_TRACE(day);
    Start(day);
    EXPECT_FALSE(IconShown());
    EXPECT_EQ(data().GetEndlessOfferExpireTime(), engine::DateTime::MinValue());
    // Ending the process here lets the next start boot a new game on the same data folder.
    process_.reset();
  }
  // The time is taken before the start, so the measured window also includes the start-up; the
  // tolerance of 0.01 hours allows 36 seconds for that.
  const engine::DateTime now = engine().clock().Now();
  Start(5, false);
  EXPECT_TRUE(IconShown());
  EXPECT_EQ(data().GetEndlessReachStep(), 0);
  const engine::TimeSpan window = data().GetEndlessOfferExpireTime() - now;
  EXPECT_NEAR(window.TotalHours(), 24.0, 0.01);
  EXPECT_EQ(CardsOnScreen(), (std::vector<int>{0, 1, 2})) << "at most three cards";
  EXPECT_FALSE(controller().activeCard->isLocked);
  EXPECT_TRUE(controller().endlessOfferCards[1]->isLocked);
  EXPECT_TRUE(view().EndlessOfferNotif->activeSelf()) << "the current card is free";
  EXPECT_EQ(controller().activeCard->moneyText->text(),
            game::CurrencyManager::GetShortedVersionNumber(uint64_t(17000)))
      << "half of 35000, rounded down to 17000";
  // The model's amount must agree with the text on the card, so the player is paid what was shown.
  EXPECT_EQ(controller()._model->CardCashReward(0), 17000u);

  // The first city never runs it.
  process_.reset();
  // The saved chain is wiped, otherwise the window opened on day 5 could still show the icon and
  // hide what the city level does.
  std::filesystem::remove_all(dataDir());
  std::filesystem::create_directories(dataDir());
  StartGame([](platform::PlayerPrefs& p) {
    p.SetInt("EnterDay", 5);
    p.SetInt("CityLevel", 0);
  });
  RunFor(2);
  EXPECT_FALSE(IconShown());
}

TEST_F(EndlessOfferTest, TheChainIsPlayedCardByCardByTapsAndEachCardPaysOnce) {
  Start(2);
  ASSERT_TRUE(IconShown());
  // The later checks are differences from these two values, so they do not depend on what the
  // start itself gave.
  const int dice = data().GetTotalDice();
  const int32_t average = data().GetPurchaseCountForAverage();

  // A free card: a double tap grants it once, and sends no revenue report.
  ASSERT_TRUE(OpenPanel());
  RunFor(1);
  Script("0.1 tap EndlessOfferCard0\n0.15 tap EndlessOfferCard0\n");
  ASSERT_TRUE(RunUntil([&] { return testsupport::PanelShown(panel()); }, 10));
  EXPECT_EQ(data().GetEndlessReachStep(), 1) << "the step moves on with the hand-over";
  RunFor(1);
  ASSERT_TRUE(CollectPanel());
  RunFor(2);
  EXPECT_EQ(data().GetTotalDice(), dice + 5);
  EXPECT_EQ(data().GetPurchaseCountForAverage(), average);
  EXPECT_EQ(CardsOnScreen(), (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(view().EndlessOfferNotif->activeSelf()) << "card 1 is paid";

  // A paid card goes through the shop; with the contest on, 30000 earns 2 crowns.
  contest.running = true;
  ASSERT_TRUE(OpenPanel());
  RunFor(1);
  Script("0.1 tap EndlessOfferCard1\n");
  ASSERT_TRUE(RunUntil([&] { return testsupport::PanelShown(panel()); }, 10));
  // The crowns are added up while the panel is still up, since collecting it would take the items
  // away.
  int crowns = 0;
  for (const auto& item : testsupport::ShownItems(panel()))
    if (auto* c = dynamic_cast<game::RewardManagerLiveOps*>(item.get()))
      crowns += c->reward->amount;
  EXPECT_EQ(crowns, 2);
  // A single entry shows that the contest was asked about this purchase once, with the card's full
  // price.
  EXPECT_EQ(contest.crownPrices, (std::vector<int32_t>{30000}));
  ASSERT_TRUE(CollectPanel());
  // The contest is switched off again so that the paid card 3 later adds no crowns to its panel.
  contest.running = false;
  RunFor(2);
  // Card 0 paid 5 dice and card 1 paid 60, which makes 65.
  EXPECT_EQ(data().GetTotalDice(), dice + 65);
  EXPECT_EQ(data().GetPurchaseTotalCount(), 1);
  EXPECT_EQ(data().GetEndlessReachStep(), 2);

  // A restart within the window resumes at card 2 with 3 and 4 locked below.
  process_.reset();
  Start(2, false);
  EXPECT_EQ(CardsOnScreen(), (std::vector<int>{2, 3, 4}));
  EXPECT_FALSE(controller().activeCard->isLocked);
  EXPECT_EQ(controller().activeCard->indexCard, 2);
  EXPECT_TRUE(controller().endlessOfferCards[1]->isLocked);
  // A tap on a locked card does nothing.
  ASSERT_TRUE(OpenPanel());
  RunFor(1);
  Script("0.1 tap EndlessOfferCard3\n");
  RunFor(2);
  EXPECT_FALSE(testsupport::PanelShown(panel()));
  EXPECT_EQ(data().GetEndlessReachStep(), 2);

  // Cards 2 and 4 are free and card 3 costs 19000, so the loop passes through both ways of taking
  // a card.
  for (int card : {2, 3, 4}) {
    SCOPED_TRACE(card);
    ASSERT_TRUE(TakeCard(card));
    EXPECT_EQ(data().GetEndlessReachStep(), card + 1);
  }
  EXPECT_TRUE(CardsOnScreen().empty());
  // Card 2 holds only cash, so the last three cards add 0, 10 and 7 dice to the earlier 65.
  EXPECT_EQ(data().GetTotalDice(), dice + 65 + 10 + 7);
  EXPECT_EQ(data().GetPurchaseTotalCount(), 2);
  EXPECT_TRUE(IconShown()) << "the icon stays until the window ends";
  // The window's last seconds.
  data().SetEndlessOfferExpireTime(engine().clock().Now().AddSeconds(5));
  // The expiry was changed behind the controller's back, so its countdown has to be set again from
  // the new value.
  controller().UpdateTimer();
  // Three of the five seconds pass, and the text may read 1 or 2 depending on where in a second
  // the countdown last wrote. The next three seconds carry it past the end.
  RunFor(3);
  EXPECT_TRUE(IconShown());
  const std::string left = view().iconTimerText->text();
  EXPECT_TRUE(left == EndLessOfferView::IconTimerText(0, 0, 1) ||
              left == EndLessOfferView::IconTimerText(0, 0, 2))
      << left;
  RunFor(3);
  EXPECT_FALSE(IconShown());
}

}  // namespace
}  // namespace gametest
