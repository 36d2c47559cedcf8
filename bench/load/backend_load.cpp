// Load figures of the local backend, beside a minimal server of the same HTTP
// library on the same machine:
//   - 200 keep-alive clients on the time route: requests a second and p99,
//   - a leaderboard read with 20,000 players: median and p99 of a read,
//   - the analytics hub storing events sent over its hub socket: events a second,
//     and the wait of another socket meanwhile.
// Run from bench/backend-load.sh (the release build). Traffic stays on loopback
// and every loop ends after its count or its time.

#include <httplib.h>
#include <utility>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "platform/crypto/Crypto.h"
#include "tools/backend/src/AnalyticsFeature.h"
#include "tools/backend/src/HubLoopbackClient.h"
#include "tools/backend/src/LocalBackend.h"
#include "tools/backend/src/Standings.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

// A failed request is timed like any other, so the rate and both percentiles include failures and
// only mean much when failures is 0.
struct LoadResult {
  double requestsPerSecond = 0;
  double p50Ms = 0;
  double p99Ms = 0;
  long failures = 0;
};

// Sorts the caller's vector in place, so the order of measurement is lost. The index is p times
// the size, rounded down: 50 values at p 0.5 give index 25, the 26th smallest. The min keeps p = 1
// inside the vector, and an empty vector gives 0.
double Percentile(std::vector<double>& values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

// `clients` keep-alive clients each sending GET `path` for `seconds`.
LoadResult Hammer(int port, const std::string& path, const httplib::Headers& headers, int clients,
                  double seconds) {
  // One vector per client, all created before the first thread starts. Each thread appends only to
  // its own, so the outer vector never moves and no lock is needed.
  std::vector<std::vector<double>> latencies(static_cast<std::size_t>(clients));
  std::atomic<long> failures = 0;
  std::atomic<bool> go = false;
  std::vector<std::thread> threads;
  const auto end = [&] {
    return Clock::now() +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  };
  // A plain variable that the client threads read. This works because it is written before go is
  // set, and no thread reads it until it has seen go as true.
  Clock::time_point stopAt;
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      client.set_read_timeout(10, 0);
      while (!go) std::this_thread::yield();
      while (Clock::now() < stopAt) {
        const auto start = Clock::now();
        auto res = client.Get(path.c_str(), headers);
        if (!res || res->status != 200) ++failures;
        latencies[std::size_t(c)].push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      }
    });
  }
  // Gives the threads time to start and set up their clients, so that thread creation stays out of
  // the measured time.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const auto started = Clock::now();
  stopAt = end();
  go = true;
  for (auto& t : threads) t.join();
  // Measured after the joins, because a request begun just before stopAt still finishes and is
  // counted. Dividing by the nominal seconds would overstate the rate.
  const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
  std::vector<double> all;
  for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  LoadResult result;
  result.requestsPerSecond = double(all.size()) / elapsed;
  result.p50Ms = Percentile(all, 0.50);
  result.p99Ms = Percentile(all, 0.99);
  result.failures = failures;
  return result;
}

void Print(const char* what, const LoadResult& r) {
  std::printf("%-44s %9.0f req/s   p50 %6.2f ms   p99 %7.2f ms   failures %ld\n", what,
              r.requestsPerSecond, r.p50Ms, r.p99Ms, r.failures);
}

// Registers a guest over a short-lived connection and returns its bearer token, or an empty string
// when no response came back.
std::string Login(int port, const std::string& device) {
  httplib::Client client("127.0.0.1", port);
  auto res = client.Post(
      "/v0/auth/guest",
      json{{"deviceUniqueId", device}, {"vevivedivId", ""}, {"clientAppVersion", "1"}}.dump(),
      "application/json");
  return res ? json::parse(res->body)["token"].get<std::string>() : "";
}

