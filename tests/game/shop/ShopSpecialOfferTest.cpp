// The shop's special packs and free reward in the real game: the slider from
// the third city, the daily limit to midnight, the grant of a pack's contents
// and of the free reward through the reward panel, and each paid once, and
// counted once, whatever step the game stopped at.

#include <cmath>
#include <fstream>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TapTarget.h"
#include "engine/ui/Text.h"
#include "game/core/Data/ShopSpecialOfferPackData.h"
#include "game/core/Features/Event/IAlbumController.h"
#include "game/core/Features/Tournament/ITournamentPremiumController.h"
#include "game/core/Features/Ui/INotificationManager.h"
#include "game/core/config/AlbumDataSO.h"
#include "game/rewards/RewardPanel/SpriteKey.h"
#include "game/shop/Shop/ShopManager.h"
#include "game/shop/Shop/ShopSpecialOfferController.h"
#include "game/shop/Shop/ShopSpecialOfferModel.h"
#include "game/shop/Shop/ShopSpecialOfferView.h"
#include "game/shop/SpecialOffer/MixedOffer/AlbumInfoPanel.h"
#include "game/shop/SpecialOffer/MixedOffer/MixedOfferItems.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Pictures/InlineIcons.h"
#include "game/ui/Timer/TimerManager.h"
#include "platform/store/DesktopPurchaseProvider.h"
#include "tests/support/FakeContest.h"
#include "tests/support/GameWorld.h"
#include "tests/support/RewardPanelDriver.h"

