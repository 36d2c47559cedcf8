// The timeless dice pack, an online pack and the endless chain's paid cards,
// bought again and again, are each paid once whatever moment the process is
// killed at. Each child boots the real game in virtual time in the second
// city on an entry day of the chain, buys the three in turn (the desktop
// store approves by itself) and collects the reward panel, reporting each
// step; the parent kills it at a chosen step (and a random moment after it).
//
// The three pay 1, 100 and 10000 dice, so the saved counters say what the
// purchases owe: the online pack's count and the chain's step count those
// purchases, the rest of the completed purchases are timeless packs, and
// the dice paid plus those pending in the reward panel must match.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/app/Engine.h"
#include "engine/ui/Button.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameProcess.h"
#include "game/core/Data/OnlineOfferJsonData.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/EndlessOfferDataSO.h"
#include "game/core/config/TimelessImmediateDataSO.h"
#include "game/shop/Shop/ShopManager.h"
#include "game/shop/SpecialOffer/EndlessOffer/EndLessOfferCard.h"
#include "game/shop/SpecialOffer/EndlessOffer/EndLessOfferController.h"
#include "game/shop/SpecialOffer/EndlessOffer/EndLessOfferView.h"
#include "game/shop/SpecialOffer/MixedOffer/MixedOfferView.h"
#include "game/shop/SpecialOffer/OnlineOffer/OnlineOfferController.h"
#include "game/shop/SpecialOffer/Timeless/FinishedCurrencySpecialOfferManager.h"
#include "game/shop/SpecialOffer/Timeless/FinishedCurrencyView.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameChild.h"
#include "tests/support/KillChildPlay.h"
#include "tests/support/RewardPanelDriver.h"
#include "tests/support/TempDir.h"

