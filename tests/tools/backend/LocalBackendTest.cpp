/*
 * Starts local backends inside the test process and, in the last test, as a separate program, then
 * talks to them over HTTP on the loopback address. A small counter feature supplies routes and a
 * table, so one request path can be followed from the JSON body through the store to the enveloped
 * reply, and then across a stop and start. The other tests cover start-up failures and warnings,
 * HTTPS with certificate checks, and the program's start line, health route and exit status. Each
 * test starts its own backend, so only the global log is shared.
 */
#include "tools/backend/src/LocalBackend.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "tests/support/BackendFixture.h"
#include "tests/support/TempDir.h"
#include "tools/backend/src/Envelope.h"

namespace localbackend {
namespace {

// A feature with a table, to show data outliving a restart.
class CounterFeature : public Feature {
 public:
  std::string Name() const override { return "counter"; }
  // Both statements can run again on an existing database: the table is created only if absent,
  // and the ignored insert leaves row 1 with its count. A plain insert would fail on the primary
  // key, and a replacing one would reset the hits.
  std::vector<std::string> Schema() const override {
    return {"CREATE TABLE IF NOT EXISTS counter (id INTEGER PRIMARY KEY, hits INTEGER NOT NULL)",
            "INSERT OR IGNORE INTO counter VALUES (1, 0)"};
  }
  // The hit handler keeps a reference to the store, so the store has to outlive the registered
  // routes.
  void AddRoutes(RouteTable& routes, BackendStore& store) override {
    routes.Post("/v0/test/hit", [&store](const httplib::Request& req, httplib::Response& res) {
      // On a body that does not parse, JsonBody has already filled in the 400 reply, so the
      // handler only returns and the counter stays untouched.
      auto body = JsonBody(req, res);
      if (!body) return;
      const int64_t hits = store.With([&](platform::db::Database& db) {
        auto add = db.Prepare("UPDATE counter SET hits = hits + ?1 WHERE id = 1");
        // A body without "by" counts as one hit.
        add.Bind(1, int64_t(body->value("by", 1))).Run();
        auto read = db.Prepare("SELECT hits FROM counter WHERE id = 1");
        // The update creates no row, so -1 would reveal that the schema's row is missing.
        return read.Step() ? read.ColumnInt(0) : int64_t(-1);
      });
      ReplyOk(res, {{"hits", hits}});
    });
    routes.Get("/v0/test/whoami", [](const httplib::Request& req, httplib::Response& res) {
      auto token = BearerToken(req);
      if (!token) return ReplyFail(res, 401, "no token", "Unauthorized Request");
      ReplyOk(res, {{"token", *token}});
    });
  }
};

// The result is empty when no response arrived, so callers assert it before reading the body.
httplib::Result Post(int port, const std::string& path, const std::string& body) {
  httplib::Client client("127.0.0.1", port);
  return client.Post(path.c_str(), body, "application/json");
}

TEST(LocalBackend, ServesFeatureRoutesInTheEnvelopeAndKeepsItsData) {
  testsupport::TestBackend backend;
  backend.AddFeature(std::make_unique<CounterFeature>());
  ASSERT_TRUE(backend.Start());
  const int port = backend.Server().Port();
  EXPECT_GT(port, 0);
  auto first = Post(port, "/v0/test/hit", R"({"by":2})");
  ASSERT_TRUE(first);
  EXPECT_EQ(nlohmann::json::parse(first->body),
            nlohmann::json::parse(R"({"succeed":true,"data":{"hits":2}})"));
  auto bad = Post(port, "/v0/test/hit", "not json");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 400);
  EXPECT_EQ(nlohmann::json::parse(bad->body)["contract"]["message"], "Bad request body");

  httplib::Client client("127.0.0.1", port);
  auto refused = client.Get("/v0/test/whoami");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 401);
  // The last argument of ReplyFail comes back as the envelope's data.
  EXPECT_EQ(nlohmann::json::parse(refused->body)["data"], "Unauthorized Request");
  auto known = client.Get("/v0/test/whoami", {{"Authorization", "Bearer t-1"}});
  ASSERT_TRUE(known);
  EXPECT_EQ(nlohmann::json::parse(known->body)["data"]["token"], "t-1");
  auto missing = client.Get("/v0/none");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
  EXPECT_EQ(nlohmann::json::parse(missing->body)["succeed"], false);

