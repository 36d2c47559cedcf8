// A special pack bought again and again is paid once and counted against its
// day once, whatever moment the process is killed at. Each child boots the
// real game in virtual time in the third city, opens the shop, buys the pack
// (the desktop store approves by itself) and collects the reward panel,
// reporting each step; the parent kills it at a chosen step (and a random
// moment after it).
//
// The child sells one pack of its own (10 dice, no daily limit that matters),
// so the saved counters say what the purchases owe: each start must find the
// dice paid plus those still pending in the reward panel equal to 10 per
// completed purchase, and the pack's count for the day equal to those
// purchases.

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
#include "game/core/Data/ShopSpecialOfferPackData.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/ShopDataSO.h"
#include "game/shop/Shop/ShopManager.h"
#include "game/shop/Shop/ShopSpecialOfferController.h"
#include "game/shop/Shop/ShopSpecialOfferView.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameChild.h"
#include "tests/support/RewardPanelDriver.h"
#include "tests/support/TempDir.h"

namespace shopspecialkilltest {
namespace {

namespace fs = std::filesystem;

constexpr int kBaseDice = 1000;
constexpr int kPackDice = 10;

struct Counts {
  int purchases = 0;   // completed purchases
  int countToday = 0;  // the pack's purchases on its day
  int diceGained = 0, pendingDice = 0;
};

constexpr char kSteps[] = {'o', 'b', 'r', 'p', 'd'};
const char* StepName(char step) {
  switch (step) {
    case 'o':
      return "shop open";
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

enum class Mode { Setup, Play, Finish };

Counts Measure(game::DataManager& data, platform::PlayerPrefs& prefs) {
  Counts c;
  c.purchases = prefs.GetInt("PurchaseTotalCount", 0);
  if (data.ShopSpecialOfferInfoJson)
    for (const auto& pack : *data.ShopSpecialOfferInfoJson)
      if (pack.IndexPack == 0) c.countToday = pack.PurchasedCountToday;
  c.diceGained = prefs.GetInt("TotalDice", 0) - kBaseDice;
  for (const auto& set : data.GetPendingRewards().Sets)
    for (const auto& item : set.Items)
      if (item.ItemType == "Dice") c.pendingDice += item.DiceAmount;
  return c;
}

[[noreturn]] void RunChild(const fs::path& folder, Mode mode, int fd) {
  {
    // One calendar day for the whole campaign: the count never resets.
    testsupport::GameChild child(
        folder, 17, 0, {}, engine::DateTime(2027, 5, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc));
    engine::Engine& engine = child.engine();
    auto& process = child.process;
    game::DataManager& data = process->dataManager();
    platform::PlayerPrefs& prefs = data.Prefs();
    if (mode == Mode::Setup) {
      prefs.SetInt("TotalDice", kBaseDice);
      prefs.SetInt("CityLevel", 2);
      data.CommitPlayerState();
      _exit(0);
    }
    testsupport::SendReport(fd, Measure(data, prefs));

    static game::config::ShopDataSO table = *data.shopDataSO;
    table.shopPaidRewardItems = {
        {1000, 100000, {game::config::Reward(game::config::DiceReward{kPackDice})}}};
    data.shopDataSO = &table;

    engine.scenes().LoadScene(game::RegisterGameScenes(engine, *process));
    auto* panel = testsupport::FindRewardPanel();
    auto* shop = dynamic_cast<game::ShopManager*>(game::IUiPanels::Current().shopManager());
    if (panel == nullptr || shop == nullptr || shop->shopSpecialOfferController == nullptr)
      _exit(6);
    game::ShopSpecialOfferView* view = shop->shopSpecialOfferController->_view;
    if (view == nullptr) _exit(6);

    auto step = [&](char s) {
      if (mode == Mode::Play) testsupport::SendStep(fd, s);
    };
    bool bought = false, shownReported = false;
    for (long long frame = 0; frame < 400000; ++frame) {
      engine.Frame();
      const bool busy = testsupport::PanelShown(*panel) || testsupport::RewardsShowing(*panel) ||
                        !data.GetPendingRewards().Sets.empty() || shop->PurchaseInFlight();
      if (mode == Mode::Finish && !busy && frame > 300) {
        data.CommitPlayerState();
        testsupport::SendReport(fd, Measure(data, prefs));
        _exit(0);
      }
      if (!busy && !shop->IsShown() && frame > 300) {
        shop->TestOpenPanel();
        continue;
      }
      if (shop->IsShown() && !busy && !view->panelItems.empty() && !bought &&
          view->panelItems[0].purchaseButton->interactable()) {
        step('o');
        view->OnPurchaseButtonClicked.Invoke(0);
        bought = true;
        step('b');
      }
      if (testsupport::PanelShown(*panel) && !shownReported) {
        shownReported = true;
        step('r');
      }
      if (testsupport::PanelShown(*panel) && !testsupport::ShowPlaying(*panel) &&
          !testsupport::ClaimPlaying(*panel) && testsupport::CollectInteractable(*panel)) {
        testsupport::TapCollect(*panel);
        step('p');
      }
      if (bought && !busy && shownReported) {
        bought = false;
        shownReported = false;
        step('d');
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
  EXPECT_EQ(c.diceGained + c.pendingDice, kPackDice * c.purchases)
      << "each completed purchase's dice, once";
  EXPECT_EQ(c.countToday, c.purchases) << "each completed purchase counted once";
}

TEST(ShopSpecialOfferKillTest, AKillAtAnyStepOfASpecialPackPurchasePaysAndCountsItOnce) {
  testsupport::TempDir dir("special-kill");
  std::ofstream(dir.path() / "settings.json")
      << R"({"purchaseConfirm": "approve", "internetProbeUrls": ["http://127.0.0.1:9/"],)"
      << R"( "analyticsProbeUrls": ["http://127.0.0.1:9/", "http://127.0.0.1:9/",)"
      << R"( "http://127.0.0.1:9/", "http://127.0.0.1:9/"]})";
  auto k = testsupport::CampaignOfModes(
      [&dir](Mode mode, int* fd) { return StartChild(dir.path(), mode, fd); }, Mode::Setup,
      Mode::Play, Mode::Finish);
  k.steps = k.mustKill = std::string(std::begin(kSteps), std::end(kSteps));
  k.rounds = 15;
  k.seed = 47;
  k.stepName = StepName;
  k.unfinished = "the last purchase was not collected";
  Counts atEnd;
  testsupport::RunKillCampaign<Counts>(k, ExpectPaidOnce, &atEnd);
  if (HasFatalFailure()) return;
  EXPECT_EQ(atEnd.pendingDice, 0);
  EXPECT_GE(atEnd.purchases, 5) << "too few purchases to prove anything";
}

}  // namespace
}  // namespace shopspecialkilltest