namespace offerskilltest {
namespace {

namespace fs = std::filesystem;
namespace config = game::config;

constexpr int kBaseDice = 1000;
// Each amount is 100 times the one before, so the kinds do not mix in the total while the smaller
// ones stay under 100 purchases: 5 timeless, 2 online and 3 cards give 30205.
constexpr int kTimelessDice = 1, kOnlineDice = 100, kCardDice = 10000;

// A child fills this from its saved state and sends it to the parent, which checks the purchases
// against the dice.
struct Counts {
  int purchases = 0;    // completed purchases
  int onlineCount = 0;  // the online pack's purchases
  // All cards in this chain cost money, so the step reached equals the number of chain purchases.
  int endlessStep = 0;  // the chain's cards taken (all paid)
  int diceGained = 0, pendingDice = 0;
};

// The order is that of one purchase. RunChild itself reports 'o', 'b' and 'd'; the other two come
// through the callback given to the reward panel's player.
constexpr char kSteps[] = {'o', 'b', 'r', 'p', 'd'};
const char* StepName(char step) {
  switch (step) {
    case 'o':
      return "offer shown";
    case 'b':
      return "buy tapped";
    case 'r':
      return "reward panel shown";
    case 'p':
      return "collect tapped";
    default:
      return "purchase collected";
  }
}

// Setup prepares the save and exits, Play buys until it is killed, and Finish collects what is
// left over, reports and exits.
enum class Mode { Setup, Play, Finish };

// Collecting moves dice from the pending sets to the total, so the sum of the two stays the same
// whether the kill came before or after it. Before the online pack is saved its count stays 0.
Counts Measure(game::DataManager& data, platform::PlayerPrefs& prefs) {
  Counts c;
  c.purchases = prefs.GetInt("PurchaseTotalCount", 0);
  if (data.OnlineOfferJson && !data.OnlineOfferJson->specialOffers.empty())
    c.onlineCount = data.OnlineOfferJson->specialOffers[0].purchaseCount;
  c.endlessStep = prefs.GetInt("EndlessOfferReachStep", 0);
  c.diceGained = prefs.GetInt("TotalDice", 0) - kBaseDice;
  for (const auto& set : data.GetPendingRewards().Sets)
    for (const auto& item : set.Items)
      if (item.ItemType == "Dice") c.pendingDice += item.DiceAmount;
  return c;
}

game::EndLessOfferController* FindChain(engine::Engine& engine) {
  for (const auto& object : engine.scenes().GetActiveScene()->objects())
    if (auto* c = object->GetComponent<game::EndLessOfferController>()) return c;
  return nullptr;
}

// This runs in the forked process and leaves through _exit, so the parent's exit handlers and test
// reporting do not run twice. Code 0 is a normal end, 6 a part of the game that was not found, and
// 7 a loop that ran out of frames.
[[noreturn]] void RunChild(const fs::path& folder, Mode mode, int fd) {
  {
    testsupport::GameChild child(
        folder, 23, 0, {}, engine::DateTime(2027, 5, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc));
    engine::Engine& engine = child.engine();
    game::DataManager& data = child.process->dataManager();
    platform::PlayerPrefs& prefs = data.Prefs();
    if (mode == Mode::Setup) {
      prefs.SetInt("TotalDice", kBaseDice);
      prefs.SetInt("CityLevel", 1);
      prefs.SetInt("EnterDay", 2);
      prefs.SetInt("SeeFinishTotalDiceTutorial", 1);
      data.CommitPlayerState();
    } else {
      // The report goes out before the scene is loaded, so it shows what the kill left in the save
      // and not what the game does on starting.
      testsupport::SendReport(fd, Measure(data, prefs));
    }

    // The child's own offers: a timeless pack for every multiplier, a chain
    // of paid cards.
    static config::TimelessImmediateDataSO timeless = *data.timelessImmediateDataSO;
    for (auto& package : timeless.dicePackages) package.rewardCount = kTimelessDice;
    // The game keeps a pointer to this data, which is why the timeless and chain data are static.
    // Both are put in place before the scene loads, so its objects start with them.
    data.timelessImmediateDataSO = &timeless;
    static config::EndlessOfferDataSO chain;
    // A hundred cards leave the chain plenty to sell over the whole campaign, since the step
    // reached is kept from one child to the next.
    chain.EndlessData.assign(100, {});
    for (auto& card : chain.EndlessData) {
      card.Price = 1000;
      card.Dice.DiceAmount = kCardDice;
    }
    data.endlessOfferDataSO = &chain;

    engine.scenes().LoadScene(game::RegisterGameScenes(engine, *child.process));
    auto* panel = testsupport::FindRewardPanel();
    auto* shop = dynamic_cast<game::ShopManager*>(game::IUiPanels::Current().shopManager());
    auto* timelessOffers = dynamic_cast<game::FinishedCurrencySpecialOfferManager*>(
        game::IUiPanels::Current().finishedCurrencySpecialOfferManager());
    auto* online = dynamic_cast<game::OnlineOfferController*>(
        game::GameManager::instance()->onlineOfferController);
    game::EndLessOfferController* endless = FindChain(engine);
    if (panel == nullptr || shop == nullptr || timelessOffers == nullptr || online == nullptr ||
        endless == nullptr)
      _exit(6);
    if (mode == Mode::Setup) {
      // The game runs for a while before the online pack is stored, so the pack goes into a game
      // that has finished starting.
      for (int frame = 0; frame < 200; ++frame) engine.Frame();
      game::OnlineOfferItemData pack;
      pack.userType = "F0M0";
      pack.sku = "kill_pack";
      pack.rewards.dice = kOnlineDice;
      pack.price = 2000;
      pack.time = 600;
      // The high limit keeps the pack on sale through all rounds.
      pack.limit = 100000;
      pack.theme = 1;
      online->SaveNewData({pack});
      // The state must be committed here, because _exit skips the destructors.
      data.CommitPlayerState();
      _exit(0);
    }

    // Only Play reports steps; in the other modes the same code runs silently, and Finish uses the
    // pipe for its counts alone.
    auto step = [&](char s) {
      if (mode == Mode::Play) testsupport::SendStep(fd, s);
    };
    testsupport::RewardPanelPlayer player;
    int kind = 0;  // 0 timeless, 1 online, 2 endless
    // A purchase goes from idle to started when the offer is opened, then to bought when its
    // button is pressed, and back to idle once the reward is collected.
    bool started = false, bought = false;
    for (long long frame = 0; frame < 600000; ++frame) {
      engine.Frame();
      if (frame < 300) continue;
      // The chain's panel is left out on purpose: it may stay open after a card is taken, and
      // waiting for it to close would stall the loop. It is closed further down, once another
      // kind's turn comes.
      const bool offerShown = timelessOffers->_view->IsShown() || online->view->IsShown();
      // Pending sets count as busy even with no panel on screen, so a reward left by a kill is
      // collected before anything new is bought.
      const bool busy = testsupport::PanelShown(*panel) || testsupport::RewardsShowing(*panel) ||
                        !data.GetPendingRewards().Sets.empty() || shop->PurchaseInFlight() ||
                        endless->Busy();
      // Finish leaves at the first idle frame, before the code that opens an offer, so it collects
      // leftovers and buys nothing.
      if (mode == Mode::Finish && !busy && !started) {
        data.CommitPlayerState();
        testsupport::SendReport(fd, Measure(data, prefs));
        _exit(0);
      }
      // The player works the reward panel in Play and in Finish, so rewards from before a kill are
      // collected in the same way as new ones.
      player.Frame(*panel, step);
      // The chain's own pop-up at the start is dismissed as a player would.
      if (kind != 2 && endless->_view->IsShown() && !endless->_view->IsClosing()) {
        endless->_view->ClosePanel();
        continue;
      }
      // The offer is only opened here; the buy step below waits on later frames until it is really
      // shown.
      if (!started && !busy && !offerShown) {
        started = true;
        bought = false;
        if (kind == 0) timelessOffers->ActivateTimelessFinishedDicePackage(1);
        if (kind == 1) online->PopUpPanel(0);
        if (kind == 2) endless->_view->OpenPanel();
        continue;
      }
      if (started && !bought && !busy) {
        if (kind == 0 && timelessOffers->_view->IsShown()) {
          // This is reported before the button is pressed, so a kill can fall while the offer is
          // shown and nothing is bought yet.
          step('o');
          timelessOffers->_view->buyButton->onClick.Invoke();
          bought = true;
        } else if (kind == 1 && online->view->IsShown() && online->activeOffer == 0) {
          step('o');
          online->view->buyButton->onClick.Invoke();
          bought = true;
        } else if (kind == 2 && endless->_view->IsShown() && endless->activeCard != nullptr &&
                   !endless->activeCard->isLocked) {
          step('o');
          // The card is bought through the controller and not by a tap, so its place on the screen
          // does not matter.
          endless->PurchaseAvailabeCard(endless->activeCard);
          bought = true;
        }
        if (bought) step('b');
        continue;
      }
      // Not being busy means that the purchase has ended and no reward is pending, so the turn
      // passes on: 0, 1, 2 and then 0 again.
      if (started && bought && !busy && !offerShown) {
        step('d');
        started = false;
        kind = (kind + 1) % 3;
      }
    }
  }
  _exit(7);
}

pid_t StartChild(const fs::path& folder, Mode mode, int* fd) {
  return testsupport::ForkWithPipe([&](int writeFd) { RunChild(folder, mode, writeFd); }, fd);
}

void ExpectPaidOnce(const Counts& c, const std::string& when) {
  SCOPED_TRACE(when);
  // Timeless packs have no count of their own, so they are the remainder: 7 purchases with 2
  // online and 3 cards leave 2, which owe 2 + 200 + 30000 = 30202 dice. A negative remainder means
  // that an online pack or a card was counted without its purchase.
  const int timeless = c.purchases - c.onlineCount - c.endlessStep;
  EXPECT_GE(timeless, 0) << "each purchase counted once";
  EXPECT_EQ(c.diceGained + c.pendingDice,
            kTimelessDice * timeless + kOnlineDice * c.onlineCount + kCardDice * c.endlessStep)
      << "each completed purchase's dice, once";
}

TEST(OffersKillTest, AKillAtAnyStepOfAnOffersPurchasePaysAndCountsItOnce) {
  testsupport::TempDir dir("offers-kill");
  // The settings are in the folder before the first child starts. They approve purchases without a
  // dialog and point the network probes at the local machine.
  std::ofstream(dir.path() / "settings.json")
      << R"({"purchaseConfirm": "approve", "internetProbeUrls": ["http://127.0.0.1:9/"],)"
      << R"( "analyticsProbeUrls": ["http://127.0.0.1:9/", "http://127.0.0.1:9/",)"
      << R"( "http://127.0.0.1:9/", "http://127.0.0.1:9/"]})";
  auto k = testsupport::CampaignOfModes(
      [&dir](Mode mode, int* fd) { return StartChild(dir.path(), mode, fd); }, Mode::Setup,
      Mode::Play, Mode::Finish);
  // The array has no terminating zero, so the string is built from its two ends.
  k.steps = k.mustKill = std::string(std::begin(kSteps), std::end(kSteps));
  k.rounds = 20;
  k.seed = 53;
  // The kill falls on the first to fourth report of the step. As the kinds take turns, this
  // spreads the kills over all three and also past a full turn.
  k.occurrence = [](char, std::mt19937& r) { return 1 + int(r() % 4); };
  k.stepName = StepName;
  k.unfinished = "the last purchase was not collected";
  Counts atEnd;
  testsupport::RunKillCampaign<Counts>(k, ExpectPaidOnce, &atEnd);
  // After a fatal failure the final counts may not have been filled in, so they are not checked.
  if (HasFatalFailure()) return;
  // The Finish child leaves only when nothing is pending, so its report must show 0 here.
  EXPECT_EQ(atEnd.pendingDice, 0);
  EXPECT_GE(atEnd.onlineCount, 2) << "too few online purchases to prove anything";
  EXPECT_GE(atEnd.endlessStep, 2) << "too few endless cards to prove anything";
  // The remainder is the timeless packs, which need at least two purchases like the other kinds.
  EXPECT_GE(atEnd.purchases - atEnd.onlineCount - atEnd.endlessStep, 2);
}

}  // namespace
}  // namespace offerskilltest
