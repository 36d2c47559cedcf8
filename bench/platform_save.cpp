// The work a save costs the main thread, and the durable write behind it:
// a preferences save of 500 changed keys, and an encrypted 64 KB document.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/crypto/Crypto.h"
#include "platform/fs/AtomicFile.h"
#include "platform/fs/BackgroundWriter.h"
#include "platform/json/Json.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = "/tmp/platform-bench-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void ChangeKeys(platform::PlayerPrefs& prefs, int round) {
  for (int i = 0; i < 500; ++i) {
    const std::string key = "Key" + std::to_string(i);
    switch (i % 3) {
      case 0:
        prefs.SetInt(key, round * 1000 + i);
        break;
      case 1:
        prefs.SetFloat(key, static_cast<float>(round) + i * 0.5f);
        break;
      default:
        prefs.SetString(key, "value " + std::to_string(round) + " " + std::to_string(i));
    }
  }
}

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Save() commits on the calling thread: the whole durable transaction.
void BM_PrefsSave500Keys_Durable(benchmark::State& state) {
  BenchFolder dir;
  platform::PlayerPrefs prefs(dir.path() / "prefs.db");
  int round = 0;
  for (auto _ : state) {
    ChangeKeys(prefs, ++round);
    const auto start = Clock::now();
    benchmark::DoNotOptimize(prefs.Save());
    state.SetIterationTime(Seconds(Clock::now() - start));
  }
}
BENCHMARK(BM_PrefsSave500Keys_Durable)->UseManualTime()->Unit(benchmark::kMillisecond);

// SaveAsync() with a background writer: what the frame pays is the hand-over.
void BM_PrefsSave500Keys_MainThread(benchmark::State& state) {
  BenchFolder dir;
  auto writer = std::make_shared<platform::BackgroundWriter>();
  platform::PlayerPrefs prefs(dir.path() / "prefs.db");
  prefs.SetBackgroundWriter(writer);
  int round = 0;
  for (auto _ : state) {
    ChangeKeys(prefs, ++round);
    const auto start = Clock::now();
    prefs.SaveAsync();
    state.SetIterationTime(Seconds(Clock::now() - start));
    prefs.Flush();  // the commit itself, off the clock
  }
}
// Each round also waits for its commit off the clock, so the round count is
// fixed: timing only the hand-over would run rounds until it summed 0.5 s.
BENCHMARK(BM_PrefsSave500Keys_MainThread)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);

// A document of about 64 KB of JSON, like the larger saved documents.
platform::json::OrderedJson MakeDocument() {
  platform::json::OrderedJson doc = platform::json::OrderedJson::object();
  auto& items = doc["Items"] = platform::json::OrderedJson::array();
  for (int i = 0; items.dump(2).size() < 64 * 1024; ++i)
    items.push_back({{"Index", i},
                     {"Name", "item " + std::to_string(i)},
                     {"Date", "2025-05-04T12:00:00.0000000+03:30"},
                     {"Claimed", i % 2 == 0},
                     {"Amount", i * 1000}});
  return doc;
}

const std::string kKey(32, 'k');
const std::string kIv(16, 'i');

// Serialise, encrypt and hand the bytes to the background writer.
void BM_EncryptedDocument64KB_MainThread(benchmark::State& state) {
  BenchFolder dir;
  platform::BackgroundWriter writer;
  const auto doc = MakeDocument();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    auto cipher = platform::crypto::Aes256CbcEncrypt(kKey, kIv, doc.dump(2));
    bytes = cipher->size();
    writer.WriteFileAtomic(dir.path() / "AlbumInfo.json", std::move(*cipher));
    state.SetIterationTime(Seconds(Clock::now() - start));
    writer.Flush();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
// A fixed round count, as above: the durable write of each round is off the clock.
BENCHMARK(BM_EncryptedDocument64KB_MainThread)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);

// The same with the durable write (temporary file, fsync, rename, folder fsync) inline.
void BM_EncryptedDocument64KB_Durable(benchmark::State& state) {
  BenchFolder dir;
  const auto doc = MakeDocument();
  for (auto _ : state) {
    auto cipher = platform::crypto::Aes256CbcEncrypt(kKey, kIv, doc.dump(2));
    benchmark::DoNotOptimize(platform::WriteFileAtomic(dir.path() / "AlbumInfo.json", *cipher));
  }
}
BENCHMARK(BM_EncryptedDocument64KB_Durable)->Unit(benchmark::kMillisecond);

}  // namespace
