/*
 * Drives a content system through shipped, downloaded, damaged and unreachable bundles and checks
 * what its handles report. BundleFolder writes the shipped files and their catalog to disk, while
 * ContentServer offers a second catalog over HTTP and counts the requests for each file. The
 * fixture gives the folder, the server address and one cache folder to each system it makes, so a
 * second system in the same test finds what the first one stored. A load returns an unfinished
 * handle at once; RunUntilDone then pumps the HTTP client and the system until the handle is done.
 */
#include "platform/content/ContentSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/crypto/Crypto.h"
#include "platform/fs/AtomicFile.h"
#include "tests/support/BackendFixture.h"
#include "tests/support/TempDir.h"

namespace platform::content {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Size and hash are computed from the given bytes, so an entry is honest by construction. Tests
// get a mismatch by changing the stored or served bytes afterwards.
BundleEntry EntryFor(const std::string& key, const std::string& file, const std::string& bytes,
                     std::vector<std::string> deps = {}) {
  return {key, file, bytes.size(), crypto::ToHex(crypto::Sha256(bytes)), std::move(deps)};
}

std::string PngBytes(int side) {
  return *engine::EncodePng(engine::RgbaImage(side, side, {128, 128, 128, 128}));
}

// A picture of noise: it does not compress, so its file is several pieces long.
std::string NoisyPngBytes(int side) {
  // Four bytes per pixel: a side of 256 gives 262144 bytes, as much as four of the 64 KiB pieces
  // the test server sends.
  std::vector<uint8_t> pixels(static_cast<size_t>(side) * side * 4);
  // The fixed seed gives the same picture, and so the same hash and cache name, in every run.
  uint32_t state = 12345;
  for (auto& p : pixels) {
    state = state * 1664525u + 1013904223u;
    // Takes the top eight bits, because the low bits of such a generator repeat after short
    // periods and would compress.
    p = static_cast<uint8_t>(state >> 24);
  }
  return *engine::EncodePng(engine::RgbaImage::FromPixels(side, side, std::move(pixels)));
}

// A folder of bundles with its catalog.json.
struct BundleFolder {
  fs::path root;
  ContentCatalog catalog;

  // Needs root to be set first. The catalog is written again after each bundle, so the folder on
  // disk is complete after every call.
  void Put(const std::string& key, const std::string& file, const std::string& bytes,
           std::vector<std::string> deps = {}) {
    fs::create_directories((root / file).parent_path());
    // The unnamed stream closes at the end of the statement, so the bytes are on disk before
    // anything reads them.
    std::ofstream(root / file, std::ios::binary) << bytes;
    catalog.Add(EntryFor(key, file, bytes, std::move(deps)));
    std::ofstream(root / "catalog.json") << catalog.ToJson();
  }
};

// Serves bundles and a catalog from memory under /content, counting requests.
class ContentServer {
 public:
  ContentServer() {
    backend_.AddRoutes("content", [this](localbackend::RouteTable& routes) {
      // The group captures all that follows /content/, slashes included, so the names match the
      // "file" paths of the catalog, such as cities/city1.png.
      routes.Get(R"(/content/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        std::string name = req.matches[1];
        // Handlers run on the server's threads while the test changes files and reads counts, so
        // both sides take this lock.
        std::lock_guard lock(mutex_);
        // Counted before the lookup, so a request that ends in 404 counts too.
        ++requests_[name];
        auto it = files_.find(name);
        if (it == files_.end()) {
          res.status = 404;
          return;
        }
        // The provider below runs after this handler has returned and dropped the lock, so it gets
        // its own copies of the body and the flag.
        const std::string body = it->second;
        const bool slow = slow_;
        // Sent in pieces with pauses, so a download is seen in progress.
        res.set_content_provider(body.size(), "application/octet-stream",
                                 [body, slow](size_t offset, size_t, httplib::DataSink& sink) {
                                   // The last piece is whatever remains: a body of 150000 bytes
                                   // goes out as 65536, 65536 and 18928.
                                   const size_t n =
                                       std::min<size_t>(64 * 1024, body.size() - offset);
                                   if (slow) std::this_thread::sleep_for(15ms);
                                   sink.write(body.data() + offset, n);
                                   return true;
                                 });
      });
    });
    EXPECT_TRUE(backend_.Start());
  }

