// The piggy bank and the shield-to-dice event pay once whatever moment the
// process is killed at. Each child boots the real game in virtual time in
// the third city and plays as a player would, reporting each step; the
// parent kills it at a chosen step (and a random moment after it).
//
// The piggy bank's child fills a bank of 10 dice (its capacity and its
// minimum), opens it from its icon, buys it (the desktop store approves by
// itself), waits for the break and collects the reward panel, again and
// again: each start must find the dice paid plus those pending equal to 10
// per purchase the bank counts, and the shop's count of purchases equal.
//
// The shield-to-dice child buys the event once (100 dice), then gains a
// token and claims the step it reaches (3 dice each), again and again: each
// start must find the dice paid plus those pending equal to 100 when bought
// plus 3 per claimed step.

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
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/Data/PiggyBankJsonData.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/shop/Shop/ShopManager.h"
#include "game/shop/SpecialOffer/PiggyBank/PiggyBankController.h"
#include "game/shop/SpecialOffer/PiggyBank/PiggyBankModel.h"
#include "game/shop/SpecialOffer/PiggyBank/PiggyBankView.h"
#include "game/shop/SpecialOffer/ShieldToDice/SheildToDiceView.h"
#include "game/shop/SpecialOffer/ShieldToDice/ShieldToDiceController.h"
#include "game/shop/SpecialOffer/ShieldToDice/ShieldToDiceModel.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameChild.h"
#include "tests/support/KillChildPlay.h"
#include "tests/support/RewardPanelDriver.h"
#include "tests/support/TempDir.h"