namespace gametest {
namespace {

using game::ShopManager;
using game::ShopSpecialOfferController;
using game::ShopSpecialOfferView;
namespace config = game::config;

using testsupport::FakeContest;

// Records the free reward's notifications and checks their texts as they arrive, so a wrong title
// or message fails whichever test is running, even one that never looks at the list.
struct FakeNotifications : game::INotificationManager {
  std::vector<std::pair<game::NotificationType, engine::DateTime>> added;
  int resets = 0;
  void AddNotification(game::NotificationType type, const std::string& title,
                       const std::string& message, game::NotificationIcon /*icon*/,
                       const engine::DateTime& date, bool /*withLargeIcon*/) override {
    // Other features (the bots' raids) ask for their own notifications.
    if (type != game::NotificationType::ShopFreeReward) return;
    EXPECT_EQ(title, ShopSpecialOfferController::kNotificationTitle);
    EXPECT_EQ(message, ShopSpecialOfferController::kNotificationMessage);
    added.emplace_back(type, date);
  }
  void ResetNotification(game::NotificationType type) override {
    if (type == game::NotificationType::ShopFreeReward) ++resets;
  }
};

// The album is off unless a test turns it on, so a free reward claimed in the other tests brings
// no album pack and their sums stay fixed.
struct FakeAlbum : game::IAlbumController {
  AlbumState state = AlbumState::Disabled;
  AlbumState CurrentAlbumState() const override { return state; }
};

// Three packs: 100 cash and 10 dice (limit 2), 20 dice and a Pro album pack
// (limit 1), and a free one of 5 dice (limit 1).
config::ShopDataSO Packs(const config::ShopDataSO& shipped) {
  // Starting from a copy keeps the season themes and the cities' data as shipped; only the paid
  // packs are replaced.
  config::ShopDataSO table = shipped;
  table.shopPaidRewardItems.clear();
  config::ShopDataSO::ShopSpecialOfferItem a{29000, 2, {}};
  a.rewards = {config::Reward(config::CashReward{100, config::StoreCashPackage::First, 0}),
               config::Reward(config::DiceReward{10})};
  config::ShopDataSO::ShopSpecialOfferItem b{59000, 1, {}};
  b.rewards = {config::Reward(config::DiceReward{20}),
               config::Reward(config::AlbumReward{config::AlbumType::Pro})};
  config::ShopDataSO::ShopSpecialOfferItem c{0, 1, {}};
  c.rewards = {config::Reward(config::DiceReward{5})};
  table.shopPaidRewardItems = {a, b, c};
  return table;
}

// Runs the real game on a data folder that outlives it. Destroying process_ stands for the game
// stopping, and Start with fresh false boots again on what was saved. The fakes and the test's
// packs belong to the fixture, so they keep their contents from one start to the next.
class ShopSpecialOfferTest : public GameWorld {
 protected:
  // Written before Start, so the game boots with it. "approve" lets a purchase through by itself,
  // while "dialog" holds it until ButtonPurchaseConfirm is tapped.
  void PurchasesAnswer(const std::string& mode) {
    std::ofstream(dataDir() / "settings.json") << R"({"purchaseConfirm": ")" << mode << R"("})";
  }
  // A start in `city` at 10:00 local of `day` on what was saved, with the
  // test's packs and fakes.
  void Start(int city = 2, int day = 1, bool fresh = true) {
    // The clock is set before the boot, so whatever the game works out from the date while
    // starting already sees the test's day. Starting twice on one day also puts the time back to
    // 10:00.
    engine().clock().SetUtcNow(
        engine::DateTime(2027, 5, day, 10, 0, 0, 0, engine::DateTimeKind::Utc));
    StartGame([&](platform::PlayerPrefs& p) {
      // Dice and city are written only for a new player; on a later start they would hide what the
      // earlier run had saved.
      if (!fresh) return;
      p.SetInt("TotalDice", kDice);
      p.SetInt("CityLevel", city);
    });
    // A fatal failure inside StartGame only returns from StartGame, so it is checked here before
    // the hub is touched.
    if (HasFatalFailure()) return;
    hub()->tournamentPremiumController = &contest;
    hub()->notificationManager = &notifications;
    hub()->albumController = &album;
    RunFor(1);
  }
  ShopManager& shop() { return *dynamic_cast<ShopManager*>(ui().shopManager()); }
  ShopSpecialOfferController& offers() {
    return *dynamic_cast<ShopSpecialOfferController*>(hub()->shopSpecialOfferController);
  }
  ShopSpecialOfferView& view() { return *offers()._view; }
  game::RewardManager& panel() { return *testsupport::AsRewardPanel(ui().rewardManager()); }
  int Dice() { return data().GetTotalDice(); }
  // The test's packs, in place of the shipped ones (before the shop's first
  // opening builds the pages).
  void UseTestPacks() {
    // The order matters: the shipped table is copied while shopDataSO still points at it, and only
    // then is the pointer moved to the copy. The copy is a fixture member because the game keeps a
    // bare pointer to it.
    testPacks = Packs(*data().shopDataSO);
    data().shopDataSO = &testPacks;
    // The controller's model was made for the shipped packs, so a new one is built to match the
    // data to the test's three.
    offers()._model = std::make_unique<game::ShopSpecialOfferModel>(data());
  }
  void OpenShop() {
    shop().TestOpenPanel();
    RunFor(1);
  }
  // Collects whatever the reward panel has to show, one set after another, for up to 60 s. With
  // nothing shown or pending it succeeds at once, so a test that expects a reward has to wait for
  // the panel or check for pending sets first.
  bool CollectPanel() {
    return RunUntil(
        [&] {
          // The condition also acts: on each check it taps collect if the panel is up, its
          // animations have ended and the button takes taps. It ends only when the pending sets
          // are gone too, since a hidden panel alone may still have a set to come.
          game::RewardManager& p = panel();
          if (testsupport::PanelShown(p) && !testsupport::ShowPlaying(p) &&
              !testsupport::ClaimPlaying(p) && testsupport::CollectInteractable(p))
            testsupport::TapCollect(p);
          return !testsupport::RewardsShowing(p) && !testsupport::PanelShown(p) &&
                 testsupport::PendingSets(p) == 0;
        },
        60);
  }
  int CountToday(int pack) { return offers()._model->PurchasedCountToday(pack); }
  void Reset() {
    // The game goes first, so it is not running while its folder is removed. A fresh Start
    // overwrites only dice and city, so without the wipe the next case would inherit purchase
    // counts and claims.
    process_.reset();
    std::filesystem::remove_all(dataDir());
    std::filesystem::create_directories(dataDir());
  }

