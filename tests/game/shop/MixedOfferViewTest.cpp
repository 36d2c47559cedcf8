// The shared timed-pack panel and its board icons in the real game: the rows
// of the reward widgets, the countdowns, an icon expiring with its panel open,
// the album pack's shine; and the retired mixed offer's document carried
// along unchanged.

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Data/MixedOfferPackData.h"
#include "game/core/config/AlbumDataSO.h"
#include "game/shop/Shop/ShopManager.h"
#include "game/shop/SpecialOffer/MixedOffer/MixedOfferItems.h"
#include "game/shop/SpecialOffer/MixedOffer/MixedOfferView.h"
#include "game/shop/SpecialOffer/MixedOffer/OfferBtnIcon.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Timer/TimerManager.h"
#include "tests/support/GameWorld.h"

namespace gametest {
namespace {

namespace config = game::config;
using engine::TimeSpan;

// Each test gets its own started game and works on the panel owned by the real shop manager, not
// on a view built for the test.
class MixedOfferViewTest : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    StartGame();
    RunFor(1);
  }
  game::MixedOfferView& view() {
    return *dynamic_cast<game::ShopManager*>(ui().shopManager())->mixedOfferView;
  }
  // This points into the loaded config, so it has to be fetched again after a restart.
  const config::MixOfferDataSO::Theme* Theme() {
    return &data().mixOfferDataSO->MixOfferThemes.at(0);
  }
  // Destroyed children stay in the hierarchy until the frame ends, so they are skipped; the names
  // keep the order of the row.
  static std::vector<std::string> Names(engine::GameObject* row) {
    std::vector<std::string> names;
    for (engine::Transform* child : row->transform().children())
      if (!child->gameObject().destroyed()) names.push_back(child->gameObject().name());
    return names;
  }
};

const config::Reward kDice = config::DiceReward{180};
const config::Reward kCash = config::CashReward{5000, config::StoreCashPackage::First, 0};
const config::Reward kPowerUp = config::PowerUpReward{config::PowerUpType::HighRoller, 15};

// Cash, dice and power-up given in that order put the dice alone in the first row and the other
// two, in their given order, in the second. With two rewards or one, the first row holds
// everything and the second is hidden.
TEST_F(MixedOfferViewTest, DiceStandInTheFirstRowAndThreeRewardsFillTheSecondWithTheRest) {
  struct Case {
    config::RewardList rewards;
    std::vector<std::string> row1, row2;
    bool secondRowShown;
  };
  const std::vector<Case> table = {
      {{kDice, kCash}, {"DiceItem", "CashItem"}, {}, false},
      {{kCash, kDice, kPowerUp}, {"DiceItem"}, {"CashItem", "PowerUpItem"}, true},
      {{kCash}, {"CashItem"}, {}, false},
  };
  for (const Case& c : table) {
    // The same view is filled for each case, so a widget left from the case before would show up
    // in the names.
    view().SetPanel(Theme(), c.rewards, 19900, TimeSpan::FromHours(2), "3");
    RunFor(0.1);  // destroyed widgets go at the frame's end
    EXPECT_EQ(Names(view().parent1Offers), c.row1);
    EXPECT_EQ(Names(view().parent2Offers), c.row2);
    EXPECT_EQ(view().parent2Offers->activeSelf(), c.secondRowShown);
  }
  EXPECT_EQ(view().instatiatedItem.size(), 1u) << "the earlier showing's widgets are gone";
  EXPECT_EQ(view().priceText->text(), "19900");
  EXPECT_EQ(view().limitPurchaseText->text(), "3 خرید باقی مانده");
  view().SetPanel(Theme(), {kPowerUp}, 9900, TimeSpan::FromHours(2), "1");
  // A power-up's amount is its duration in minutes, unlike the plain price text above.
  EXPECT_EQ(view().instatiatedItem.back()->amountText->text(), "15 دقیقه");
}

// The first text is written with a second already taken off: 1:05:00 reads as 1:04:59, so the
// minutes show 4, and 62 seconds start at 1 minute 1 second.
TEST_F(MixedOfferViewTest, TheCountdownFirstWritesAtOnceASecondLessThenEverySecond) {
  view().SetPanel(Theme(), {kDice}, 19900, TimeSpan::FromSeconds(3600 + 5 * 60), "1");
  EXPECT_EQ(view().panelTimeText->text(), "1 ساعت 4 دقیقه");
  // Starting the timer again replaces the countdown that SetPanel began; if both ran, the hour
  // text would come back.
  view().RunPanelTimer(TimeSpan::FromSeconds(62));
  EXPECT_EQ(view().panelTimeText->text(), "1 دقیقه 1 ثانیه");
  // The extra hundredth puts the checks just after a tick, clear of the frame on which the text
  // changes.
  RunFor(1.01);
  EXPECT_EQ(view().panelTimeText->text(), "1 دقیقه 0 ثانیه");
  RunFor(1);
  EXPECT_EQ(view().panelTimeText->text(), "0 دقیقه 59 ثانیه");
}

