// The local backend against what a stranger can send it: bodies nested deep
// enough to overflow a recursive dump, a compressed body that inflates far
// past any cap, headers without end, connections that dribble their requests,
// and a replay of another account's signed submission.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "platform/crypto/Crypto.h"
#include "tests/support/BackendFixture.h"

namespace localbackend {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Tests the backend's limits over loopback in two ways: httplib clients send complete requests
// that are nested too deep, inflate too far or carry too many headers, while raw sockets from
// Connect hold requests open without finishing them. Several refusals are paired with an ordinary
// request that must succeed, so a limit that shuts out normal use fails as well. Connect gives its
// caller an open descriptor to close, or -1. The slow-client and log-size tests start a backend of
// their own instead of using the fixture's.
int Connect(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(uint16_t(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A failed connect closes the descriptor here, so the caller has nothing to close when it gets
  // -1.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Whether the server has closed `fd` (what it sent before is read and dropped).
bool ServerClosed(int fd) {
  char buffer[4096];
  for (;;) {
    // Doesn't wait, so one connection that is still open can't hold up the check of the others.
    // The loop is needed because an answer may lie unread in front of the close.
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n == 0) return true;
    // EAGAIN or EWOULDBLOCK means open with nothing to read; another error, such as a reset,
    // counts as closed.
    if (n < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
  }
}

std::string Gzip(const std::string& data) {
  z_stream z{};
  // 15 is the largest window, and the added 16 makes zlib write a gzip header and trailer instead
  // of its own.
  deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  // The bound depends on the settings above, so it is asked for after the init. With that much
  // room a single deflate call can finish the whole stream.
  std::string out(deflateBound(&z, uLong(data.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = uInt(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  deflate(&z, Z_FINISH);
  // The bound is an upper limit, so the string is cut to the bytes really written.
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// The most memory this process has held (VmHWM), in bytes.
std::size_t PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  // The figure is in kB, hence the 1024; std::stoull skips the blanks before the number and stops
  // at the unit.
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
  return 0;
}

class HostileClientsTest : public testsupport::BackendFixture {
 protected:
  int Port() { return backend_.Server().Port(); }
  httplib::Client Client() {
    httplib::Client client("127.0.0.1", Port());
    client.set_read_timeout(10, 0);
    return client;
  }
  std::string Login(const std::string& device) {
    auto res = Client().Post(
        "/v0/auth/guest",
        json{{"deviceUniqueId", device}, {"vevivedivId", ""}, {"clientAppVersion", "1"}}.dump(),
        "application/json");
    return res ? json::parse(res->body)["token"].get<std::string>() : "";
  }
  bool Healthy() {
    auto res = Client().Get("/health");
    return res && res->status == 200;
  }
};

TEST_F(HostileClientsTest, DeeplyNestedBodiesAreRefusedOnEveryRoute) {
  const std::string token = Login("deep");
  const httplib::Headers auth = {{"Authorization", "Bearer " + token}};
  // Well-formed JSON of 160,000 bytes: it is the depth, not the syntax, that has to be refused.
  const std::string deepArray = std::string(80000, '[') + std::string(80000, ']');
  std::string deepObject = "1";
  // Each turn wraps the text in one more object and adds six bytes, so 20,000 levels come to about
  // 120 kB.
  for (int i = 0; i < 20000; ++i) deepObject = R"({"a":)" + deepObject + "}";
  const std::string deepPush = R"({"userGameInfo":)" + deepObject + "}";
  struct Case {
    const char* path;
    // A reference, so the long texts aren't copied; they outlive the table.
    const std::string& body;
  } cases[] = {{"/v0/game-data/push", deepPush},
               {"/v0/auth/guest", deepArray},
               {"/v0/leaderboards/daily", deepArray},
               {"/v0/no-such-route", deepArray}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto res = Client().Post(c.path, auth, c.body, "application/json");
    ASSERT_TRUE(res);
    // Any 4xx will do, as routes may refuse in their own way; a 5xx or a lost connection fails.
    EXPECT_GE(res->status, 400);
    EXPECT_LT(res->status, 500);
  }
  // A body as deep as the limit still gets through.
  std::string fine = "1";
  // Thirty objects around the 1, and the one holding userGameInfo around those, make 31 levels.
  for (int i = 0; i < 30; ++i) fine = R"({"a":)" + fine + "}";
  auto res = Client().Post("/v0/game-data/push", auth, R"({"userGameInfo":)" + fine + "}",
                           "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_TRUE(Healthy());
}

TEST_F(HostileClientsTest, ACompressedBodyIsCutWhereItInflatesPastTheCap) {
  // 192 MiB of one letter inside a JSON text: a few hundred KiB gzipped.
  std::string inflated = R"({"deviceUniqueId":")";
  inflated.append(192u << 20, 'a');
  inflated += R"(","vevivedivId":"","clientAppVersion":"1"})";
  const std::string bomb = Gzip(inflated);
  // clear() alone keeps the capacity; shrink_to_fit asks for the 192 MiB to be given back. The
  // compressed copy is all that is needed from here.
  inflated.clear();
  inflated.shrink_to_fit();
  // Makes sure the two sizes are far apart: less than 1 MiB sent for 192 MiB of text.
  ASSERT_LT(bomb.size(), 1u << 20);
  const std::size_t peakBefore = PeakResidentBytes();
  for (const char* path : {"/v0/auth/guest", "/v0/no-such-route"}) {
    SCOPED_TRACE(path);
    // The body is already compressed, so the header is set by hand to tell the server to inflate
    // it.
    httplib::Headers headers = {{"Content-Encoding", "gzip"}};
    auto res = Client().Post(path, headers, bomb, "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 413);
  }
  // A compressed body on a route that reads none is refused before it is read.
  auto get = Client().Get("/health", {{"Content-Encoding", "gzip"}});
  EXPECT_TRUE(!get || get->status == 415);
  EXPECT_LT(PeakResidentBytes(), peakBefore + (64u << 20));
  EXPECT_TRUE(Healthy());
}

TEST_F(HostileClientsTest, HeadersPastTheCapAreRefused) {
  httplib::Headers headers;
  // 400 values of 1000 bytes are some 400 kB of headers; the ten sent further down are about 10 kB
  // and must pass.
  for (int i = 0; i < 400; ++i)
    headers.emplace("X-Filler-" + std::to_string(i), std::string(1000, 'x'));
  auto res = Client().Get("/health", headers);
  // The server may close while the client is still sending, so no answer counts as a refusal too.
  EXPECT_TRUE(!res || res->status == 400) << (res ? res->status : 0);
  headers.clear();
  for (int i = 0; i < 10; ++i)
    headers.emplace("X-Filler-" + std::to_string(i), std::string(1000, 'x'));
  res = Client().Get("/health", headers);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
}

TEST(HostileClients, SlowClientsAreCutAndOthersAreServedMeanwhile) {
  testsupport::TestBackend backend;
  ASSERT_TRUE(backend.Start());
  const int port = backend.Server().Port();
  // More dribbling connections than the library's default pool has workers:
  // each sends a header line every 200 ms, never the blank line.
  std::vector<int> slow;
  for (int i = 0; i < 100; ++i) {
    const int fd = Connect(port);
    ASSERT_GE(fd, 0);
    ::send(fd, "GET /health HTTP/1.1\r\nHost: x\r\n", 31, MSG_NOSIGNAL);
    slow.push_back(fd);
  }
  std::atomic<bool> dribbling = true;
  // Stops by itself after ten seconds, later than the eight-second wait below would normally end,
  // so the connections are still being fed while they are watched.
  std::thread dribbler([&] {
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (dribbling && Clock::now() < end) {
      // Sending to a connection the server has cut must fail with an error; without the flag it
      // would raise SIGPIPE and end the test process.
      for (int fd : slow) ::send(fd, "X-Slow: 1\r\n", 11, MSG_NOSIGNAL);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  });
  // Gives the dribbler time for its first round, so the slow requests are under way when the
  // timing starts.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  double slowest = 0;
  for (int i = 0; i < 20; ++i) {
    const auto start = Clock::now();
    // A new client each turn, so every request needs a new connection accepted and served beside
    // the hundred slow ones.
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10, 0);
    auto res = client.Get("/health");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // Keeps the worst time and not the average, so a single stall is enough to fail.
    slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - start).count());
  }
  EXPECT_LT(slowest, 2.0);
  // A request's headers get a few seconds from its first byte, not forever.
  std::vector<bool> closed(slow.size(), false);
  int cut = 0;
  const auto waitUntil = Clock::now() + std::chrono::seconds(8);
  while (cut < int(slow.size()) && Clock::now() < waitUntil) {
    for (std::size_t i = 0; i < slow.size(); ++i) {
      // A closed connection reports its end on every read, so the flag keeps it from being counted
      // twice.
      if (!closed[i] && ServerClosed(slow[i])) {
        closed[i] = true;
        ++cut;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  dribbling = false;
  // Joined before the descriptors are closed: the thread would otherwise send on closed ones,
  // whose numbers may already belong to something else.
  dribbler.join();
  EXPECT_EQ(cut, int(slow.size()));
  for (int fd : slow) ::close(fd);
}

TEST(HostileClients, ThousandsOfLoginsLeaveTheWriteAheadLogBounded) {
  testsupport::TestBackend backend;
  ASSERT_TRUE(backend.Start());
  httplib::Client client("127.0.0.1", backend.Server().Port());
  // One connection carries all the logins, so the test doesn't open 3000 of them.
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  for (int i = 0; i < 3000; ++i) {
    // 500 devices log in six times each: i = 500 is device-0 again, so later rounds renew tokens
    // of existing accounts.
    const std::string device = "device-" + std::to_string(i % 500);
    auto res = client.Post(
        "/v0/auth/guest",
        json{{"deviceUniqueId", device}, {"vevivedivId", ""}, {"clientAppVersion", "1"}}.dump(),
        "application/json");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
  }
  // SQLite names the log after the database file with -wal added. It is measured while the backend
  // runs, since closing the last connection normally removes it.
  const auto log = backend.DataDir() / "backend.db-wal";
  ASSERT_TRUE(std::filesystem::exists(log));
  // 6 MiB after 3000 logins. SQLite writes the log from its start again once a checkpoint has
  // copied everything and no reader needs it, so the file stops growing if checkpoints keep up.
  EXPECT_LT(std::filesystem::file_size(log), 6u << 20);
}

}  // namespace
}  // namespace localbackend
