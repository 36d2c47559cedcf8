// The whole game with its backend client, started through the splash: a
// first start against the local backend logs in as a guest and pushes the
// profile, the next start's splash reads the server clock with the token;
// with the backend gone, or answering garbage, the game starts and plays
// offline, with one line per failed request.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/scene/SceneManager.h"
#include "game/backend/BackendSettings.h"
#include "game/backend/Server/APIManager.h"
#include "game/backend/Server/ServerTime.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameProcess.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "tests/game/backend/HostileServer.h"
#include "tests/support/BackendFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/TutorialsSeen.h"

namespace backendtest {
namespace {

// Boots the complete game on the test engine and judges it from outside: by its log, its services,
// the backend's database and whether the board can be played. Boot writes the settings file,
// starts the process and loads the first scene. The tests then run frames with AwaitReal or
// AwaitLoginEnded, because replies come in real time while the game runs on virtual time.
class BackendBootTest : public testsupport::EngineFixture {
 protected:
  // The process was started on the engine, so it has to go before the base class takes the engine
  // down.
  void TearDown() override {
    process.reset();
    EngineFixture::TearDown();
  }

  // Starts the game on the shipped assets, pointed at `serverUrl`, with the
  // internet probe asking `probeUrl`.
  void Boot(const std::string& serverUrl, const std::string& probeUrl,
            bool waitForRequests = false) {
    // The stream is a temporary, so the file is closed at the end of this statement and complete
    // before the process starts.
    std::ofstream(dataDir() / game::BackendSettings::kFileName)
        << nlohmann::json{{"internetProbeUrls", {probeUrl}}}.dump();
    game::BootOptions boot;
    boot.dataDir = dataDir().string();
    boot.assetDir = testsupport::AssetDir().string();
    boot.serverUrl = serverUrl;
    boot.waitForRequestsInVirtualTime = waitForRequests;
    // Has to be in the data folder before the process starts. An open tutorial could otherwise
    // hold the board that ExpectTheBoardPlays checks.
    testsupport::MarkTutorialsSeen(dataDir());
    process = game::GameProcess::Start(engine(), boot);
    ASSERT_NE(process, nullptr);
    // The scenes must be registered before one of them can be loaded by name.
    game::RegisterGameScenes(engine(), *process);
    engine().scenes().LoadScene(game::FirstSceneName());
    Frame();
  }
  // A second start on the state the first one saved.
  void BootAgain(const std::string& serverUrl, const std::string& probeUrl) {
    // The old process goes before the engine it runs on is replaced. The data folder is kept,
    // which is how the saved login reaches the second start.
    process.reset();
    RestartEngine();
    Boot(serverUrl, probeUrl);
  }

  // Frames until `done` holds or `seconds` of real time pass.
  bool AwaitReal(const std::function<bool()>& done, double seconds = 15) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    // The condition is tested before the deadline, so one that already holds returns true without
    // running a frame.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      // The pause gives the network real time to answer and keeps the loop from racing through
      // virtual time.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Frame();
    }
    return true;
  }
  // Until the login's start sequence and every request it started have ended.
  bool AwaitLoginEnded() {
    return AwaitReal([this] {
      // Each check covers a different stage: no manager exists during the splash, a null status
      // means the sequence has not begun, and requests may outlive the sequence. The log line
      // shows that the clock read has had its outcome, as "Get Server Time" matches both the
      // success and the failure text. The null checks come before the uses they guard.
      game::APIManager* api = game::APIManager::instance();
      // Started (after the splash) and ended.
      return api != nullptr && api->startSequence.status() != nullptr &&
             !api->startSequence.IsRunning() && process->services().http->ActiveCount() == 0 &&
             process->services().serverTime &&
             (LogContains("Get Server Time") || LogContains("Server Time json"));
    });
  }
  // Counts log records and not occurrences: a record that holds the fragment twice counts once.
  int Lines(const std::string& fragment) {
    int count = 0;
    for (const auto& record : log_->Records())
      if (record.message.find(fragment) != std::string::npos) ++count;
    return count;
  }
  // Warnings do not count, so a test can demand zero errors and still allow failed requests to be
  // logged.
  int Errors() {
    int count = 0;
    for (const auto& record : log_->Records())
      if (record.level == engine::LogLevel::Error) ++count;
    return count;
  }
  // A request that ended badly could leave the game stuck in two ways, with the roll gate closed
  // or the waiting cover open. Both are checked.
  void ExpectTheBoardPlays() {
    game::GameManager* hub = game::GameManager::instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->canRollAgain) << "the roll gate is held";
    EXPECT_FALSE(hub->IsAnyPanelOpen()) << "a panel (the waiting cover) stays open";
  }

  // Stopped after the process is gone (no kept-alive connection to wait out).
  testsupport::TestBackend backend;
  // Declared after the backend, so it is also destroyed before it, should TearDown not have
  // released it already.
  std::unique_ptr<game::GameProcess> process;
};