  static constexpr int kDice = 1000;
  FakeContest contest;
  FakeNotifications notifications;
  FakeAlbum album;
  config::ShopDataSO testPacks;
};

TEST_F(ShopSpecialOfferTest, TheSliderShowsFromTheThirdCityAndTheFreeRewardFromTheSecond) {
  // Cities count from 0, so 2 is the third. The second case switches the free reward off in the
  // shop's copy and still expects its page, because opening the shop there turns it on again.
  struct Case {
    int city;
    bool freeActiveInCopy;
    size_t packPages;
    bool freePage;
  };
  for (const Case& c :
       {Case{0, false, 0, false}, Case{1, false, 0, true}, Case{2, true, 3, true}}) {
    SCOPED_TRACE(c.city);
    Start(c.city);
    // Set between the start and the opening, since it is the opening that decides which pages
    // exist.
    shop().currentCity.shopFreeRewardItem.isActive = c.freeActiveInCopy;
    OpenShop();
    EXPECT_EQ(view().panelItems.size(), c.packPages);
    EXPECT_EQ(view().freeRewardPanelGO->activeSelf(), c.freePage);
    EXPECT_EQ(view().sliderRoot->activeSelf(), c.freePage || c.packPages > 0);
    if (c.city == 1) {
      EXPECT_TRUE(shop().currentCity.shopFreeRewardItem.isActive)
          << "the second city always offers it, in the shop's copy";
      EXPECT_TRUE(data().shopDataSO->cityShopDatas[1].shopFreeRewardItem.isActive);
    }
    if (c.packPages > 0) {
      // Three packs and the free reward make four pages, the free reward's being the last, with
      // index 3.
      EXPECT_EQ(view().pageCount, 4);
      EXPECT_EQ(view().dots.size(), 4u);
      EXPECT_EQ(view().shopPanelRT->sizeDelta->y, 1370);
      EXPECT_TRUE(engine::ui::FindTapTarget(*ui_, "ShopSpecialPack0").has_value());
      // The season's backgrounds: 1 May is spring in the shipped themes.
      EXPECT_EQ(game::SpriteKeyOf(view().panelItems[1].background), "shop/Spring_bg_2");
      EXPECT_EQ(game::SpriteKeyOf(view().freeRewardBgImage), "shop/Spring_bg_0");
    }
    Reset();
  }
}

TEST_F(ShopSpecialOfferTest, TheSliderAdvancesEveryFiveSecondsWrapsAndSnapsToEachPage) {
  Start(2);
  OpenShop();
  ASSERT_EQ(view().pageCount, 4);
  EXPECT_EQ(view().currentIndex, 0);
  // One full turn: each wait is exactly one interval, and from the last page the next step leads
  // back to 0.
  for (int page : {1, 2, 3, 0}) {
    RunFor(ShopSpecialOfferView::kAutoAdvanceSeconds);
    EXPECT_EQ(view().currentIndex, page);
    EXPECT_NEAR(view().scrollRect->horizontalNormalizedPosition(),
                ShopSpecialOfferView::PagePosition(page, 4), 0.002)
        << "snapped within the 5 s";
  }
  // A swipe stops the advance; one that settles on a new page starts it again.
  view().HandleDragStarted();
  EXPECT_FALSE(view().autoAdvanceRoutine.IsRunning());
  // A fifth of a page past page 0, far enough to turn to page 1. The later swipe ends only 0.05 of
  // a page past page 1, which is too little.
  view().scrollRect->SetHorizontalNormalizedPosition(0.2f * (1.0f / 3));
  view().HandleDragEnded();
  EXPECT_EQ(view().currentIndex, 1);
  EXPECT_TRUE(view().autoAdvanceRoutine.IsRunning());
  RunFor(1);
  EXPECT_NEAR(view().scrollRect->horizontalNormalizedPosition(), 1.0f / 3, 0.002);
  view().HandleDragStarted();
  view().scrollRect->SetHorizontalNormalizedPosition(1.05f / 3);
  view().HandleDragEnded();
  EXPECT_EQ(view().currentIndex, 1);
  EXPECT_FALSE(view().autoAdvanceRoutine.IsRunning()) << "settled on the same page: stays stopped";
}

TEST_F(ShopSpecialOfferTest, TheReadyFreeRewardsDotBlinksOnOtherPagesAndIsWhiteOnItsOwn) {
  Start(2);
  OpenShop();  // a new player's free reward is ready
  ASSERT_TRUE(view().isFreeOfferReady);
  EXPECT_TRUE(view().IsBlinking());
  EXPECT_TRUE(view().freeRewardNotifIconGO->activeSelf()) << "the badge on the shop button";
  engine::ui::Image* last = view().dots.back();
  std::set<uint32_t> seen;
  // The samples take 3 s. With the second spent opening the shop that makes 4 s, short of the 5 s
  // advance, so the slider stays on page 0 and the free reward's dot stays inactive throughout.
  for (int i = 0; i < 30; ++i) {
    RunFor(0.1);
    seen.insert(last->color->ToRgba());
  }
  EXPECT_GT(seen.size(), 5u) << "fading between grey and red";
  bool reachedRed = false;
  // Red is the top byte and green the next one. A grey has both about equal, so red above 200 with
  // green below 40 can only come from the red end of the fade.
  for (uint32_t c : seen) reachedRed |= (c >> 24) > 200 && ((c >> 16) & 0xff) < 40;
  EXPECT_TRUE(reachedRed);
  // The scroll position and the active dot are set separately, so both calls are needed to land on
  // the free reward's page.
  view().JumpTo(3);
  view().SetActiveDot(3);
  RunFor(0.1);
  EXPECT_EQ(last->color, (engine::Color{255, 255, 255, 255}));
}

TEST_F(ShopSpecialOfferTest, APacksContentsComeThroughThePanelAndItsLimitHoldsToMidnight) {
  PurchasesAnswer("approve");
  Start(2);
  UseTestPacks();
  // Start fixes the dice but not the money, so the balance is read before the first purchase and
  // the sums below are taken from it.
  const uint64_t money = data().GetTotalMoney();
  OpenShop();
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    view().OnPurchaseButtonClicked.Invoke(0);
    ASSERT_TRUE(RunUntil([&] { return testsupport::PanelShown(panel()); }, 5));
    // The count already stands while the dice are still in the panel. A stop at this point must
    // neither lose the purchase from the day's limit nor count it again on collecting.
    EXPECT_EQ(CountToday(0), round) << "counted with the hand-over to the panel";
    ASSERT_TRUE(CollectPanel());
    EXPECT_EQ(Dice(), kDice + 10 * round);
    EXPECT_EQ(data().GetTotalMoney(), money + 100 * uint64_t(round));
  }
  EXPECT_EQ(data().GetPurchaseTotalCount(), 2);
  EXPECT_EQ(data().GetPurchaseAmountTotal(), 2 * 29000);
  // This reference is used again after the shop is closed and reopened, so reopening has to
  // refresh the existing page and not build a new one.
  game::ShopSpecialOfferPanelItem& page = view().panelItems[0];
  EXPECT_FALSE(page.purchaseButton->interactable());
  EXPECT_FALSE(page.price->activeSelf());
  EXPECT_TRUE(page.timerRoot->activeSelf());
  // The limit comes first and what is left second: 2/0 once sold out, 2/2 on the next day.
  EXPECT_EQ(page.remainingPurchaseText->text(), "2/0 موجود است");
  EXPECT_TRUE(hub()->timerManager->IsRunning("ShopSpecialOffer_0"));
  EXPECT_FALSE(page.tournamentPremiumReward->gameObject().activeSelf());

