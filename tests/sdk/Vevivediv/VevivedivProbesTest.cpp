// The connectivity probes' answers: the reply's status name, the exception
// text, and the name resolution's console line.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "sdk/Vevivediv/Vevivediv.h"
#include "sdk/Vevivediv/VevivedivConsole.h"
#include "tests/support/BackendFixture.h"
#include "tests/support/EngineFixture.h"

namespace {

using game::Vevivediv;

class ProbesTest : public testsupport::EngineFixture {
 protected:
  // Runs frames in real time until the task is done (at most ~10 s).
  template <typename T>
  void Await(const game::Task<T>& task) {
    // The request advances only as frames run, and the sleep gives the network time to answer
    // between them: 1000 turns of 10 ms make about 10 seconds.
    for (int i = 0; i < 1000 && !task.IsDone(); ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(task.IsDone());
  }
};

TEST_F(ProbesTest, TheHttpProbeAnswersTheStatusNameWhateverTheStatus) {
  testsupport::TestBackend backend;
  ASSERT_TRUE(backend.Start());
  auto missing = Vevivediv::CheckConnStatusWithHttpClient(backend.Url("/no/such/path"),
                                                          engine::TimeSpan::FromSeconds(5));
  Await(missing);
  // An error status is still an answer, so the probe gives its name and not an exception text.
  EXPECT_EQ(missing.Result(), "NotFound");
  backend.Stop();

  // Nothing listens there any more.
  auto refused =
      Vevivediv::CheckConnStatusWithHttpClient(backend.Url("/"), engine::TimeSpan::FromSeconds(5));
  Await(refused);
  // Calling rfind with position 0 tests for a prefix. The message after the exception's name is
  // left open, as its wording depends on the system.
  EXPECT_EQ(refused.Result().rfind("Exception:HttpRequestException:", 0), 0u) << refused.Result();

  auto bad =
      Vevivediv::CheckConnStatusWithHttpClient("not a url", engine::TimeSpan::FromSeconds(1));
  // An address that cannot be parsed fails before any request is made, so the task is done at once
  // and needs no frames.
  ASSERT_TRUE(bad.IsDone());
  EXPECT_EQ(bad.Result().rfind("Exception:UriFormatException:", 0), 0u);
}

TEST_F(ProbesTest, AProbeLeftRunningWhenTheEngineGoesEndsWithAnError) {
  testsupport::TestBackend backend;
  ASSERT_TRUE(backend.Start());
  auto probe =
      Vevivediv::CheckConnStatusWithHttpClient(backend.Url("/"), engine::TimeSpan::FromSeconds(5));
  // Destroying the engine must finish the pending task, as no later frame could. The task handle
  // outlives the engine, so its result can still be read.
  engine_.reset();  // before any frame moved the request along
  ASSERT_TRUE(probe.IsDone());
  EXPECT_EQ(probe.Result().rfind("Exception:", 0), 0u) << probe.Result();
}

TEST_F(ProbesTest, TheNameResolutionWritesTheAddressesAndAnswersTheName) {
  // Only the host part is looked up and returned; the scheme, the port and the path are dropped.
  EXPECT_EQ(Vevivediv::CheckConnStatusWithDnsLookup("http://localhost:8080/path"), "localhost");
  EXPECT_TRUE(game::VevivedivConsole::Contains("[Vevivediv]: Host (localhost) addresses: "));
  // With no host to look up, each probe returns its own exception text and throws nothing to the
  // caller.
  EXPECT_EQ(Vevivediv::CheckConnStatusWithDnsLookup("").rfind("Exception:SocketException:", 0), 0u);
  EXPECT_EQ(Vevivediv::CheckConnStatusWithPing("https:///").rfind("Exception:PingException:", 0),
            0u);
}

}  // namespace