// Runs the same load against two servers in turn. The first has been stopped and joined before the
// second starts, so they don't compete for the processor and the difference shows what the backend
// adds.
void TimeRoute(int clients, double seconds) {
  // The minimal server: the library's defaults and one fixed reply.
  httplib::Server minimal;
  minimal.Get("/v0/time", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"succeed":true,"data":{"timestamp":0}})", "application/json");
  });
  // Binding first makes the port known here. Listening blocks, so it gets a thread of its own.
  const int minimalPort = minimal.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { minimal.listen_after_bind(); });
  while (!minimal.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Print("minimal cpp-httplib server, /v0/time",
        Hammer(minimalPort, "/v0/time", {}, clients, seconds));
  // Stopping makes the listen call return, which lets the join finish. The thread holds a
  // reference to minimal and must end before that goes out of scope.
  minimal.stop();
  serving.join();

  // The random suffix gives each run its own folder, which is deleted whole at the end.
  const auto data = std::filesystem::temp_directory_path() /
                    ("backend-load-" + platform::crypto::ToHex(platform::crypto::RandomBytes(4)));
  localbackend::BackendOptions options;
  options.dataDir = data;
  localbackend::LocalBackend backend(options);
  if (!backend.Start()) return;
  const std::string token = Login(backend.Port(), "load-device");
  Print(
      "local backend, /v0/time (bearer checked)",
      Hammer(backend.Port(), "/v0/time", {{"Authorization", "Bearer " + token}}, clients, seconds));
  backend.Stop();
  std::filesystem::remove_all(data);
}

