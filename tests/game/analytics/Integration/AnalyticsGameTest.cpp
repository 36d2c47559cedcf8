// The whole game with the local analytics server: the SDK authenticates and
// connects, the events of a few rolls arrive in the server's store in order,
// numbered from 0, and with the hub stopped mid-session the game plays on and
// the SDK connects again when the hub returns.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "game/board/Board/DiceManager.h"
#include "sdk/Vevivediv/Vevivediv.h"
#include "tests/support/BackendFixture.h"
#include "tests/support/GameWorld.h"
#include "tools/backend/src/AnalyticsFeature.h"

namespace analyticstest {
namespace {

class AnalyticsGameTest : public gametest::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    ASSERT_TRUE(backend_.Start());
    hub = dynamic_cast<localbackend::AnalyticsFeature*>(
              backend_.Server().FindFeature(localbackend::AnalyticsFeature::kName))
              ->Hub();
    WriteSettings(hub->BaseUrl());
  }
  // The game's addresses, with the analytics hub at `analyticsUrl`.
  void WriteSettings(const std::string& analyticsUrl) {
    std::ofstream(dataDir() / "settings.json") << nlohmann::json{
        {"serverUrl", backend_.BaseUrl()},
        {"analyticsUrl", analyticsUrl},
        {"internetProbeUrls", {backend_.Url("/health")}},
        {"analyticsProbeUrls",
         {backend_.Url("/health"), backend_.Url("/health"), backend_.Url("/health"),
          backend_.Url("/health")}}}.dump();
  }
  void TearDown() override {
    GameWorld::TearDown();
    backend_.Stop();
  }

  bool AwaitReal(const std::function<bool()>& done, double seconds = 15) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Frame();
    }
    return true;
  }
  std::size_t Stored(const std::string& name) {
    std::size_t count = 0;
    for (const auto& event : hub->Events()) count += event.name == name;
    return count;
  }
  // Ends the process as a quit or a kill after a save would, and starts the
  // game again on what was saved.
  void Relaunch() {
    data().Prefs().Save();
    script_.reset();
    process_.reset();
    RestartEngine();
    StartGame();
  }
  std::size_t Rolls() {
    std::size_t rolls = 0;
    for (const auto& event : hub->Events()) rolls += event.name == "Gameplay/Roll";
    return rolls;
  }
  // Taps the roll button and waits until the roll has been stored.
  bool Roll(std::size_t before) {
    Script("0.1 tap BtnRollDice\n");
    return AwaitReal([&] { return Rolls() > before; });
  }

  testsupport::TestBackend backend_;
  localbackend::AnalyticsHub* hub = nullptr;
};

TEST_F(AnalyticsGameTest, TheEventsOfRollsArriveInOrderAndSurviveAHubRestart) {
  // A railroad's raid and a chance card wait for the player's taps; these
  // rolls play on alone.
  StartGame([](platform::PlayerPrefs& p) {
    p.SetInt("RailroadTileActive", 0);
    p.SetInt("CustomDiceTest", 1);
  });
  // Threes land on streets and the utility (tiles 3 to 15), none of which
  // waits for a tap.
  dice().SetRollNumber1(1);
  dice().SetRollNumber2(2);
  // The start (two logins, the configuration, the hub's negotiation and
  // handshake) may take long on a loaded machine.
  ASSERT_TRUE(AwaitReal([] { return game::Vevivediv::IsConnected; }, 60));
  for (std::size_t roll = 0; roll < 3; ++roll) {
    ASSERT_TRUE(Roll(Rolls())) << "roll " << roll;
    AwaitReal([&] { return gametest::GameWorld::hub()->canRollAgain; });
  }
  const auto events = hub->Events();
  ASSERT_FALSE(events.empty());
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].eventNumber, static_cast<int64_t>(i)) << events[i].name;
    EXPECT_EQ(events[i].userId, events[0].userId);
  }

  // The hub goes away: the game plays on, the rolls of that time are lost.
  const int port = hub->Port();
  hub->Stop();
  ASSERT_TRUE(AwaitReal([] { return !game::Vevivediv::IsConnected; }));
  const int diceBefore = data().GetTotalDice();
  Script("0.1 tap BtnRollDice\n");
  ASSERT_TRUE(AwaitReal([&] { return data().GetTotalDice() < diceBefore; }));
  AwaitReal([&] { return gametest::GameWorld::hub()->canRollAgain; });

  ASSERT_TRUE(hub->Start("127.0.0.1", port));
  ASSERT_TRUE(AwaitReal([] { return game::Vevivediv::IsConnected; }, 30));
  const std::size_t before = Rolls();
  ASSERT_TRUE(Roll(before));
  EXPECT_EQ(Rolls(), before + 1);
}

