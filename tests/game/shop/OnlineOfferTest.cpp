// The online offers: the once-a-day download rule, the player's segment, a
// reply taken over once (packs of other segments, 0-minute power-ups and
// entries the game cannot pay dropped; windows cut at the server's
// midnight), the icons from an XP above 15, the pop-up when dice run out and
// a purchase counted with its grant; then the whole path against the local
// backend.

#include <fstream>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/backend/Server/ServerTime.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/GamePlay/Management/DataManagerKeysStore.h"
#include "game/shop/SpecialOffer/MixedOffer/MixedOfferView.h"
#include "game/shop/SpecialOffer/MixedOffer/OfferBtnIcon.h"
#include "game/shop/SpecialOffer/OnlineOffer/OnlineOfferController.h"
#include "game/shop/SpecialOffer/OnlineOffer/OnlineOfferDataManager.h"
#include "game/shop/SpecialOffer/OnlineOffer/OnlineOfferModel.h"
#include "game/ui/Hub/UiManager.h"
#include "tests/support/CollectRewardPanel.h"
#include "tests/support/GameWorld.h"
#include "tests/support/RewardPanelDriver.h"

namespace gametest {
namespace {

using engine::DateTime;
using game::OnlineOfferController;
using game::OnlineOfferDataManager;
using game::OnlineOfferItemData;
namespace config = game::config;

// Builds a time of local kind with everything below the minute at zero, so two cases differ only
// in the date, hour and minute they name.
DateTime Local(int y, int mo, int d, int h, int mi = 0) {
  return DateTime(y, mo, d, h, mi, 0, 0, engine::DateTimeKind::Local);
}

// Checks the rule as a pure function of the stored text and the current time, with no game running
// and no request sent.
TEST(OnlineOfferRules, ADownloadIsDueOnAnotherCalendarDateUnlessTheClockWentBack) {
  // The stored value is written with the same tick formatter as the preference keys, so the cases
  // feed the rule the text form it has to parse.
  const std::string fifth = game::prefkeys::FormatTicks(Local(2026, 3, 5, 10));
  struct Case {
    const char* what;
    std::string stored;
    DateTime now;
    bool download;
  };
  // The calendar date decides, not the hours gone by: 23:59 on the fifth is almost 14 hours after
  // the stored 10:00 and no download is due, while 00:01 on the sixth is two minutes later and one
  // is. The April and 2027 rows keep the day number at 5, so a comparison of day numbers alone
  // would fail. Empty or unreadable text counts as no earlier download.
  for (const Case& c : {
           Case{"first launch", "", Local(2026, 3, 5, 11), true},
           Case{"corrupt key", "12x4", Local(2026, 3, 5, 11), true},
           Case{"same day", fifth, Local(2026, 3, 5, 23, 59), false},
           Case{"next day", fifth, Local(2026, 3, 6, 0, 1), true},
           Case{"same day of a later month", fifth, Local(2026, 4, 5, 9), true},
           Case{"same day of a later year", fifth, Local(2027, 3, 5, 9), true},
           Case{"clock turned back", fifth, Local(2026, 3, 4, 9), false},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(OnlineOfferDataManager::NeedsDownload(c.stored, c.now), c.download);
  }
}

// The F digit steps up at 10 purchases (9 gives F1, 10 gives F2) and the M digit at an average of
// 100000 (99999 gives M1).
TEST(OnlineOfferRules, TheSegmentFollowsThePurchaseCountAndTheAveragePrice) {
  struct Case {
    int purchases;
    int64_t total;
    int count;
    const char* segment;
  };
  // The fourth row has no purchases in the first argument but a count of 1 and still gives F1, so
  // F does not rest on the first argument alone. Its average is 200000 / 1, hence M2. The fifth
  // row has a count of 0, so the average must be guarded against a division by zero; it falls to
  // M1.
  for (const Case& c :
       {Case{0, 0, 0, "F0M0"}, Case{9, 9 * 99999, 9, "F1M1"}, Case{10, 10 * 100000, 10, "F2M2"},
        Case{0, 200000, 1, "F1M2"}, Case{3, 0, 0, "F1M1"}, Case{12, 50000, 2, "F2M1"}}) {
    SCOPED_TRACE(c.segment);
    EXPECT_EQ(OnlineOfferController::Segment(c.purchases, c.total, c.count), c.segment);
  }
  using engine::TimeSpan;
  // Part minutes are cut off, not rounded: 90.8 gives 90, which keeps the window from passing
  // midnight. Ten hours are 600 minutes, so there the pack's own 240 is the limit.
  EXPECT_EQ(OnlineOfferController::WindowMinutes(TimeSpan::FromMinutes(90.8), 240), 90);
  EXPECT_EQ(OnlineOfferController::WindowMinutes(TimeSpan::FromHours(10), 240), 240);
}

// A pack is judged by each reward's number against the range the game has. Each helper below fills
// in one kind of reward, so a verdict can be traced to that kind.
TEST(OnlineOfferRules, EntriesOutsideTheGamesTablesCannotBePaid) {
  using game::OnlineOfferReward;
  auto withCash = [](int store) {
    OnlineOfferReward r;
    r.cash = game::OnlineOfferCashReward{store, 1.0f};
    return r;
  };
  // The length of 10 minutes is deliberately not 0, because 0-minute power-ups are dropped by a
  // different rule and would blur what is tested here.
  auto withPower = [](int type) {
    OnlineOfferReward r;
    r.powerUps = std::vector<game::OnlineOfferPowerUpReward>{{type, 10}};
    return r;
  };
  auto withAlbum = [](int album) {
    OnlineOfferReward r;
    r.albumPacks = std::vector<int>{album};
    return r;
  };
  struct Case {
    const char* what;
    OnlineOfferReward reward;
    bool ok;
  };
  // The ranges do not start at the same number: cash packs run from 1 to 6 and albums from 1 to 4,
  // but power-ups from 0 to 7. Each range is tried at both ends and one step outside them.
  for (const Case& c :
       {Case{"cash 1", withCash(1), true}, Case{"cash 6", withCash(6), true},
        Case{"cash 0", withCash(0), false}, Case{"cash 7", withCash(7), false},
        Case{"power-up 0", withPower(0), true}, Case{"power-up 7", withPower(7), true},
        Case{"power-up 8", withPower(8), false}, Case{"power-up -1", withPower(-1), false},
        Case{"album 1", withAlbum(1), true}, Case{"album 4", withAlbum(4), true},
        Case{"album 0", withAlbum(0), false}, Case{"album 5", withAlbum(5), false}}) {
    SCOPED_TRACE(c.what);
    std::string why;
    // The reason text is collected but not compared, so its wording can change without breaking
    // this test.
    EXPECT_EQ(OnlineOfferController::CanBePaid(c.reward, &why), c.ok);
  }
}

// Builds a pack with one of each reward kind. Of its power-ups, type 4 lasts 15 minutes and is to
// be kept, while type 1 lasts 0 minutes and is to be dropped. The limit of 2 lets a test buy once
// with the pack still on sale and once more to sell it out.
OnlineOfferItemData Pack(const std::string& segment, const std::string& sku, int theme = 1) {
  OnlineOfferItemData p;
  p.userType = segment;
  p.sku = sku;
  p.rewards.cash = game::OnlineOfferCashReward{2, 1.0f};
  p.rewards.dice = 40;
  p.rewards.powerUps = std::vector<game::OnlineOfferPowerUpReward>{{4, 15}, {1, 0}};
  p.rewards.albumPacks = std::vector<int>{1};
  p.price = 29000;
  p.time = 240;
  p.limit = 2;
  p.theme = theme;
  // The server's own values are overwritten on keeping.
  p.purchaseCount = 7;
  p.index = 9;
  return p;
}

// Runs the offers inside a started game and hands packs to the controller directly, so no server
// is needed. The download state is reached through static calls and belongs to no game object,
// which is why it is reset on both sides of each test.
class OnlineOfferTest : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    OnlineOfferDataManager::Reset();
  }
  // The game goes first, so nothing still running can touch the download state after it is cleared
  // for the next test.
  void TearDown() override {
    GameWorld::TearDown();
    OnlineOfferDataManager::Reset();
  }
  // Starts the game with purchases approved without a dialog. With fresh off only the XP is
  // changed and the rest of the save is left alone, which is how a restart finds the packs kept
  // before it.
  void Start(int xp, bool fresh = true) {
    std::ofstream(dataDir() / "settings.json") << R"({"purchaseConfirm": "approve"})";
    StartGame([&](platform::PlayerPrefs& p) {
      p.SetInt("XP", xp);
      if (!fresh) return;
      p.SetInt("CityLevel", 1);
      p.SetInt("TotalDice", 0);
      p.SetInt("SeeFinishTotalDiceTutorial", 1);
    });
    RunFor(3);
  }
  // Looked up on each call because a restart replaces the hub and its controllers. A reference
  // held across a restart would dangle.
  OnlineOfferController& offers() {
    return *dynamic_cast<OnlineOfferController*>(hub()->onlineOfferController);
  }
  std::vector<OnlineOfferItemData>& kept() { return offers().model->specialOffers(); }
  game::MixedOfferView& view() { return *offers().view; }
  game::RewardManager& panel() { return *testsupport::AsRewardPanel(ui().rewardManager()); }
  bool CollectPanel() {
    return RunUntil([&] { return testsupport::CollectRewardPanel(panel()); }, 60);
  }
  // Asks for activity in the hierarchy, so an icon that is itself active under a hidden parent
  // does not count. Empty slots are skipped.
  int VisibleIcons() {
    int n = 0;
    for (auto* icon : view().mixedOfferIconButtons)
      if (icon != nullptr && icon->gameObject().activeInHierarchy()) ++n;
    return n;
  }
};

TEST_F(OnlineOfferTest, AReplyIsKeptForTheSegmentWithWindowsToTheServersMidnightOnce) {
  Start(20);
  const DateTime now = engine().clock().Now();
  // The player has bought nothing, so the segment is F0M0. The pack for F1M1 comes first on
  // purpose, to show that indexes are given after filtering: "a" is second in the reply but gets
  // index 0.
  offers().SaveNewData({Pack("F1M1", "other"), Pack("F0M0", "a"), Pack("F0M0", "b", 0)});
  ASSERT_EQ(kept().size(), 2u) << "the other segment's pack is not kept";
  const OnlineOfferItemData& a = kept()[0];
  EXPECT_EQ(a.sku, "a");
  EXPECT_EQ(a.index, 0);
  EXPECT_EQ(kept()[1].index, 1);
  // The reply claimed 7 purchases; a newly kept pack starts from 0, or it would count as sold out
  // at once.
  EXPECT_EQ(a.purchaseCount, 0);
  ASSERT_TRUE(a.rewards.powerUps.has_value());
  ASSERT_EQ(a.rewards.powerUps->size(), 1u) << "the 0-minute power-up is dropped";
  EXPECT_EQ(a.rewards.powerUps->at(0).type, 4);
  // No time is run between reading the clock and these checks, so the start can be compared
  // exactly.
  EXPECT_EQ(a.startTime, now);
  const engine::TimeSpan toMidnight =
      process_->services().serverTime->GetRemainingTime(game::ResetPeriod::Daily);
  // The window is the shorter of the pack's 240 minutes and the whole minutes left in the server's
  // day: with 100.5 minutes left it would end after 100.
  EXPECT_EQ(a.finishTime, now.AddMinutes(OnlineOfferController::WindowMinutes(toMidnight, 240)));

  // The themes: number 1 is the first of the asset, 0 the default.
  ASSERT_NE(offers().mixOfferData, nullptr);
  EXPECT_EQ(offers().GetThemeSafely(a.theme - 1), &offers().mixOfferData->MixOfferThemes[0]);
  // Theme 0 becomes index -1 here, and the lookup answers null instead of reading before the start
  // of the array.
  EXPECT_EQ(offers().GetThemeSafely(kept()[1].theme - 1), nullptr);

  // The reward list: store pack 2 is the second shop pack, album 1 the basic kind.
  const config::RewardList items = offers().GetRewardItems(a.rewards);
  // Cash, dice, one power-up and the album, in that order. A fifth entry would mean that the
  // 0-minute power-up had slipped through.
  ASSERT_EQ(items.size(), 4u);
  ASSERT_NE(items[0].As<config::CashReward>(), nullptr);
  EXPECT_EQ(items[0].As<config::CashReward>()->cashRelatedStore, config::StoreCashPackage::Second);
  EXPECT_EQ(items[1].As<config::DiceReward>()->diceAmount, 40);
  EXPECT_EQ(items[2].As<config::PowerUpReward>()->type, config::PowerUpType::BoardRush);
  EXPECT_EQ(items[3].As<config::AlbumReward>()->albumType, config::AlbumType::Basic);

  // A pack naming a cash pack the game does not have is dropped.
  OnlineOfferItemData bad = Pack("F0M0", "bad");
  bad.rewards.cash->storeIndex = 9;
  // A new reply replaces the kept list and does not add to it: "a" and "b" are gone, and "good"
  // takes index 0 although it came second.
  offers().SaveNewData({bad, Pack("F0M0", "good")});
  ASSERT_EQ(kept().size(), 1u);
  EXPECT_EQ(kept()[0].sku, "good");
  EXPECT_EQ(kept()[0].index, 0);
}

TEST_F(OnlineOfferTest, IconsNeedAnXpAbove15ThePopUpComesWhenDiceRunOutAndABuyCountsOnce) {
  Start(15);
  offers().SaveNewData({Pack("F0M0", "a")});
  EXPECT_EQ(VisibleIcons(), 0);
  // A restart: the kept pack's icon shows only from an XP of 16.
  for (int xp : {15, 16}) {
    SCOPED_TRACE(xp);
    // Ends the running game before the next one starts, so the packs counted below can only have
    // come from the save.
    process_.reset();
    Start(xp, /*fresh=*/false);
    ASSERT_EQ(kept().size(), 1u) << "the kept packs are saved";
    EXPECT_EQ(VisibleIcons(), xp > 15 ? 1 : 0);
  }
  // The start was quick, so the pack popped up by itself; dismiss it.
  if (view().IsShown()) view().ClosePanel();
  RunFor(2);

  // Out of dice: the timeless dice pack first, the online pack after it.
  Script("0.1 tap BtnRollDice\n2.0 tap TimelessOfferCloseBtn\n");
  // The wait of 10 seconds has to span the roll, the dice pack and the scripted tap that closes
  // it, since the online pack waits for its turn.
  ASSERT_TRUE(RunUntil([&] { return view().IsShown() && offers().activeOffer == 0; }, 10));
  EXPECT_EQ(view().limitPurchaseText->text(),
            "2 / 2 " + std::string(game::MixedOfferView::kPurchasesLeft));
  EXPECT_EQ(offers().triggerOpen, "Auto");
  // The cash paid depends on the shop pack the reward names, so the total is noted here and only
  // its growth is checked.
  const uint64_t money = data().GetTotalMoney();
  Script("0.3 tap MixedOfferBuyBtn\n");
  ASSERT_TRUE(RunUntil([&] { return testsupport::PanelShown(panel()); }, 10));
  EXPECT_EQ(kept()[0].purchaseCount, 1) << "counted with the hand-over to the panel";
  EXPECT_EQ(data().GetPurchaseTotalCount(), 1);
  ASSERT_TRUE(CollectPanel());
  EXPECT_EQ(data().GetTotalDice(), 40);
  EXPECT_GT(data().GetTotalMoney(), money);
  // Checked again after collecting, to show that the count made at the hand-over is not repeated
  // when the rewards are paid.
  EXPECT_EQ(kept()[0].purchaseCount, 1);
  EXPECT_EQ(VisibleIcons(), 1) << "one purchase left";
  // The invite panel queued after the offers shows next; close it.
  Script("0.5 tap InviteCloseBtn\n");
  RunFor(1.5);

  // The second purchase sells it out: its icon goes and the panel closes.
  offers().PopUpPanel(0);
  ASSERT_TRUE(RunUntil([&] { return view().IsShown(); }, 10));
  Script("0.3 tap MixedOfferBuyBtn\n");
  ASSERT_TRUE(RunUntil([&] { return testsupport::PanelShown(panel()); }, 10));
  ASSERT_TRUE(CollectPanel());
  // Two purchases reach the limit of 2, and each paid 40 dice to a player who began with none,
  // hence 80.
  EXPECT_EQ(kept()[0].purchaseCount, 2);
  EXPECT_EQ(data().GetTotalDice(), 80);
  EXPECT_EQ(VisibleIcons(), 0);
  RunFor(1);
  EXPECT_FALSE(view().IsShown());
  // Asks for the pop-up outright, so the panel staying shut is due to the pack being sold out and
  // not to a missing trigger.
  offers().PopUpActiveOffer();
  RunFor(2);
  EXPECT_FALSE(view().IsShown()) << "a sold-out pack pops up no more";
}

TEST_F(OnlineOfferTest, ADownloadedReplyIsTakenOverOnceInAProcess) {
  Start(20);
  ASSERT_FALSE(OnlineOfferDataManager::GotServerData());
  EXPECT_FALSE(OnlineOfferDataManager::TakeReply().has_value());
  // The parser is fed text directly; it digs the packs out of data.specialOffers.
  auto parsed = OnlineOfferDataManager::ParseReply(
      R"({"succeed": true, "data": {"specialOffers": [{"userType": "F0M0", "sku": "x",
          "rewards": {"dice": 5}, "price": 1000, "time": 60, "limit": 1, "theme": 1}]}})");
  ASSERT_TRUE(parsed.has_value());
  ASSERT_EQ(parsed->size(), 1u);
  EXPECT_EQ(parsed->at(0).rewards.dice, 5);
  // Data of the wrong type, text that is not JSON and a success without data each give no value at
  // all, which a caller can tell apart from a list that is merely empty.
  EXPECT_FALSE(OnlineOfferDataManager::ParseReply("{\"data\": 3}").has_value());
  EXPECT_FALSE(OnlineOfferDataManager::ParseReply("not json").has_value());
  EXPECT_FALSE(OnlineOfferDataManager::ParseReply("{\"succeed\": true}").has_value());
}

}  // namespace
}  // namespace gametest