  // The catalog always describes bytes; served, when given, is what the server sends instead,
  // which makes a download that fails its checksum.
  void Put(const std::string& key, const std::string& file, const std::string& bytes,
           std::vector<std::string> deps = {}, const std::string* served = nullptr) {
    // Outside the lock because handlers never touch catalog_; they see only the text stored in
    // files_ below.
    catalog_.Add(EntryFor(key, file, bytes, std::move(deps)));
    std::lock_guard lock(mutex_);
    files_[file] = served != nullptr ? *served : bytes;
    files_["catalog.json"] = catalog_.ToJson();
  }
  // Replaces the text only, leaving catalog_ as it is, so a later Put would overwrite it.
  void SetCatalogText(const std::string& text) {
    std::lock_guard lock(mutex_);
    files_["catalog.json"] = text;
  }
  void SetSlow(bool slow) {
    std::lock_guard lock(mutex_);
    slow_ = slow;
  }
  int Requests(const std::string& file) {
    std::lock_guard lock(mutex_);
    // Indexing creates a missing entry with 0, so a file that was never requested reports 0.
    return requests_[file];
  }
  std::string Url() const { return backend_.Url("/content"); }

 private:
  testsupport::TestBackend backend_;
  ContentCatalog catalog_;
  std::mutex mutex_;
  std::map<std::string, std::string> files_;
  std::map<std::string, int> requests_;
  bool slow_ = false;
};

class ContentSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shipped_.root = dir_ / "shipped";
    fs::create_directories(shipped_.root);
    shipped_.Put("Common", "common/palette.json", R"({"colors":["#fff"]})");
    shipped_.Put("Board_City0", "boards/city0.json", R"({"tiles":40})", {"Common"});
    shipped_.Put("Tournament_Premium_Icon", "icons/premium.png", PngBytes(8));
  }

  // Every call uses the same cache folder. A second system made in one test therefore acts as a
  // restart of the game with its earlier downloads still there.
  std::unique_ptr<ContentSystem> MakeSystem(const std::string& server = "") {
    ContentSystem::Options options;
    options.shippedFolder = shipped_.root;
    options.cacheFolder = dir_ / "cache";
    options.contentServerUrl = server;
    options.timeoutSeconds = 5;
    auto system = std::make_unique<ContentSystem>(options, http_);
    system->Start();
    return system;
  }

  // Frames until the handle is done.
  bool RunUntilDone(ContentSystem& system, const ContentHandle& handle,
                    std::vector<float>* progress = nullptr) {
    // Gives up after ten seconds and returns false, so a handle that never finishes fails the test
    // instead of hanging it. The five second request timeout fits inside this limit.
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!handle.IsDone()) {
      if (std::chrono::steady_clock::now() > end) return false;
      http_.Pump(2);
      system.Pump();
      // One sample per frame, taken after both pumps, so the list shows progress in the order a
      // caller would see it.
      if (progress) progress->push_back(handle.PercentComplete());
    }
    // When the handle was done on entry the loop never runs, and this is the only Pump.
    system.Pump();
    return true;
  }

  testsupport::TempDir dir_;
  BundleFolder shipped_;
  net::HttpClient http_;
};