TEST_F(BackendBootTest, AFirstStartLogsInPushesTheProfileAndTheNextReadsTheServerClock) {
  ASSERT_TRUE(backend.Start());
  // The backend's own health route serves as the internet probe, so the test needs no outside
  // network.
  Boot(backend.BaseUrl(), backend.Url("/health"));
  ASSERT_TRUE(AwaitLoginEnded());
  EXPECT_TRUE(LogContains("Backend: " + backend.BaseUrl() + " (command line)"));
  EXPECT_TRUE(LogContains("Guest Auth Successful: "));
  BootAgain(backend.BaseUrl(), backend.Url("/health"));
  ASSERT_TRUE(AwaitLoginEnded());
  EXPECT_TRUE(LogContains("Get Server Time successful: "));
  EXPECT_TRUE(process->services().serverTime->isInitialized);
  game::DataManager& data = process->dataManager();
  EXPECT_FALSE(data.GetServerTimeUtcTicks().empty());
  EXPECT_FALSE(data.GetServerUserId().empty());
  // The result -1 marks a query that gave no row, which cannot be mistaken for a count of 0.
  auto count = [&](const char* table) {
    return backend.Server().Store().With([&](platform::db::Database& db) {
      auto rows = db.Prepare(std::string("SELECT COUNT(*) FROM ") + table);
      return rows.Step() ? rows.ColumnInt(0) : int64_t(-1);
    });
  };
  // Still one account after two starts: the second start used the saved guest login and did not
  // create another guest.
  EXPECT_EQ(count("accounts"), 1);
  EXPECT_EQ(count("game_data"), 1);
  EXPECT_EQ(Errors(), 0);
  ExpectTheBoardPlays();
}

TEST_F(BackendBootTest, InVirtualTimeAReplyLandsInTheFrameAfterItsRequestHoweverSlowTheBackend) {
  // Atomic because the test changes it while the handler reads it on a server thread.
  std::atomic<int> delayMs{0};
  backend.AddRoutes("slow", [&delayMs](localbackend::RouteTable& routes) {
    routes.Get("/test/slow", [&delayMs](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs.load()));
      res.set_content("{}", "application/json");
    });
  });
  ASSERT_TRUE(backend.Start());
  // The last argument turns on waiting for requests in virtual time, the mode under test here.
  Boot(backend.BaseUrl(), backend.Url("/health"), true);
  // The login has to be over first, so that none of its requests is still open when the delays are
  // measured.
  ASSERT_TRUE(AwaitLoginEnded());
  for (int delay : {0, 150, 400}) {
    SCOPED_TRACE(delay);
    delayMs = delay;
    const double sent = engine().clock().time();
    // A time the clock cannot show, so a callback that never ran fails the comparison below.
    double answered = -1;
    process->services()
        .http
        ->Get(backend.Url("/test/slow"), {}, 5,
              [&](const platform::net::HttpResponse&) { answered = engine().clock().time(); })
        .Detach();
    // Exactly one frame. With a delay of 400 the frame takes at least that many real milliseconds,
    // yet game time moves on by a single fixed step.
    Frame();
    EXPECT_DOUBLE_EQ(answered, sent + engine().fixedStep()) << "game time waited for the reply";
  }
}

TEST_F(BackendBootTest, WithTheBackendStoppedTheGamePlaysOfflineWithOneLinePerFailure) {
  // Answers every probe with 200, so the game sees a working internet and only its own backend is
  // down. Without it, the login might not be tried at all.
  HostileServer internet([](const std::string&) { return RawReply{HttpReply(200, "ok")}; });
  // No server listens on this port, so the login request is refused at once and the test does not
  // wait for a timeout.
  const std::string dead = "http://127.0.0.1:" + std::to_string(testsupport::FreeLoopbackPort());
  Boot(dead, internet.BaseUrl());
  ASSERT_TRUE(AwaitLoginEnded());

  // The guest login was sent and failed; the requests that need its token
  // (the server id, the push, the clock) were not sent.
  EXPECT_EQ(Lines("Request Failed: "), 1);
  EXPECT_EQ(Lines("Guest Auth Failed: "), 1);
  EXPECT_EQ(Lines("Request Not Sent: no login token"), 3);
  EXPECT_FALSE(process->services().serverTime->isInitialized);
  // A backend that is down is an expected state, so its failures must be logged below the error
  // level.
  EXPECT_EQ(Errors(), 0);
  ExpectTheBoardPlays();
}