namespace offerladderkilltest {
namespace {

namespace fs = std::filesystem;
namespace config = game::config;

constexpr int kBaseDice = 1000;
constexpr int kBankDice = 10;
constexpr int kPurchaseDice = 100;
constexpr int kStepDice = 3;
constexpr int kSteps = 200;

enum class Mode { Setup, Play, Finish };
enum class Feature { Piggy, Shield };

struct Counts {
  int purchases = 0;      // the shop's completed purchases
  int bankPurchases = 0;  // the bank's own count
  int bought = 0;         // the event's purchase (0 or 1)
  int claimedSteps = 0;   // the event's claimed steps
  int diceGained = 0, pendingDice = 0;
};

const char* StepName(char step) {
  switch (step) {
    case 'o':
      return "panel open";
    case 'b':
      return "buy tapped";
    case 'k':
      return "bought, animation playing";
    case 'r':
      return "reward panel shown";
    case 'p':
      return "collect tapped";
    case 'c':
      return "claim tapped";
    default:
      return "paid";
  }
}

Counts Measure(game::DataManager& data, platform::PlayerPrefs& prefs) {
  Counts c;
  c.purchases = prefs.GetInt("PurchaseTotalCount", 0);
  if (data.PiggyBankJson)
    for (const auto& [row, item] : data.PiggyBankJson->ActivePiggyBankItems)
      c.bankPurchases += item.PurchaseCount;
  c.bought = prefs.GetInt("ShieldToDiceIsPurchased", 0);
  c.claimedSteps = prefs.GetInt("ShieldToDiceLastClaimedIndex", -1) + 1;
  c.diceGained = prefs.GetInt("TotalDice", 0) - kBaseDice;
  for (const auto& set : data.GetPendingRewards().Sets)
    for (const auto& item : set.Items)
      if (item.ItemType == "Dice") c.pendingDice += item.DiceAmount;
  return c;
}

[[noreturn]] void RunChild(const fs::path& folder, Feature feature, Mode mode, int fd) {
  {
    testsupport::GameChild child(
        folder, 23, 0, {}, engine::DateTime(2027, 5, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc));
    engine::Engine& engine = child.engine();
    auto& process = child.process;
    game::DataManager& data = process->dataManager();
    platform::PlayerPrefs& prefs = data.Prefs();
    if (mode == Mode::Setup) {
      prefs.SetInt("TotalDice", kBaseDice);
      prefs.SetInt("CityLevel", 2);
      prefs.SetInt("SeeFinishTotalDiceTutorial", 1);
      data.CommitPlayerState();
      _exit(0);
    }
    testsupport::SendReport(fd, Measure(data, prefs));

    // One bank of 10 dice that sells without end; a ladder of 3 dice a step.
    static config::PiggyBankDataSO banks;
    config::PiggyBankDataSO::PiggyBankData bank;
    bank.Name = "Test";
    bank.Price = 29000;
    bank.MinDiceBeforePurchase = kBankDice;
    bank.MaxDiceCapacity = kBankDice;
    bank.PurchaseCount = 100000;
    bank.ActivationNumber = 3;
    bank.ActiveDayCount = 30;
    banks.piggyBankDatas = {bank};
    data.PiggyBankDataSO = &banks;
    static config::ShieldToDiceDataSO ladder;
    auto& d = ladder.shieldToDiceData;
    d.price = 49000;
    d.purchaseDiceRewardCount = kPurchaseDice;
    d.reachCityIndex = 0;
    d.activeDayCount = 30;
    d.daysBetweenActivation = 60;
    d.rowRewards.clear();
    for (int i = 0; i < kSteps; ++i) {
      config::ShieldToDiceDataSO::ShieldToDiceData::ShieldToDiceRowReward row;
      row.minShieldNeeded = i + 1;
      row.rewards = {config::Reward(config::DiceReward{kStepDice})};
      d.rowRewards.push_back(row);
    }
    data.ShieldToDiceDataSO = &ladder;

    engine.scenes().LoadScene(game::RegisterGameScenes(engine, *process));
    game::GameManager* hub = game::GameManager::instance();
    auto* panel = testsupport::FindRewardPanel();
    auto* shop = dynamic_cast<game::ShopManager*>(game::IUiPanels::Current().shopManager());
    auto* piggy =
        hub ? dynamic_cast<game::PiggyBankController*>(hub->piggyBankController) : nullptr;
    auto* event =
        hub ? dynamic_cast<game::ShieldToDiceController*>(hub->shieldToDiceController) : nullptr;
    if (panel == nullptr || shop == nullptr || piggy == nullptr || event == nullptr) _exit(6);
    engine.Frame();
    piggy->model = std::make_unique<game::PiggyBankModel>(data);
    piggy->CheckForActivePiggyBank();
    if (piggy->activePiggyBankIndex < 0)
      piggy->CheckForActivatingPiggyBank(config::PiggyBankActivationType::ReachCity, 3);
    event->model = std::make_unique<game::ShieldToDiceModel>(data);
    event->CheckIfActive();
    if (!event->isActive) _exit(8);

    auto step = [&](char s) {
      if (mode == Mode::Play) testsupport::SendStep(fd, s);
    };
    testsupport::RewardPanelPlayer player;
    bool acted = false, opening = false;
    int bankCount = -1;
    for (long long frame = 0; frame < 400000; ++frame) {
      engine.Frame();
      const bool busy = testsupport::PanelShown(*panel) || testsupport::RewardsShowing(*panel) ||
                        !data.GetPendingRewards().Sets.empty() || shop->PurchaseInFlight();
      if (mode == Mode::Finish && !busy && frame > 300) {
        data.CommitPlayerState();
        testsupport::SendReport(fd, Measure(data, prefs));
        _exit(0);
      }
      player.Frame(*panel, step);
      if (feature == Feature::Piggy) {
        auto* item = piggy->model->GetPiggyBankItemInfo(0);
        if (item == nullptr) _exit(9);
        if (acted && item->PurchaseCount != bankCount && bankCount >= 0) {
          bankCount = -1;
          step('k');
        }
      } else if (acted && !opening && event->model->IsPurchased() &&
                 event->view->extraDiceRoutine.IsRunning()) {
        opening = true;
        step('k');
      }
      if (frame < 300 || !hub->canRollAgain) continue;
      if (feature == Feature::Piggy) {
        game::PiggyBankView& view = *piggy->view;
        auto* item = piggy->model->GetPiggyBankItemInfo(0);
        const bool buyable = view.activeBuyButton->interactable() &&
                             view.activeBuyButton->gameObject().activeInHierarchy();
        if (!busy && !acted && view.IsShown() && !buyable && !view.IsClosing()) {
          // Shown by the queue while the bank was still empty.
          view.ClosePanel();
        } else if (!busy && !acted && !view.IsShown()) {
          piggy->DoubleRolledDice(kBankDice);
          piggy->ClickOnIcon();
          step('o');
        } else if (!busy && !acted && view.IsShown() && buyable) {
          bankCount = item->PurchaseCount;
          view.activeBuyButton->onClick.Invoke();
          acted = true;
          step('b');
        } else if (!busy && acted && bankCount < 0) {
          acted = false;
          view.ClosePanel();
          step('d');
        }
      } else {
        game::SheildToDiceView& view = *event->view;
        if (!busy && !acted && !view.IsShown()) {
          event->ClickOnIcon();
          step('o');
        } else if (!busy && !acted && view.IsShown() && !view.arrivalRoutine.IsRunning() &&
                   !view.extraDiceRoutine.IsRunning()) {
          if (!event->model->IsPurchased()) {
            view.buyButton->onClick.Invoke();
            acted = true;
            step('b');
          } else {
            event->GainToken(1);
            if (event->HasUnclaimedRewards()) {
              event->ClickOnClaim();
              acted = true;
              step('c');
            }
          }
        } else if (!busy && acted && !view.extraDiceRoutine.IsRunning()) {
          acted = false;
          opening = false;
          step('d');
        }
      }
    }
  }
  _exit(7);
}

void ExpectPaidOnce(const Counts& c, const std::string& when) {
  SCOPED_TRACE(when);
  EXPECT_EQ(c.diceGained + c.pendingDice,
            kBankDice * c.bankPurchases + kPurchaseDice * c.bought + kStepDice * c.claimedSteps)
      << "each purchase and claim paid once";
  EXPECT_EQ(c.purchases, c.bankPurchases + c.bought) << "each purchase counted once";
}

void RunCampaign(Feature feature, const std::string& steps, int rounds, unsigned seed) {
  testsupport::TempDir dir(feature == Feature::Piggy ? "piggy-kill" : "shield-kill");
  std::ofstream(dir.path() / "settings.json")
      << R"({"purchaseConfirm": "approve", "internetProbeUrls": ["http://127.0.0.1:9/"],)"
      << R"( "analyticsProbeUrls": ["http://127.0.0.1:9/", "http://127.0.0.1:9/",)"
      << R"( "http://127.0.0.1:9/", "http://127.0.0.1:9/"]})";
  auto k = testsupport::CampaignOfModes(
      [&dir, feature](Mode mode, int* fd) {
        return testsupport::ForkWithPipe(
            [&](int writeFd) { RunChild(dir.path(), feature, mode, writeFd); }, fd);
      },
      Mode::Setup, Mode::Play, Mode::Finish);
  k.steps = k.mustKill = steps;
  k.rounds = rounds;
  // A step met once (the event's one purchase) is killed at its first report.
  if (rounds == 1) k.occurrence = [](char, std::mt19937&) { return 1; };
  k.seed = seed;
  k.stepName = StepName;
  k.unfinished = "the last purchase or claim was not collected";
  Counts atEnd;
  testsupport::RunKillCampaign<Counts>(k, ExpectPaidOnce, &atEnd);
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_EQ(atEnd.pendingDice, 0);
  if (feature == Feature::Shield) {
    // A kill before the store charged leaves it unbought, and unpaid.
    EXPECT_LE(atEnd.bought, 1) << "bought at most once";
  }
  if (rounds > 1) {
    EXPECT_GE(feature == Feature::Piggy ? atEnd.bankPurchases : atEnd.claimedSteps, 4)
        << "too few purchases or claims to prove anything";
  }
}

TEST(OfferLadderKillTest, AKillAtAnyStepOfAPiggyBankPurchasePaysItsDiceOnce) {
  RunCampaign(Feature::Piggy, "obkrpd", 12, 61);
}

TEST(OfferLadderKillTest, AKillAtAnyStepOfTheShieldToDicePurchasePaysItsDiceOnce) {
  // The event sells once an activation: one campaign for each step of it.
  unsigned seed = 67;
  for (char step : std::string("bkrp")) {
    SCOPED_TRACE(StepName(step));
    RunCampaign(Feature::Shield, std::string(1, step), 1, seed++);
  }
}

TEST(OfferLadderKillTest, AKillAtAnyStepOfAShieldToDiceClaimPaysItsStepsOnce) {
  RunCampaign(Feature::Shield, "crpd", 8, 71);
}

}  // namespace
}  // namespace offerladderkilltest