TEST_F(ContentSystemTest, LoadsShippedBundlesByKey) {
  auto system = MakeSystem();
  ASSERT_TRUE(system->CatalogReady());
  auto board = system->Load("Board_City0");
  auto icon = system->LoadImage("Tournament_Premium_Icon");
  auto deps = system->DownloadDependencies(std::vector<std::string>{"Board_City0", "Common"});
  // Nothing has been pumped since Load, so the handle has no outcome yet.
  EXPECT_EQ(board.Status(), OperationStatus::None);
  ASSERT_TRUE(RunUntilDone(*system, board));
  ASSERT_TRUE(RunUntilDone(*system, icon));
  ASSERT_TRUE(RunUntilDone(*system, deps));
  ASSERT_EQ(board.Status(), OperationStatus::Succeeded) << board.Error();
  EXPECT_EQ(board.Result()->kind, AssetKind::Json);
  EXPECT_EQ(board.Result()->json["tiles"], 40);
  EXPECT_EQ(board.DebugName(), "Load(Board_City0)");
  ASSERT_EQ(icon.Status(), OperationStatus::Succeeded) << icon.Error();
  EXPECT_EQ(icon.Result()->image.width, 8);
  EXPECT_EQ(deps.Status(), OperationStatus::Succeeded);
  EXPECT_EQ(deps.PercentComplete(), 1.0f);
  EXPECT_EQ(deps.TotalBytes(), 0u) << "nothing shipped needs downloading";
}

TEST_F(ContentSystemTest, FailuresAreReportedWithTheirReason) {
  // A bundle that needs itself is the shortest possible cycle.
  shipped_.Put("Loop", "loop.json", "{}", {"Loop"});
  shipped_.Put("Gone", "gone.json", "{}");
  // Removed after Put wrote the catalog, so the entry is still listed while its file is gone.
  fs::remove(shipped_.root / "gone.json");
  shipped_.Put("Tampered", "tampered.json", R"({"a":1})");
  // The same length as the listed bytes, so a size check alone would let it pass and only the hash
  // tells them apart.
  std::ofstream(shipped_.root / "tampered.json") << R"({"a":2})";
  // The hash matches these bytes, so the load gets past the checksum and fails at the JSON parser.
  shipped_.Put("NotJson", "broken.json", "{oops");
  auto system = MakeSystem();
  const std::pair<ContentHandle, std::string> cases[] = {
      {system->Load("Unknown"), "unknown content key Unknown"},
      {system->Load("Loop"), "cycle"},
      {system->Load("Gone"), "missing"},
      {system->Load("Tampered"), "checksum mismatch"},
      {system->Load("NotJson"), "not valid JSON"},
      {system->LoadImage("Board_City0"), "not a picture"},
      {system->DownloadDependencies(std::vector<std::string>{}), "no content key"},
  };
  for (const auto& [handle, reason] : cases) {
    SCOPED_TRACE(handle.DebugName());
    ASSERT_TRUE(RunUntilDone(*system, handle));
    EXPECT_EQ(handle.Status(), OperationStatus::Failed);
    EXPECT_NE(handle.Error().find(reason), std::string::npos) << handle.Error();
    EXPECT_EQ(handle.Result(), nullptr);
  }
  // A shipped file is never deleted, even when it fails its check.
  EXPECT_TRUE(fs::exists(shipped_.root / "tampered.json"));
}

TEST_F(ContentSystemTest, CallbacksRunOnceFromPumpAndCanBeRemoved) {
  auto system = MakeSystem();
  auto handle = system->Load("Common");
  std::vector<std::string> calls;
  handle.OnCompleted([&](const ContentHandle& h) { calls.push_back("a:" + h.DebugName()); });
  // The returned number identifies this one callback for RemoveCompleted; the other callback on
  // the same handle has to stay.
  const int removed = handle.OnCompleted([&](const ContentHandle&) { calls.push_back("b"); });
  handle.RemoveCompleted(removed);
  EXPECT_TRUE(calls.empty());
  ASSERT_TRUE(RunUntilDone(*system, handle));
  EXPECT_EQ(calls, std::vector<std::string>{"a:Load(Common)"});
  // Added after completion: runs at the next Pump, and only that one runs.
  handle.OnCompleted([&](const ContentHandle&) { calls.push_back("late"); });
  EXPECT_EQ(calls.size(), 1u);
  // The first Pump runs the late callback and the second shows that it is not run again.
  system->Pump();
  system->Pump();
  EXPECT_EQ(calls, (std::vector<std::string>{"a:Load(Common)", "late"}));
}