  backend.Stop();
  EXPECT_FALSE(backend.Server().Running());
  ASSERT_TRUE(backend.Start());
  // The port is asked for again because the restarted server need not have the earlier one. The 2
  // hits from before the stop plus 3 now give 5, which also shows that the malformed request added
  // nothing.
  auto later = Post(backend.Server().Port(), "/v0/test/hit", R"({"by":3})");
  ASSERT_TRUE(later);
  EXPECT_EQ(nlohmann::json::parse(later->body)["data"]["hits"], 5);
  EXPECT_TRUE(std::filesystem::exists(backend.DataDir() / "backend.db"));
}

TEST(LocalBackend, ReportsAPortInUseAndRouteClashes) {
  // Holds its port for the whole test, so the backend given the same number cannot bind it.
  testsupport::SilentServer taken;
  BackendOptions options;
  options.port = taken.Port();
  LocalBackend blocked(options);
  std::string error;
  EXPECT_FALSE(blocked.Start(&error));
  EXPECT_NE(error.find("cannot listen"), std::string::npos) << error;

  // The sink has to be in place before Start, which is when the clash is logged. The log is
  // global, so the sink is taken out again afterwards. A clash is only reported: Start still
  // succeeds.
  auto ring = std::make_shared<engine::RingSink>();
  engine::Log::AddSink(ring);
  testsupport::TestBackend backend;
  backend.AddRoutes("one",
                    [](RouteTable& r) { r.Get("/same", [](auto&, auto& res) { ReplyOk(res); }); });
  backend.AddRoutes("two",
                    [](RouteTable& r) { r.Get("/same", [](auto&, auto& res) { ReplyOk(res); }); });
  ASSERT_TRUE(backend.Start());
  engine::Log::RemoveSink(ring);
  EXPECT_TRUE(ring->Contains("GET /same (one, two)"));
}

TEST(LocalBackend, ServesHttpsWithTheTestCertificate) {
  testsupport::TestBackend backend(testsupport::TestBackend::Options{true});
  ASSERT_TRUE(backend.Start());
  // Searching backwards from position 0 can match only at the start, so this is a prefix check.
  EXPECT_EQ(backend.BaseUrl().rfind("https://127.0.0.1:", 0), 0u);
  httplib::SSLClient client("127.0.0.1", backend.Server().Port());
  // The client is given the fixture's own CA file, so verification can stay on and the request
  // fails if the certificate does not chain to it.
  client.set_ca_cert_path(backend.CaFile().c_str());
  client.enable_server_certificate_verification(true);
  auto res = client.Get("/health");
  ASSERT_TRUE(res) << httplib::to_string(res.error());
  EXPECT_EQ(res->status, 200);
}

TEST(LocalBackendProgram, RunsForLocalPlayAndStopsOnRequest) {
  const std::filesystem::path program =
      std::filesystem::path(GAME_BINARY_DIR) / "tools" / "backend" / "local-backend";
  if (!std::filesystem::exists(program)) GTEST_SKIP() << "not built: " << program;
  testsupport::TempDir data;
  const int port = testsupport::FreeLoopbackPort();
  // Carries the child's standard output to the parent. The parent closes its copy of the write
  // end, so a child that dies early gives end of file instead of a read that blocks forever.
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    // Named strings keep the argument pointers valid until exec replaces the process image.
    const std::string portText = std::to_string(port);
    const std::string dataText = data.path().string();
    ::execl(program.c_str(), "local-backend", "--port", portText.c_str(), "--data",
            dataText.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  FILE* stream = ::fdopen(out[0], "r");
  char line[256] = {};
  // Blocks until the program prints its first line, which serves as the signal that it can take
  // requests, so no sleep or retry is needed.
  ASSERT_NE(std::fgets(line, sizeof line, stream), nullptr);
  EXPECT_NE(std::string(line).find("http://127.0.0.1:" + std::to_string(port)), std::string::npos)
      << line;
  httplib::Client client("127.0.0.1", port);
  auto res = client.Get("/health");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  ::kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A process killed by the signal itself would fail WIFEXITED, so this demands that the program
  // handles SIGTERM and returns 0.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::fclose(stream);
  EXPECT_TRUE(std::filesystem::exists(data.path() / "backend.db"));
}

}  // namespace
}  // namespace localbackend
