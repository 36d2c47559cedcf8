// A gift code redeemed against the local backend is paid exactly once,
// whatever moment the process is killed at: also after the claim went out and
// the backend counted the code but before the game saved its answer. Each
// child is the next start: it collects what an earlier start still owes (a
// claim still owed goes out again), then redeems a code of its own (counted
// in a key of its own, saved before the code is sent), reports the claim
// sent, then, running no frame for a while, the backend's answer not yet
// taken in, then the grant saved, the reward panel shown and its collect
// tapped; the parent kills it after one of those. The finishing child
// redeems the last code once more and is refused.
//
// The backend runs in a process of its own, forked before any thread
// exists, so the game's children are forked from a parent without threads.
// Every start must find the dice paid plus those pending plus those of the
// claims still owed equal to the codes redeemed times a code's dice.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/backend/BackendSettings.h"
#include "game/boot/GameProcess.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/rewards/VoucherCode/VoucherPanel.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Settings/SettingPanelScript.h"
#include "platform/device/DeviceInfo.h"
#include "platform/net/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/BackendFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameChild.h"
#include "tests/support/KillChildPlay.h"
#include "tests/support/RewardPanelDriver.h"
#include "tests/support/TempDir.h"

namespace voucherkilltest {
namespace {

namespace fs = std::filesystem;

constexpr int kBaseDice = 1000;  // above the capacity: no free dice come back
constexpr int kCodeDice = 7;
constexpr int kCodes = 40;
constexpr const char* kTriedKey = "KillTestCodesTried";

struct Counts {
  int tried = 0;
  int diceGained = 0, pendingDice = 0;
  int owedClaims = 0;    // sent and not yet settled
  bool refused = false;  // the finishing child's second use of its code
};

struct Address {
  char url[128] = {};
};

constexpr char kSteps[] = {'s', 'a', 'g', 'r', 'p', 'b'};
const char* StepName(char step) {
  switch (step) {
    case 's':
      return "claim sent";
    case 'a':
      return "answered, not taken in";
    case 'g':
      return "grant saved";
    case 'r':
      return "reward panel shown";
    case 'p':
      return "collect tapped";
    default:
      return "the start done";
  }
}

enum class Mode { Setup, Play, Finish };

std::string Code(int n) {
  return "KILL" + std::to_string(n);
}

Counts Measure(game::DataManager& data, platform::PlayerPrefs& prefs) {
  Counts c;
  c.tried = prefs.GetInt(kTriedKey, 0);
  c.diceGained = prefs.GetInt("TotalDice", 0) - kBaseDice;
  for (const auto& set : data.GetPendingRewards().Sets)
    for (const auto& item : set.Items)
      if (item.ItemType == "Dice") c.pendingDice += item.DiceAmount;
  c.owedClaims = int(game::VoucherPanel::OwedClaims().size());
  c.pendingDice += kCodeDice * c.owedClaims;
  return c;
}

// Frames until `done`, giving the backend real time to answer.
template <class Done>
bool Await(engine::Engine& engine, Done&& done, double seconds = 30) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine.Frame();
  }
  return true;
}