TEST_F(ContentSystemTest, LoadedAssetsAreSharedUntilTheLastRelease) {
  auto system = MakeSystem();
  // Two loads of one key give two handles with a hold each on a single asset, so LoadedCount is 1
  // until both are released.
  auto first = system->Load("Board_City0");
  auto second = system->Load("Board_City0");
  ASSERT_TRUE(RunUntilDone(*system, first));
  ASSERT_TRUE(RunUntilDone(*system, second));
  EXPECT_EQ(first.Result(), second.Result());
  EXPECT_EQ(system->LoadedCount(), 1u);
  // Keeps the result itself, not a handle, so it does not count as a hold and must survive the
  // last release.
  auto kept = first.Result();
  first.Release();
  EXPECT_FALSE(first.IsValid());
  EXPECT_TRUE(second.IsValid());
  EXPECT_EQ(system->LoadedCount(), 1u);
  system->Release(second);
  EXPECT_EQ(system->LoadedCount(), 0u);
  EXPECT_EQ(kept->json["tiles"], 40) << "a result taken stays usable";

  // Released before completion: no callback, nothing held.
  auto abandoned = system->Load("Common");
  bool called = false;
  abandoned.OnCompleted([&](const ContentHandle&) { called = true; });
  // Copying a handle adds no hold: the copy stands for the same load and becomes invalid when the
  // original is released. A second Load, as above, gets a hold of its own.
  auto copy = abandoned;
  abandoned.Release();
  for (int i = 0; i < 5; ++i) system->Pump();
  EXPECT_FALSE(called);
  EXPECT_FALSE(copy.IsValid());
  EXPECT_EQ(system->LoadedCount(), 0u);
  system.reset();
  // second was released earlier; asking it must still work, and answer false, once the system
  // itself is gone.
  EXPECT_FALSE(second.IsValid());
}