  // A tap on the sold-out pack buys nothing.
  view().OnPurchaseButtonClicked.Invoke(0);
  // Raising the event directly bypasses the disabled button, so the purchase has to be refused by
  // the code behind it.
  RunFor(1);
  EXPECT_FALSE(shop().PurchaseInFlight().has_value());
  EXPECT_EQ(data().GetPurchaseTotalCount(), 2);

  // Still sold out a second before midnight; the first read after it frees it.
  shop().ClosePanel();
  RunFor(1);
  engine().clock().SetUtcNow(
      engine::DateTime(2027, 5, 1, 23, 59, 59, 0, engine::DateTimeKind::Utc));
  // Asked of the model directly, with the shop closed, so the answer cannot come from a page or
  // timer left from before.
  EXPECT_EQ(offers()._model->RemainingPurchasesToday(0), 0);
  engine().clock().SetUtcNow(engine::DateTime(2027, 5, 2, 0, 0, 1, 0, engine::DateTimeKind::Utc));
  OpenShop();
  EXPECT_TRUE(page.purchaseButton->interactable());
  EXPECT_EQ(page.remainingPurchaseText->text(), "2/2 موجود است");
}

TEST_F(ShopSpecialOfferTest, AnAlbumPackGoesToThePanelAndCrownsOnlyForAPaidPackWithTheContest) {
  PurchasesAnswer("approve");
  Start(2);
  UseTestPacks();
  // Set before the shop opens, because the crowns' badge is expected on the page as soon as it is
  // open.
  contest.running = true;
  OpenShop();
  EXPECT_TRUE(view().panelItems[1].tournamentPremiumReward->gameObject().activeSelf());
  EXPECT_EQ(view().panelItems[1].tournamentPremiumReward->numToAddText->text(), "<sprite=0> + 4");
  EXPECT_EQ(view().panelItems[1].tournamentPremiumReward->numToAddText->style->iconSet,
            game::kCrownIconSet);
  view().OnPurchaseButtonClicked.Invoke(1);
  ASSERT_TRUE(RunUntil([&] { return testsupport::PanelShown(panel()); }, 5));
  // The crowns are a third item beside the two the pack lists. The contest is given the pack's
  // price, 59000, and is asked once.
  ASSERT_EQ(testsupport::ShownItems(panel()).size(), 3u)
      << "the dice, the album pack, then the crowns";
  EXPECT_EQ(contest.crownPrices, std::vector<int32_t>{59000});
  EXPECT_EQ(Dice(), kDice) << "the wallet waits for the claim";
  ASSERT_TRUE(CollectPanel());
  EXPECT_EQ(Dice(), kDice + 20);

  view().OnPurchaseButtonClicked.Invoke(2);
  ASSERT_TRUE(RunUntil([&] { return testsupport::PanelShown(panel()); }, 5));
  // Only the pack's 5 dice are shown. The list of prices stays at one entry, so the contest was
  // not even asked about a price of 0.
  EXPECT_EQ(testsupport::ShownItems(panel()).size(), 1u) << "a pack of price 0 earns no crowns";
  EXPECT_EQ(contest.crownPrices.size(), 1u);
  ASSERT_TRUE(CollectPanel());
}

TEST_F(ShopSpecialOfferTest, AnAlbumPacksButtonOpensItsInformationOverTheShop) {
  Start(2);
  UseTestPacks();
  OpenShop();
  game::MixedOfferItems* pack = nullptr;
  // The information button exists only on an album item, and the second pack holds a single one,
  // so the search finds that item.
  for (game::MixedOfferItems* item : view().panelItems[1].rewardItems)
    if (item->albumButton != nullptr) pack = item;
  ASSERT_NE(pack, nullptr) << "the Pro pack's item has its information button";
  // The script taps by position on the screen, so the pack's page is brought into view and given
  // half a second to settle.
  view().SnapToIndex(1);
  RunFor(0.5);
  Script("0 tap ShopSpecialPack1AlbumInfo\n");
  RunFor(1);
  auto* popup = dynamic_cast<game::AlbumInfoPanel*>(ui().albumInfoPanel());
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsShown());
  const auto& pro = data().albumPackDataSO->AlbumPacksData[std::size_t(config::AlbumType::Pro)];
  EXPECT_EQ(popup->descriptionText->text(), pro.Description);
  EXPECT_EQ(popup->album->amountText->text(), std::to_string(pro.CardsCount));
  EXPECT_TRUE(popup->album->HasShine()) << "a Pro pack shines once the popup is open";
  Script("0 tap AlbumPackInfoCloseButton\n");
  RunFor(1);
  EXPECT_FALSE(popup->IsShown());
  EXPECT_TRUE(shop().IsShown()) << "the shop under the popup stays open";
}