TEST_F(MixedOfferViewTest, AnIconWhoseTimeEndsWithItsPanelOpenHidesAndClosesThePanel) {
  int taps = 0;
  game::OfferBtnIcon* icon =
      view().CreateIcon([&] { ++taps; }, Theme(), TimeSpan::FromSeconds(3), 7);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->ID, 7);
  // The timer's name ends with the icon's ID, which keeps the countdowns of different icons apart.
  EXPECT_TRUE(hub()->timerManager->IsRunning("MixedOffer7"));
  EXPECT_FALSE(icon->TextTimer->text().empty());
  icon->BtnOpenPanel->onClick.Invoke();
  EXPECT_EQ(taps, 1);
  // The panel gets the same three seconds as the icon, so both run out while it is open.
  view().SetPanel(Theme(), {kDice}, 19900, TimeSpan::FromSeconds(3), "1");
  view().OpenPanel();
  RunFor(1);
  ASSERT_TRUE(view().IsShown());
  EXPECT_TRUE(icon->gameObject().activeSelf());
  // Four seconds have now passed against a limit of three.
  RunFor(3);
  EXPECT_FALSE(icon->gameObject().activeSelf());
  EXPECT_EQ(view().mixedOfferIconButtons.size(), 1u) << "hidden, still listed";
  // A panel still playing its closing animation counts as closed here.
  EXPECT_FALSE(view().IsShown() && !view().IsClosing());
}

TEST_F(MixedOfferViewTest, AnAlbumPackOfIndexThreeShinesWithParticlesOnceThePanelOpened) {
  // The three types cover no effect, shine alone, and shine with particles.
  for (const auto& [type, shine, particles] :
       std::vector<std::tuple<config::AlbumType, bool, bool>>{
           {config::AlbumType::Standard, false, false},
           {config::AlbumType::Pro, true, false},
           {config::AlbumType::Golden, true, true}}) {
    SCOPED_TRACE(int(type));
    view().SetPanel(Theme(), {config::AlbumReward{type}}, 19900, TimeSpan::FromHours(1), "1");
    game::MixedOfferItems* pack = view().instatiatedItem.back();
    EXPECT_EQ(pack->albumInfo.PackIndex, int(type));
    EXPECT_FALSE(pack->HasShine()) << "not before the panel opened";
    // The guaranteed star counts from zero, so a value of 2 must light three stars. Each active
    // flag adds 0 or 1.
    int stars = 0;
    for (engine::GameObject* star : pack->stars) stars += star->activeSelf();
    EXPECT_EQ(stars, int(pack->albumInfo.PackGuaranteeCardStar) + 1);
    EXPECT_EQ(pack->amountText->text(), std::to_string(pack->albumInfo.CardsCount));
    view().OpenPanel();
    RunFor(1);
    EXPECT_EQ(pack->HasShine(), shine);
    EXPECT_EQ(pack->particles->activeSelf(), particles);
    // The panel is closed before the next case, so that the check for no shine before opening
    // starts from a closed panel.
    view().ClosePanel();
    RunFor(1);
  }
}

TEST_F(MixedOfferViewTest, TheRetiredMixedOffersDocumentIsCarriedAlongUnchanged) {
  const engine::DateTime expiry(2026, 2, 3, 4, 5, 6);
  // One entry has a real expiry and the other the minimum date, so both kinds must survive saving
  // and loading.
  const std::vector<game::MixedOfferPackData> saved = {{2, true, expiry, 1},
                                                       {0, false, engine::DateTime::MinValue(), 0}};
  data().MixedOfferInfoJson = std::make_shared<std::vector<game::MixedOfferPackData>>(saved);
  // The state is committed before the process ends, so the second start has the document to read
  // from disk.
  data().CommitPlayerState();
  process_.reset();
  StartGame();
  RunFor(2);
  // The pointer is checked with an assertion because the next line reads through it.
  ASSERT_NE(data().MixedOfferInfoJson, nullptr);
  EXPECT_EQ(*data().MixedOfferInfoJson, saved);
}

}  // namespace
}  // namespace gametest