// At a first start the SDK is still starting when the board's reports are
// made: the once-per-install ones wait for it and reach the server's store,
// and are marked sent only then.
TEST_F(AnalyticsGameTest, TheOncePerInstallReportsReachTheStoreAtAFirstStart) {
  StartGame([](platform::PlayerPrefs& p) { p.SetInt("RailroadTileActive", 0); });
  EXPECT_FALSE(game::Vevivediv::Accepts()) << "the SDK is still starting";
  EXPECT_EQ(data().GetTestEndlessOfferSentToVevivediv(), 0) << "not before the SDK took it";
  const std::vector<std::string> once = {
      "ABTest/EndlessOffer/", "ABTest/BoardCity/", "ABTest/aatest1/", "ABTest/cityorder_1/",
      "ABTest/spcljmp/",      "MarvidelID",        "AppInstanceId"};
  const auto stored = [&](const std::string& prefix) {
    for (const auto& event : hub->Events())
      if (event.name.starts_with(prefix)) return true;
    return false;
  };
  ASSERT_TRUE(AwaitReal(
      [&] {
        return std::all_of(once.begin(), once.end(),
                           [&](const std::string& n) { return stored(n); });
      },
      60));
  EXPECT_EQ(data().GetTestEndlessOfferSentToVevivediv(), 1);
  EXPECT_EQ(data().GetTestSpecialJumpSentToVevivediv(), 1);
  int marvidel = 0;
  for (const auto& event : hub->Events()) marvidel += event.name == "MarvidelID";
  EXPECT_EQ(marvidel, 1);
}

// The player id is made at the first start, while the SDK cannot take its
// reports; a process that ends then sends them at its next start, once.
TEST_F(AnalyticsGameTest, IdentityReportsCutOffByAnExitAreSentAtTheNextStartOnce) {
  WriteSettings("http://127.0.0.1:9");  // a hub that never answers
  StartGame([](platform::PlayerPrefs& p) { p.SetInt("RailroadTileActive", 0); });
  RunFor(3);
  ASSERT_FALSE(game::Vevivediv::Accepts());
  const std::string id = data().GetMarvidelUserId();
  ASSERT_FALSE(id.empty());

  WriteSettings(hub->BaseUrl());
  Relaunch();
  ASSERT_TRUE(AwaitReal([&] { return Stored("MarvidelID") && Stored("AppInstanceId"); }, 60));
  EXPECT_EQ(data().GetMarvidelUserId(), id) << "the saved id, not a new one";
  for (const auto& event : hub->Events()) {
    if (event.name != "MarvidelID") continue;
    EXPECT_NE(event.body.find(id), std::string::npos);
  }

  // Sent: a later start owes nothing.
  Relaunch();
  ASSERT_TRUE(AwaitReal([] { return game::Vevivediv::Accepts(); }, 60));
  const std::size_t stored = hub->Events().size();
  ASSERT_TRUE(AwaitReal([&] { return hub->Events().size() > stored; }, 30));
  RunFor(2);
  EXPECT_EQ(Stored("MarvidelID"), 1u);
  EXPECT_EQ(Stored("AppInstanceId"), 1u);
}

}  // namespace
}  // namespace analyticstest
