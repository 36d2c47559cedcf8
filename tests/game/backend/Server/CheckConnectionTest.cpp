// The connectivity probes by table: addresses that time out, answer, or
// answer with an error status, and the full check that never asks the backend
// while the internet probe says no.

#include "game/backend/Server/CheckConnection.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/game/backend/BackendClientFixture.h"
#include "tests/game/backend/HostileServer.h"

namespace backendtest {
namespace {

class CheckConnectionTest : public BackendClientFixture {
 protected:
  // Runs `probe` to its end; the result handed over, and the real seconds it took.
  std::pair<std::optional<bool>, double> Probe(engine::Routine probe) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Run(std::move(probe), 20));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {result, seconds};
  }
  game::CheckConnection::Callback Record() {
    result.reset();
    return [this](bool value) { result = value; };
  }
  std::optional<bool> result;
  // Stopped after the client is gone (no kept-alive connection to wait out).
  testsupport::TestBackend backend;
};

TEST_F(CheckConnectionTest, TheInternetProbeWalksItsAddressesInOrder) {
  testsupport::SilentServer silent;
  HostileServer ok([](const std::string&) { return RawReply{HttpReply(200, "<html></html>")}; });
  HostileServer missing([](const std::string&) { return RawReply{HttpReply(404, "no")}; });
  HostileServer third([](const std::string&) { return RawReply{HttpReply(200, "x")}; });
  const std::string dead = "http://127.0.0.1:" + std::to_string(testsupport::FreeLoopbackPort());

  struct Case {
    const char* name;
    std::vector<std::string> urls;
    bool online;
  };
  const Case cases[] = {
      {"the first times out, the second answers",
       {silent.Url(), ok.BaseUrl(), third.BaseUrl()},
       true},
      {"all answer 404", {missing.BaseUrl(), missing.BaseUrl(), missing.BaseUrl()}, false},
      {"refused, then 404, then an answer", {dead, missing.BaseUrl(), ok.BaseUrl()}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseServer("", c.urls);
    connection->internetProbeTimeout = 0.5;
    auto [online, seconds] = Probe(connection->CheckInternetIE(Record()));
    EXPECT_EQ(online, c.online);
  }
  // The first case waited out one time-out and never reached the third address.
  EXPECT_EQ(third.Requests(), 0);
  EXPECT_EQ(missing.Requests(), 4);

  UseServer("", {silent.Url(), ok.BaseUrl()});
  connection->internetProbeTimeout = 0.5;
  auto [online, seconds] = Probe(connection->CheckInternetIE(Record()));
  EXPECT_EQ(online, true);
  EXPECT_GE(seconds, 0.45);
  EXPECT_LT(seconds, 3.0);
}

TEST_F(CheckConnectionTest, TheServerAndFullChecks) {
  HostileServer internet([](const std::string&) { return RawReply{HttpReply(200, "x")}; });
  HostileServer server404([](const std::string&) { return RawReply{HttpReply(404, "{}")}; });
  ASSERT_TRUE(backend.Start());
  const std::string dead = "http://127.0.0.1:" + std::to_string(testsupport::FreeLoopbackPort());

  UseServer(backend.BaseUrl(), {internet.BaseUrl()});
  EXPECT_EQ(Probe(connection->CheckServerIE(Record())).first, true);
  EXPECT_EQ(Probe(connection->CheckFullConnectionIE(Record())).first, true);

  UseServer(server404.BaseUrl(), {internet.BaseUrl()});
  EXPECT_EQ(Probe(connection->CheckServerIE(Record())).first, false);

  // No internet: the backend is never asked.
  const int asked = server404.Requests();
  UseServer(server404.BaseUrl(), {dead});
  EXPECT_EQ(Probe(connection->CheckFullConnectionIE(Record())).first, false);
  EXPECT_EQ(server404.Requests(), asked);

  // No backend address: unreachable at once.
  UseServer("", {internet.BaseUrl()});
  EXPECT_EQ(Probe(connection->CheckServerIE(Record())).first, false);
}

TEST_F(CheckConnectionTest, AProbeStoppedWithItsComponentCallsNothing) {
  testsupport::SilentServer silent;
  UseServer("", {silent.Url()});
  bool called = false;
  caller->StartCoroutine(connection->CheckInternetIE([&](bool) { called = true; }));
  IdleReal(0.1);
  engine().Destroy(&caller->gameObject());
  Frame();
  EXPECT_EQ(http->ActiveCount(), 0u);
  IdleReal(0.2);
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace backendtest