[[noreturn]] void RunChild(const fs::path& folder, Mode mode, int fd) {
  {
    testsupport::KillChild child(mode == Mode::Play, fd, folder, 23);
    engine::Engine& engine = child.engine();
    const game::ProcessServices& services = child.process().services();
    game::DataManager& data = child.data();
    platform::PlayerPrefs& prefs = data.Prefs();
    if (mode == Mode::Setup) {
      prefs.SetInt("TotalDice", kBaseDice);
      data.CommitPlayerState();
      _exit(0);
    }
    testsupport::SendReport(fd, Measure(data, prefs));
    child.LoadScenes();
    services.device->SetNetworkReachable(true);
    game::RewardManager* panel = child.panel;
    game::UiManager* shell = game::UiManager::instance();
    auto* voucher = shell && shell->settingPanelScript
                        ? dynamic_cast<game::VoucherPanel*>(shell->settingPanelScript->voucherPanel)
                        : nullptr;
    if (voucher == nullptr) _exit(6);
    if (!Await(engine, [&] {
          return !data.GetUserAuthToken().empty() && services.http->ActiveCount() == 0;
        }))
      _exit(8);
    auto step = child.Stepper();
    auto nothingOwed = [&] {
      return !testsupport::RewardsShowing(*panel) && !testsupport::PanelShown(*panel) &&
             data.GetPendingRewards().Sets.empty() && !voucher->SettlingOwedClaims() &&
             game::VoucherPanel::OwedClaims().empty();
    };
    // What an earlier start still owes is collected first, unreported.
    testsupport::RewardPanelPlayer earlier;
    if (!Await(engine, [&] {
          earlier.Frame(*panel, [](char) {});
          return nothingOwed();
        }))
      _exit(9);

    const int n = prefs.GetInt(kTriedKey, 0) + 1;
    const std::string code = Code(n);
    auto redeem = [&] {
      voucher->OpenPanel();
      engine.Frame();
      voucher->inputField->SetText(code);
      voucher->SendVoucherCode();
    };
    if (mode == Mode::Finish && n > 1) {
      // The last start's code again: refused with the backend's text.
      const std::string last = Code(n - 1);
      voucher->OpenPanel();
      engine.Frame();
      voucher->inputField->SetText(last);
      voucher->SendVoucherCode();
      Await(engine, [&] { return voucher->errorText->gameObject().activeSelf(); });
      Counts end = Measure(data, prefs);
      end.refused = voucher->errorText->text() == game::VoucherPanel::kRepetitive;
      data.CommitPlayerState();
      testsupport::SendReport(fd, end);
      _exit(0);
    }
    prefs.SetInt(kTriedKey, n);
    data.CommitPlayerState();
    redeem();
    step('s');
    // No frame runs meanwhile: the backend answers (and counts the code)
    // while the game has not taken the answer in.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    step('a');
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    if (!Await(engine, [&] { return !data.GetPendingRewards().Sets.empty(); })) _exit(10);
    step('g');
    testsupport::RewardPanelPlayer panelPlayer;
    for (long long frame = 0; frame < 200000; ++frame) {
      engine.Frame();
      panelPlayer.Frame(*panel, step);
      if (!nothingOwed()) continue;
      testsupport::EndOfPlay(
          mode == Mode::Finish, data, fd, [&] { return Measure(data, prefs); }, step);
    }
  }
  _exit(7);
}

TEST(VoucherKillTest, AKillBeforeOrAfterTheAnswerIsSavedStillPaysTheCodeExactlyOnce) {
  testsupport::TempDir dir("voucher-kill");
  const fs::path game = dir.path() / "game";
  const fs::path stop = dir.path() / "stop-backend";
  fs::create_directories(game);
  // The backend's process: serves until the stop file appears.
  int backendFd = -1;
  const pid_t backend = testsupport::ForkWithPipe(
      [&](int fd) {
        testsupport::TestBackend server;
        nlohmann::json vouchers = {{"vouchers", nlohmann::json::array()}};
        for (int n = 1; n <= kCodes; ++n)
          vouchers["vouchers"].push_back({{"code", Code(n)}, {"dice", kCodeDice}});
        if (!server.Start()) _exit(4);
        std::ofstream(server.DataDir() / "vouchers.json") << vouchers.dump();
        Address address;
        std::strncpy(address.url, server.BaseUrl().c_str(), sizeof address.url - 1);
        testsupport::SendReport(fd, address);
        while (!fs::exists(stop)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        server.Stop();
      },
      &backendFd);
  ASSERT_GT(backend, 0);
  Address address;
  ASSERT_TRUE(testsupport::ReadReport(backendFd, &address, 60000)) << "no backend";
  const std::string url = address.url;
  nlohmann::json settings = {{"serverUrl", url},
                             {"internetProbeUrls", {url + "/health"}},
                             {"analyticsProbeUrls",
                              {"http://127.0.0.1:9/", "http://127.0.0.1:9/", "http://127.0.0.1:9/",
                               "http://127.0.0.1:9/"}}};
  std::ofstream(game / game::BackendSettings::kFileName) << settings.dump();

  auto k = testsupport::KillChild::Campaign<Mode>(game, RunChild, kSteps);
  k.occurrence = [](char, std::mt19937&) { return 1; };
  k.rounds = 18;
  k.seed = 29;
  k.stepName = StepName;
  k.unfinished = "the second use of the last code was not answered";
  int startsOwingAClaim = 0;
  auto expectPaidOnce = [&](const Counts& c, const std::string& when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(c.diceGained + c.pendingDice, kCodeDice * c.tried) << "each code paid once";
    if (c.owedClaims > 0) ++startsOwingAClaim;
  };
  Counts atEnd;
  testsupport::RunKillCampaign<Counts>(k, expectPaidOnce, &atEnd);

  std::ofstream(stop) << "";
  int status = 0;
  EXPECT_EQ(waitpid(backend, &status, 0), backend);
  close(backendFd);
  if (HasFatalFailure()) return;
  EXPECT_GE(atEnd.tried, 10) << "too few codes redeemed to prove anything";
  EXPECT_EQ(atEnd.pendingDice, 0);
  EXPECT_EQ(atEnd.owedClaims, 0);
  EXPECT_GT(startsOwingAClaim, 0) << "no start found a claim the backend had answered unsaved";
  EXPECT_TRUE(atEnd.refused) << "a code is used once";
}

}  // namespace
}  // namespace voucherkilltest