TEST_F(BackendBootTest, AgainstHostileRepliesTheBoardStaysPlayable) {
  // The request line is searched for each path in turn and the first match decides. Health and
  // login succeed on purpose: without a token the later requests would not be sent, and their bad
  // replies would never reach the game.
  HostileServer hostile([](const std::string& line) {
    if (line.find("/health") != std::string::npos) return RawReply{HttpReply(200, "ok")};
    if (line.find("/v0/auth/guest") != std::string::npos)
      return RawReply{HttpReply(200, R"({"succeed":true,"token":"hostile-token"})")};
    // The id is a list where a text is expected, which must end in the "Server Id not found" line
    // and not in a crash.
    if (line.find("/v0/user") != std::string::npos)
      return RawReply{HttpReply(200, R"({"succeed":true,"user":{"_id":["x"]}})")};
    // The header promises 90 bytes but only 6 follow, so the reply breaks off in the middle of its
    // JSON.
    if (line.find("/v0/time") != std::string::npos)
      return RawReply{"HTTP/1.1 200 OK\r\nContent-Length: 90\r\n\r\n{\"succ"};
    // Every other path gets a server error with an HTML body, which is no JSON either.
    return RawReply{HttpReply(500, "<html>down</html>", "text/html")};
  });
  Boot(hostile.BaseUrl(), hostile.BaseUrl() + "/health");
  ASSERT_TRUE(AwaitLoginEnded());
  EXPECT_TRUE(LogContains("Server Id not found in JSON response."));
  ExpectTheBoardPlays();
  // The next start's splash reads the clock with the token it was handed.
  BootAgain(hostile.BaseUrl(), hostile.BaseUrl() + "/health");
  ASSERT_TRUE(AwaitLoginEnded());
  EXPECT_TRUE(LogContains("Get Server Time failed: "));
  // The failed request carried the token, but the log must not show it.
  EXPECT_FALSE(LogContains("hostile-token"));
  ExpectTheBoardPlays();
}

TEST_F(BackendBootTest, WithoutAnAddressTheGameSaysOnceThatItPlaysOffline) {
  Boot("", "http://127.0.0.1:1");
  // With no address there is no login to wait for, so the test waits for the game manager and not
  // for AwaitLoginEnded.
  ASSERT_TRUE(RunUntil([] { return game::GameManager::instance() != nullptr; }, 10));
  // Runs on for a while, so that a request sent late would still show up in the counts below.
  RunFor(2);
  EXPECT_TRUE(LogContains("No backend address is set: the game plays offline"));
  EXPECT_EQ(Lines("Request Failed"), 0);
  EXPECT_EQ(Errors(), 0);
  ExpectTheBoardPlays();
}