TEST_F(ContentSystemTest, DownloadsServerBundlesWithProgressIntoTheCache) {
  ContentServer server;
  const std::string texture = NoisyPngBytes(256);  // arrives in pieces
  const std::string city = R"({"name":"City1"})";
  server.Put("City1_Texture", "cities/city1.png", texture);
  server.Put("City1", "cities/city1.json", city, {"Common", "City1_Texture"});
  // The server also lists the shipped palette unchanged: read from the install.
  server.Put("Common", "common/palette.json", R"({"colors":["#fff"]})");
  // Pauses 15 ms before each piece, so that the frames have time to see values between 0 and 1.
  server.SetSlow(true);
  auto system = MakeSystem(server.Url());
  auto download = system->DownloadDependencies("City1");
  EXPECT_EQ(download.PercentComplete(), 0.0f);
  std::vector<float> progress;
  ASSERT_TRUE(RunUntilDone(*system, download, &progress));
  ASSERT_EQ(download.Status(), OperationStatus::Succeeded) << download.Error();
  // Only the two files missing on the device count. Common is a dependency too, but its shipped
  // copy matches the server's entry.
  EXPECT_EQ(download.TotalBytes(), texture.size() + city.size());
  EXPECT_EQ(download.DownloadedBytes(), download.TotalBytes());
  // Progress may stand still between frames but must never go back.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](float p) { return p > 0 && p < 1; }))
      << "byte progress was never seen between 0 and 1";
  EXPECT_EQ(server.Requests("common/palette.json"), 0);
  // Cached files are named by the hash of their content plus the original extension, not by key or
  // path.
  EXPECT_TRUE(fs::exists(dir_ / "cache" / (crypto::ToHex(crypto::Sha256(texture)) + ".png")));

  // Cached now: loading downloads nothing more.
  server.SetSlow(false);
  auto load = system->Load("City1");
  ASSERT_TRUE(RunUntilDone(*system, load));
  ASSERT_EQ(load.Status(), OperationStatus::Succeeded) << load.Error();
  EXPECT_EQ(load.Result()->json["name"], "City1");
  EXPECT_EQ(server.Requests("cities/city1.png"), 1);
  EXPECT_EQ(server.Requests("cities/city1.json"), 1);

  // A fresh start (same cache) needs no download either.
  auto restarted = MakeSystem(server.Url());
  auto again = restarted->LoadImage("City1_Texture");
  ASSERT_TRUE(RunUntilDone(*restarted, again));
  EXPECT_EQ(again.Status(), OperationStatus::Succeeded) << again.Error();
  EXPECT_EQ(server.Requests("cities/city1.png"), 1);
}

TEST_F(ContentSystemTest, ServerEntriesReplaceShippedOnes) {
  ContentServer server;
  // The server lists only this bundle, while its dependency Common is known from the shipped
  // catalog. The load therefore works only if server entries are laid over the shipped ones, not
  // put in place of the whole list.
  server.Put("Board_City0", "boards/city0_v2.json", R"({"tiles":41})", {"Common"});
  auto system = MakeSystem(server.Url());
  auto load = system->Load("Board_City0");
  ASSERT_TRUE(RunUntilDone(*system, load));
  ASSERT_EQ(load.Status(), OperationStatus::Succeeded) << load.Error();
  EXPECT_EQ(load.Result()->json["tiles"], 41);
}

TEST_F(ContentSystemTest, BadBytesAreRefusedAndDiscarded) {
  ContentServer server;
  const std::string honest = R"({"level":3})";
  const std::string forged = R"({"level":9})";
  // The catalog carries the hash of the honest text while the server sends the forged one. Both
  // are 11 bytes long, so the size gives nothing away.
  server.Put("Forged", "forged.json", honest, {}, &forged);
  server.Put("City2", "city2.json", R"({"name":"City2"})");
  auto system = MakeSystem(server.Url());
  auto forgedLoad = system->Load("Forged");
  ASSERT_TRUE(RunUntilDone(*system, forgedLoad));
  EXPECT_EQ(forgedLoad.Status(), OperationStatus::Failed);
  EXPECT_NE(forgedLoad.Error().find("checksum mismatch"), std::string::npos) << forgedLoad.Error();
  EXPECT_FALSE(fs::exists(dir_ / "cache" / (crypto::ToHex(crypto::Sha256(honest)) + ".json")));

  // A cached file damaged on disk is deleted at load and fetched again by that load.
  auto first = system->Load("City2");
  ASSERT_TRUE(RunUntilDone(*system, first));
  ASSERT_EQ(first.Status(), OperationStatus::Succeeded);
  // Without this release the next Load would share the asset already in memory and never look at
  // the damaged file.
  first.Release();
  const fs::path cached =
      dir_ / "cache" / (crypto::ToHex(crypto::Sha256(R"({"name":"City2"})")) + ".json");
  ASSERT_TRUE(fs::exists(cached));
  // As long as the real text, so again only the hash can show the damage.
  std::ofstream(cached) << R"({"name":"Evil!"})";
  auto damaged = system->Load("City2");
  ASSERT_TRUE(RunUntilDone(*system, damaged));
  EXPECT_EQ(damaged.Status(), OperationStatus::Succeeded) << damaged.Error();
  EXPECT_EQ(damaged.Result()->json["name"], "City2") << "the honest bytes, not the damaged ones";
  // One request from the first load and one from the repair.
  EXPECT_EQ(server.Requests("city2.json"), 2);
  EXPECT_EQ(*platform::ReadFileBytes(cached), R"({"name":"City2"})");
}

TEST_F(ContentSystemTest, WhatWasDownloadedStaysUsableWhenTheServerIsGone) {
  std::string url;
  {
    // The inner block ends the system first and then the server, since locals are destroyed in
    // reverse order. Only the address and the cache folder live on.
    ContentServer server;
    server.Put("City2", "cities/city2.json", R"({"name":"City2"})");
    server.Put("City3", "cities/city3.json", R"({"name":"City3"})");
    auto system = MakeSystem(server.Url());
    auto load = system->Load("City2");
    ASSERT_TRUE(RunUntilDone(*system, load));
    ASSERT_EQ(load.Status(), OperationStatus::Succeeded) << load.Error();
    url = server.Url();
  }
  // The next start finds no server: the kept catalog serves the cached bundle.
  auto system = MakeSystem(url);
  auto cached = system->Load("City2");
  ASSERT_TRUE(RunUntilDone(*system, cached));
  EXPECT_EQ(cached.Status(), OperationStatus::Succeeded) << cached.Error();
  EXPECT_TRUE(system->IsOnDevice("City2"));
  EXPECT_FALSE(system->IsOnDevice("City3")) << "listed, never downloaded";
  auto missing = system->Load("City3");
  ASSERT_TRUE(RunUntilDone(*system, missing));
  EXPECT_EQ(missing.Status(), OperationStatus::Failed);
}

TEST_F(ContentSystemTest, WithoutAUsableServerCatalogTheShippedOneServes) {
  testsupport::SilentServer silent;
  ContentServer hostile;
  // The path climbs out of the content folder, so the catalog is refused as a whole and the
  // shipped Board_City0 stays in force.
  hostile.SetCatalogText(R"({"bundles":[{"key":"Board_City0","file":"../../etc/passwd",)"
                         R"("size":1,"sha256":")" +
                         std::string(64, '0') + R"("}]})");
  // Three ways to get no catalog: a server that is silent, one whose catalog breaks the rules, and
  // a port taken from FreeLoopbackPort with no server started on it.
  for (const std::string& url :
       {silent.Url("/content"), hostile.Url(),
        std::string("http://127.0.0.1:") + std::to_string(testsupport::FreeLoopbackPort())}) {
    SCOPED_TRACE(url);
    ContentSystem::Options options;
    options.shippedFolder = shipped_.root;
    options.cacheFolder = dir_ / "cache";
    options.contentServerUrl = url;
    // MakeSystem would wait five seconds for the silent server; this keeps the wait short.
    options.timeoutSeconds = 0.3;
    ContentSystem system(options, http_);
    system.Start();
    auto load = system.Load("Board_City0");  // waits for the catalog answer
    // http_ is left alone here, so the load has to be still waiting for the catalog.
    system.Pump();
    EXPECT_FALSE(load.IsDone());
    ASSERT_TRUE(RunUntilDone(system, load));
    EXPECT_TRUE(system.CatalogReady());
    ASSERT_EQ(load.Status(), OperationStatus::Succeeded) << load.Error();
    EXPECT_EQ(load.Result()->json["tiles"], 40);
  }
}