TEST_F(ShopSpecialOfferTest, ADocumentOfTwoPacksReadWithFourGainsTwoAndKeepsItsCounts) {
  Start(2);
  config::ShopDataSO four = *data().shopDataSO;
  four.shopPaidRewardItems.resize(4, four.shopPaidRewardItems.front());
  data().shopDataSO = &four;
  // Both counts carry today's date; with an older date they would read as 0 and the test could not
  // tell whether they were kept.
  const engine::DateTime today = engine().clock().Now();
  data().ShopSpecialOfferInfoJson = std::make_shared<std::vector<game::ShopSpecialOfferPackData>>(
      std::vector<game::ShopSpecialOfferPackData>{{0, 1, today}, {1, 2, today}});
  // Building the model is what fills up the saved list: packs 0 and 1 keep their entries, 2 and 3
  // get new ones with a count of 0 and the minimum date, meaning never bought.
  game::ShopSpecialOfferModel model(data());
  ASSERT_EQ(data().ShopSpecialOfferInfoJson->size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ((*data().ShopSpecialOfferInfoJson)[size_t(i)].IndexPack, i);
  EXPECT_EQ(model.PurchasedCountToday(0), 1);
  EXPECT_EQ(model.PurchasedCountToday(1), 2);
  EXPECT_EQ(model.PurchasedCountToday(3), 0);
  EXPECT_EQ((*data().ShopSpecialOfferInfoJson)[3].LastPurchaseDate, engine::DateTime::MinValue());

  // More elements than packs are kept; a pack without one gets one.
  four.shopPaidRewardItems.resize(1);
  game::ShopSpecialOfferModel fewer(data());
  EXPECT_EQ(data().ShopSpecialOfferInfoJson->size(), 4u);
  // Takes pack 0's entry away behind the model's back. Reading its count must then give 0 and a
  // log line, not the count of the entry that moved into first place.
  fewer.ListPackJson.erase(fewer.ListPackJson.begin());
  EXPECT_EQ(fewer.PurchasedCountToday(0), 0);
  EXPECT_TRUE(LogContains("[ShopSpecialOfferModel] Pack data not found for index 0"));
  // The game outlives this function's locals, so its pointer to `four` is cleared before they are
  // gone.
  data().shopDataSO = nullptr;  // the local asset goes with the test
}

// The game stops at a step of a special pack's purchase and starts again on
// what it saved: the contents are paid once and the day counts it once, or
// (not charged) neither. The shipped second pack: cash, dice and a Pro pack.
TEST_F(ShopSpecialOfferTest, AStopAtAnyStepOfASpecialPackPurchasePaysAndCountsItOnce) {
  // Only the first step ends without a charge. The second has the charge but no reward yet, the
  // third a reward waiting in the panel, and the last a finished purchase that must not be paid
  // again.
  enum class Step { DialogOpen, ChargedNotGranted, PanelOpen, Collected };
  for (Step step : {Step::DialogOpen, Step::ChargedNotGranted, Step::PanelOpen, Step::Collected}) {
    SCOPED_TRACE(static_cast<int>(step));
    // Written anew for each step, because Reset deletes the settings along with the save.
    PurchasesAnswer("dialog");
    Start(2);
    int packDice = 0;
    for (const auto& reward : data().shopDataSO->shopPaidRewardItems.at(1).rewards)
      if (const auto* d = reward.As<config::DiceReward>()) packDice += d->diceAmount;
    // Were the pack to hold no dice, a paid and an unpaid purchase would leave the same balance
    // and the check below would prove nothing.
    ASSERT_GT(packDice, 0);
    OpenShop();
    view().OnPurchaseButtonClicked.Invoke(1);
    RunFor(0.5);
    ASSERT_TRUE(shop().PurchaseInFlight().has_value());
    // The id is copied out now, as the purchase in flight disappears with the process.
    const std::string id = shop().PurchaseInFlight()->purchaseId;
    if (step == Step::ChargedNotGranted) {
      // The store's own record says this purchase was charged while the game still waits at its
      // dialog, so the next start has to find the charge there and grant the pack.
      std::ofstream(dataDir() / "Purchases.json") << R"({"charged": [")" << id << R"("]})";
    } else if (step != Step::DialogOpen) {
      Script("0.1 tap ButtonPurchaseConfirm\n");
      ASSERT_TRUE(RunUntil([&] { return testsupport::PanelShown(panel()); }, 5));
      if (step == Step::Collected) {
        ASSERT_TRUE(CollectPanel());
      }
    }
    process_.reset();

    const bool paid = step != Step::DialogOpen;
    // The first start has to settle what the stop left open; the second shows that settling it was
    // saved, with dice, count and total unchanged.
    for (int start = 0; start < 2; ++start) {
      SCOPED_TRACE(start);
      Start(2, 1, /*fresh=*/false);
      // A set may be pending before its panel is up, so both are checked. After an uncharged or an
      // already collected purchase there is nothing to collect.
      if (testsupport::PanelShown(panel()) || testsupport::PendingSets(panel()) > 0) {
        ASSERT_TRUE(CollectPanel());
      }
      EXPECT_EQ(Dice(), paid ? kDice + packDice : kDice);
      EXPECT_EQ(CountToday(1), paid ? 1 : 0);
      EXPECT_EQ(data().GetPurchaseTotalCount(), paid ? 1 : 0);
      EXPECT_FALSE(shop().PurchaseInFlight().has_value());
      process_.reset();
    }
    Reset();
  }
}

TEST_F(ShopSpecialOfferTest, AFreeRewardOfSixHoursClaimedAtTenIsReadyAndNotifiedAtFour) {
  Start(2);
  // Changed in the shop's copy before it opens, so the claim and its countdown use six hours and,
  // with no album chance, only money and dice are paid.
  shop().currentCity.shopFreeRewardItem.hourCoolDown = 6;
  shop().currentCity.shopFreeRewardItem.containAlbumChance = 0;
  const uint64_t money = data().GetTotalMoney();
  const auto& item = shop().currentCity.shopFreeRewardItem;
  OpenShop();
  EXPECT_TRUE(view().freeRewardButtonGO->gameObject().activeSelf());
  EXPECT_TRUE(view().freeOfferLightBG->activeSelf()) << "the glow while it waits for the claim";
  const engine::DateTime claimedAt = engine().clock().Now();
  view().freeRewardButtonGO->onClick.Invoke();
  // Saved to the second.
  EXPECT_LT(std::abs((data().GetShopFreeRewardTimer() - claimedAt).TotalSeconds()), 1.0);
  EXPECT_FALSE(view().freeRewardButtonGO->gameObject().activeSelf());
  EXPECT_TRUE(view().freeRewardTimeGO->activeSelf());
  // Right after the claim the whole wait is left, so the text is a plain 6 hours with no minutes.
  EXPECT_EQ(view().freeTimeRemainingText->text(), "6س");
  EXPECT_FALSE(view().freeRewardNotifIconGO->activeSelf());
  ASSERT_FALSE(notifications.added.empty());
  EXPECT_EQ(notifications.added.back().first, game::NotificationType::ShopFreeReward);
  EXPECT_LT(std::abs((notifications.added.back().second - claimedAt.AddHours(6)).TotalSeconds()),
            1.0);
  EXPECT_GE(notifications.resets, 1);
  // A second tap claims nothing more.
  view().freeRewardButtonGO->onClick.Invoke();
  ASSERT_TRUE(CollectPanel());
  // One reward's dice, although the button's event was raised twice: the second claim falls inside
  // the cool-down and must be refused even though the hidden button was bypassed.
  EXPECT_EQ(Dice(), kDice + item.diceRewardCount);
  EXPECT_EQ(data().GetTotalMoney(), money + uint64_t(item.moneyRewardCount));

  shop().ClosePanel();
  RunFor(1);
  engine().clock().SetUtcNow(claimedAt.AddHours(6).AddSeconds(-1));
  OpenShop();
  EXPECT_FALSE(view().freeRewardButtonGO->gameObject().activeSelf()) << "15:59:59";
  shop().ClosePanel();
  RunFor(1);
  // The end of the wait is inclusive: exactly six hours after the claim the reward is ready again.
  engine().clock().SetUtcNow(claimedAt.AddHours(6));
  OpenShop();
  EXPECT_TRUE(view().freeRewardButtonGO->gameObject().activeSelf()) << "16:00";
  EXPECT_TRUE(view().freeRewardNotifIconGO->activeSelf());
}

TEST_F(ShopSpecialOfferTest, TheFreeRewardHoldsAnAlbumPackOnlyWhileTheAlbumRuns) {
  Start(2);
  // A copy, so the raised chance does not reach the shop's own item.
  auto item = shop().currentCity.shopFreeRewardItem;
  item.containAlbumChance = 1;
  int packs = 0;
  for (int i = 0; i < 40; ++i) packs += offers().GenerateFreeRewardAlbum(item).has_value();
  EXPECT_EQ(packs, 0) << "album off";
  album.state = game::IAlbumController::AlbumState::Active;
  for (int i = 0; i < 40; ++i) packs += offers().GenerateFreeRewardAlbum(item).has_value();
  // The counter was still 0 when the album came on, so 40 means that each of the 40 draws held a
  // pack.
  EXPECT_EQ(packs, 40);
}

// A claim stopped while its reward panel is open pays at the next start, once,
// and its cool-down runs from the claim.
TEST_F(ShopSpecialOfferTest, AStopWithTheFreeRewardsPanelOpenPaysItOnceAndKeepsTheClaim) {
  Start(2);
  const int dice = shop().currentCity.shopFreeRewardItem.diceRewardCount;
  OpenShop();
  view().freeRewardButtonGO->onClick.Invoke();
  ASSERT_TRUE(RunUntil([&] { return testsupport::PanelShown(panel()); }, 5));
  process_.reset();
  // The first start pays the pending set and the second must pay nothing. Both set the clock to
  // 10:00 of the same day, so the wait cannot have run out and a visible button would mean the
  // claim was lost.
  for (int start = 0; start < 2; ++start) {
    Start(2, 1, /*fresh=*/false);
    if (testsupport::PanelShown(panel()) || testsupport::PendingSets(panel()) > 0) {
      ASSERT_TRUE(CollectPanel());
    }
    EXPECT_EQ(Dice(), kDice + dice);
    OpenShop();
    EXPECT_FALSE(view().freeRewardButtonGO->gameObject().activeSelf()) << "claimed";
    process_.reset();
  }
}

// As a headless player's script plays it, by the buttons' names: a pack
// bought up to its limit and the free reward claimed, with a stop while a
// pack's reward panel is open; each paid once, and the limit back the next
// day.
TEST_F(ShopSpecialOfferTest, AScriptBuysAPackToItsLimitAndClaimsTheFreeRewardOnceAcrossAStop) {
  PurchasesAnswer("approve");
  Start(2);
  int packDice = 0;
  for (const auto& reward : data().shopDataSO->shopPaidRewardItems.at(0).rewards)
    if (const auto* d = reward.As<config::DiceReward>()) packDice += d->diceAmount;
  const int freeDice = shop().currentCity.shopFreeRewardItem.diceRewardCount;
  const int limit = data().shopDataSO->shopPaidRewardItems.at(0).purchaseLimit;
  // The script buys exactly twice and then expects the pack to be sold out, so a different shipped
  // limit stops the test here.
  ASSERT_EQ(limit, 2);
  auto tap = [&](const std::string& name, double wait) {
    Script("0.0 tap " + name + "\n");
    RunFor(wait);
  };
  // Collects by the button's name, as a script would, instead of through the panel's driver. It
  // taps again for each set until none is shown or pending.
  auto collect = [&] {
    return RunUntil(
        [&] {
          if (engine::ui::FindTapTarget(*ui_, "collectBtn")) tap("collectBtn", 0.3);
          return !testsupport::RewardsShowing(panel()) && !testsupport::PanelShown(panel()) &&
                 testsupport::PendingSets(panel()) == 0;
        },
        60);
  };
  tap("ShopBtn", 1.5);
  tap("ShopSpecialPack0", 1.5);
  ASSERT_TRUE(testsupport::PanelShown(panel()));
  ASSERT_TRUE(collect());
  tap("ShopBtn", 1.5);
  tap("ShopSpecialPack0", 1.5);
  ASSERT_TRUE(testsupport::PanelShown(panel()));
  process_.reset();  // stopped with the second pack's panel open

  Start(2, 1, /*fresh=*/false);
  ASSERT_TRUE(collect()) << "the pending pack is shown again and collected";
  EXPECT_EQ(Dice(), kDice + 2 * packDice);
  tap("ShopBtn", 1.5);
  EXPECT_FALSE(engine::ui::FindTapTarget(*ui_, "ShopSpecialPack0").has_value()) << "sold out";
  // Three advances lead from page 0 to page 3. The claim button has to be on screen before the
  // script can tap it.
  RunFor(3 * ShopSpecialOfferView::kAutoAdvanceSeconds);  // on to the free reward's page
  ASSERT_EQ(view().currentIndex, 3);
  tap("ShopFreeRewardClaim", 1);
  ASSERT_TRUE(collect());
  EXPECT_EQ(Dice(), kDice + 2 * packDice + freeDice);
  // The free reward adds dice but is not a purchase, so the total stays at the two packs.
  EXPECT_EQ(data().GetPurchaseTotalCount(), 2);
  EXPECT_EQ(CountToday(0), 2);
  process_.reset();

  // The next virtual day: the limit is back, and nothing was paid again.
  Start(2, 2, /*fresh=*/false);
  EXPECT_EQ(Dice(), kDice + 2 * packDice + freeDice);
  // A day away lets the bots raid: their report opens first.
  RunFor(1.5);
  // The report is closed only if it came up, since it would otherwise lie over the shop's button.
  if (engine::ui::FindTapTarget(*ui_, "ReportCloseBtn")) tap("ReportCloseBtn", 1);
  tap("ShopBtn", 1.5);
  EXPECT_TRUE(engine::ui::FindTapTarget(*ui_, "ShopSpecialPack0").has_value());
  EXPECT_EQ(offers()._model->RemainingPurchasesToday(0), 2);
}

}  // namespace
}  // namespace gametest