TEST(BackendSettings, BaseAddressesAreCheckedAndCleaned) {
  struct Case {
    const char* text;
    const char* expected;  // nullptr: refused
  };
  // Accepted addresses lose their trailing slashes, so "8443///" ends as "8443" and a path can be
  // appended directly. Paths, queries, user names and schemes other than http and https are
  // refused.
  const Case cases[] = {
      {"https://api.example.com", "https://api.example.com"},
      {"https://api.example.com:8443///", "https://api.example.com:8443"},
      {"http://127.0.0.1:5000/", "http://127.0.0.1:5000"},
      {"http://localhost:9", "http://localhost:9"},
      {"http://[::1]:80", "http://[::1]:80"},
      // The token would travel in the clear.
      {"http://api.example.com", nullptr},
      {"ftp://api.example.com", nullptr},
      {"https://", nullptr},
      {"https://api.example.com/v0", nullptr},
      {"https://user@api.example.com", nullptr},
      {"https://api.example.com?x=1", nullptr},
      {"https://api.example.com:port", nullptr},
      {"https://api.exa mple.com", nullptr},
      // Only a literal loopback address or localhost is this machine.
      {"http://127.evil.example", nullptr},
      {"http://127.0.0.1.example.com:80", nullptr},
      {"http://127.0.0.256", nullptr},
      {"http://127.1", nullptr},
      {"http://127.0.0.1.", nullptr},
      {"http://127.255.0.9:8080", "http://127.255.0.9:8080"},
      // Ports from 1 to 65535 only.
      {"https://api.example.com:0", nullptr},
      {"https://api.example.com:65536", nullptr},
      {"https://api.example.com:99999", nullptr},
      {"https://api.example.com:65535", "https://api.example.com:65535"},
      {"http://localhost:1", "http://localhost:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto url = game::BackendSettings::NormalizeServerUrl(c.text);
    if (c.expected == nullptr) {
      EXPECT_FALSE(url.has_value());
    } else {
      EXPECT_EQ(url, std::optional<std::string>(c.expected));
    }
  }
}

TEST(BackendSettings, TheCommandLineWinsOverTheSettingsFileAndBadFilesAreIgnored) {
  testsupport::TempDir folder;
  std::ofstream(folder / game::BackendSettings::kFileName)
      << R"({"serverUrl":"https://file.example.com","internetProbeUrls":["http://p1/"]})";
  // An empty second argument means that no address was given on the command line, so the file's
  // address is used.
  auto fromFile = game::BackendSettings::Load(folder.path(), "");
  EXPECT_EQ(fromFile.serverUrl, "https://file.example.com");
  EXPECT_EQ(fromFile.internetProbeUrls, std::vector<std::string>{"http://p1/"});
  EXPECT_EQ(game::BackendSettings::Load(folder.path(), "http://127.0.0.1:7").serverUrl,
            "http://127.0.0.1:7");
  // A refused command line address does not fall back to the file: the result is empty although
  // the file holds a valid address.
  EXPECT_EQ(game::BackendSettings::Load(folder.path(), "http://evil.example.com").serverUrl, "");

  // Valid JSON with the wrong types, a number for the address and a text for the list. Each
  // setting falls back on its own, the probes to their default list.
  std::ofstream(folder / game::BackendSettings::kFileName, std::ios::trunc)
      << R"({"serverUrl":5,"internetProbeUrls":"x"})";
  auto broken = game::BackendSettings::Load(folder.path(), "");
  EXPECT_EQ(broken.serverUrl, "");
  EXPECT_EQ(broken.internetProbeUrls, game::BackendSettings::DefaultInternetProbeUrls());
  // Text that is not JSON at all must give the defaults too, without an exception leaving Load().
  std::ofstream(folder / game::BackendSettings::kFileName, std::ios::trunc) << "{{{";
  EXPECT_EQ(game::BackendSettings::Load(folder.path(), "").serverUrl, "");
}

TEST(BackendSettings, TheSigningKeyComesFromTheEnvironmentOrTheFileAndIsNeverLogged) {
  testsupport::TempDir folder;
  auto ring = std::make_shared<engine::RingSink>();
  // Added before the first Load(), so the ring sees the log lines of all the loads below.
  engine::Log::AddSink(ring);
  const std::string fileKey = "FileSigningKey0123456789abcdefgh";
  const std::string envKey = "EnvSigningKey0123456789abcdefghi";
  std::ofstream(folder / game::BackendSettings::kFileName)
      << nlohmann::json{{"tournamentSigningKey", fileKey}}.dump();
  {
    // Unsets the variable for this block, so a key set on the machine that runs the test cannot
    // win over the file's.
    testsupport::ScopedEnv unset(game::BackendSettings::kSigningKeyVariable, nullptr);
    EXPECT_EQ(game::BackendSettings::Load(folder.path(), "").tournamentSigningKey, fileKey);
  }
  {
    // Both sources hold a valid key here, and the one from the environment must win.
    testsupport::ScopedEnv env(game::BackendSettings::kSigningKeyVariable, envKey.c_str());
    EXPECT_EQ(game::BackendSettings::Load(folder.path(), "").tournamentSigningKey, envKey);
  }
  // Not 32 letters and digits: no key, and a warning that does not show it.
  for (const char* bad : {"short", "FileSigningKey0123456789abcdef-h", ""}) {
    SCOPED_TRACE(bad);
    // The same bad text goes into the environment and the file, so neither source can supply a
    // valid key.
    testsupport::ScopedEnv env(game::BackendSettings::kSigningKeyVariable, bad);
    std::ofstream(folder / game::BackendSettings::kFileName, std::ios::trunc)
        << nlohmann::json{{"tournamentSigningKey", bad}}.dump();
    EXPECT_EQ(game::BackendSettings::Load(folder.path(), "").tournamentSigningKey, "");
  }
  engine::Log::RemoveSink(ring);
  // Looks through each captured line for the two valid keys and for the refused one with the
  // hyphen, since a warning about a bad key could give it away as well.
  for (const auto& record : ring->Records()) {
    EXPECT_EQ(record.message.find(fileKey), std::string::npos) << record.message;
    EXPECT_EQ(record.message.find(envKey), std::string::npos) << record.message;
    EXPECT_EQ(record.message.find("FileSigningKey0123456789abcdef-h"), std::string::npos);
  }
  EXPECT_TRUE(ring->Contains("is not 32 letters and digits"));
}

}  // namespace
}  // namespace backendtest