void Leaderboard(int players) {
  localbackend::LocalBackend backend;
  if (!backend.Start()) return;
  const std::string token = Login(backend.Port(), "reader");
  httplib::Client client("127.0.0.1", backend.Port());
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  const httplib::Headers auth = {{"Authorization", "Bearer " + token}};
  // The inserts and the direct ranking below both use this id, so the rows land in the tournament
  // that the server itself reports as the daily one.
  const std::string id =
      json::parse(client.Get("/v0/tournaments/daily", auth)->body)["data"]["tournament"]["_id"];
  backend.Store().With([&](platform::db::Database& db) {
    // A single transaction spans both inserts for every player, 40,000 rows for 20,000 players, so
    // the rows are not committed one by one.
    platform::db::Transaction transaction(db);
    auto score = db.Prepare(
        "INSERT INTO tournament_scores (tournament_id, account_id, token_amount, updated_ms) "
        "VALUES (?1, ?2, ?3, ?4)");
    auto info =
        db.Prepare("INSERT INTO game_data (account_id, info, updated_ms) VALUES (?1, ?2, 0)");
    for (int i = 0; i < players; ++i) {
      const std::string account = "player-" + std::to_string(i);
      score.Reset();
      // 7919 shares no factor with 5000, so the scores come out scattered rather than in insertion
      // order: player 1 gets 2919 and player 2 gets 838. Over 20,000 players each score from 0 to
      // 4999 occurs four times, so the ranking has ties to deal with.
      score.Bind(1, id).Bind(2, account).Bind(3, int64_t((i * 7919) % 5000)).Bind(4, int64_t(i));
      score.Run();
      info.Reset();
      info.Bind(1, account)
          .Bind(2, json{{"Name", "بازیکن " + std::to_string(i)},
                        {"avatarIndex", i % 12},
                        {"netWorth", i * 10},
                        {"pawnIndex", i % 15}}
                       .dump());
      info.Run();
    }
    return transaction.Commit();
  });
  std::vector<double> ms;
  for (int i = 0; i < 200; ++i) {
    const auto start = Clock::now();
    auto res = client.Get("/v0/leaderboards/daily", auth);
    if (!res || res->status != 200) return (void)std::printf("leaderboard read failed\n");
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  const double p50 = Percentile(ms, 0.5);
  const double p99 = Percentile(ms, 0.99);
  std::vector<double> direct;
  const localbackend::standings::ScoreTable table = {"tournament_scores", "tournament_id",
                                                     "token_amount"};
  // Calls the ranking directly on the same rows. Set against the HTTP median, this shows how much
  // of a read is spent outside the ranking.
  for (int i = 0; i < 50; ++i) {
    const auto start = Clock::now();
    const auto body = localbackend::standings::Ranked(backend.Store(), table, id, {}, "player-7");
    direct.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::printf("%-44s median %6.2f ms (the ranking alone, no HTTP)\n", "", Percentile(direct, 0.5));
  std::printf("%-44s median %6.2f ms   p99 %6.2f ms (200 reads over HTTP)\n",
              ("leaderboard read, " + std::to_string(players) + " players").c_str(), p50, p99);
  backend.Stop();
}

// One socket floods the hub with `events` events while another asks for a
// completion every few milliseconds: events stored a second, and how long
// the other socket waits meanwhile.
void HubEvents(int events) {
  using localbackend::HubLoopbackClient;
  const auto data = std::filesystem::temp_directory_path() /
                    ("backend-hub-" + platform::crypto::ToHex(platform::crypto::RandomBytes(4)));
  localbackend::BackendOptions options;
  options.dataDir = data;
  localbackend::LocalBackend backend(options);
  if (!backend.Start()) return;
  auto* analytics = dynamic_cast<localbackend::AnalyticsFeature*>(
      backend.FindFeature(localbackend::AnalyticsFeature::kName));
  const int port = analytics->Hub()->Port();
  HubLoopbackClient flooder(port);
  HubLoopbackClient other(port);
  std::atomic<bool> flooding = true;
  // Only the asking thread touches this until it is joined; the percentiles are read after that.
  std::vector<double> waits;
  std::thread asking([&] {
    for (long long i = 0; flooding; ++i) {
      const auto sent = Clock::now();
      // The flood passes numbers from 0 up and this socket passes -1. The count below takes only
      // event_number >= 0, which keeps these requests out of the stored total.
      other.Write(HubLoopbackClient::EventInvocation(-1, "ask-" + std::to_string(i)));
      // Skips messages of other types until the completion arrives, so one wait covers the full
      // round trip.
      while (json::parse(other.Read(), nullptr, false).value("type", 0) != 3) {
      }
      waits.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  // The clock starts before the first write, so the rate covers sending as well as storing.
  const auto start = Clock::now();
  for (int i = 0; i < events; ++i) flooder.Write(HubLoopbackClient::EventInvocation(i));
  // Stored when the flood's events are all in the table.
  std::size_t stored = 0;
  // Polls the table until the whole flood is there or 120 seconds have passed since the start. On
  // a timeout, stored stays below events, and the printed line shows both numbers.
  while (Clock::now() - start < std::chrono::seconds(120)) {
    stored = backend.Store().With([](platform::db::Database& db) {
      auto count = db.Prepare("SELECT COUNT(*) FROM analytics_events WHERE event_number >= 0");
      return count.Step() ? std::size_t(count.ColumnInt(0)) : std::size_t(0);
    });
    if (stored >= std::size_t(events)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  // Must come before the join, since the asking thread loops until it sees this flag cleared.
  flooding = false;
  asking.join();
  std::printf("%-44s %9.0f events/s (%zu of %d stored in %.2f s)\n", "analytics hub, one socket",
              double(stored) / elapsed, stored, events, elapsed);
  // The two Percentile calls may run in either order; sorting an already sorted vector changes
  // nothing, so the figures are the same.
  std::printf("%-44s median %6.2f ms   p99 %6.2f ms (%zu completions)\n",
              "another socket meanwhile", Percentile(waits, 0.5), Percentile(waits, 0.99),
              waits.size());
  backend.Stop();
  std::filesystem::remove_all(data);
}

}  // namespace

// The first argument is the seconds per server for the time route only, and the second picks one
// measurement by name. The other two end by count or by their own time limit. A name that matches
// none runs nothing.
int main(int argc, char** argv) {
  engine::Log::SetMinLevel(engine::LogLevel::Warning);
  const double seconds = argc > 1 ? std::atof(argv[1]) : 5;
  const std::string only = argc > 2 ? argv[2] : "";
  if (only.empty() || only == "time") TimeRoute(200, seconds);
  if (only.empty() || only == "leaderboard") Leaderboard(20000);
  if (only.empty() || only == "hub") HubEvents(20000);
  return 0;
}