TEST(ContentSample, TheSampleBundlesLoad) {
  net::HttpClient http;
  testsupport::TempDir cache;
  ContentSystem system(
      {fs::path(GAME_SOURCE_DIR) / "tests/platform/data/content", cache.path(), "", 5}, http);
  system.Start();
  auto board = system.Load("Sample_Board");
  auto icon = system.LoadImage("Sample_Icon");
  // Shipped bundles need no HTTP, so the client is never pumped and a handful of frames must be
  // enough.
  for (int i = 0; i < 5 && !(board.IsDone() && icon.IsDone()); ++i) system.Pump();
  ASSERT_EQ(board.Status(), OperationStatus::Succeeded) << board.Error();
  ASSERT_EQ(icon.Status(), OperationStatus::Succeeded) << icon.Error();
  EXPECT_EQ(board.Result()->json["icon"], "Sample_Icon");
  EXPECT_EQ(icon.Result()->image.width, 4);

  // The first folder receives the download cache and the second holds the shipped content, so a
  // swap of the two would show up below.
  const auto defaults = ContentSystem::DefaultOptions({"/data", "/assets"}, "https://cdn.test");
  EXPECT_EQ(defaults.shippedFolder, fs::path("/assets/content"));
  EXPECT_EQ(defaults.cacheFolder, fs::path("/data/ContentCache"));
  EXPECT_EQ(defaults.contentServerUrl, "https://cdn.test");
}

}  // namespace
}  // namespace platform::content
