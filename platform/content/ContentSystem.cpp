/*
 * Delivers content bundles by key from the install folder, the cache or the content server. Start
 * settles one merged catalog, and Begin queues an operation that Pump then moves forward: Resolve
 * works out the dependencies and starts shared downloads, and LoadAsset checks and decodes the
 * file. Finished operations wait in toNotify until Pump runs their callbacks. Handles share the
 * operation but refer to the core weakly, so they may outlive the system. The state has no locks,
 * so all calls, the HTTP callbacks included, must come on one thread.
 */
#include "platform/content/ContentSystem.h"

#include <map>
#include <system_error>

#include "engine/core/Log.h"
#include "platform/crypto/Crypto.h"
#include "platform/fs/AtomicFile.h"

namespace platform::content {

namespace fs = std::filesystem;

namespace {

// An operation goes through these in order, except that a load which finds a damaged cached file
// returns to WaitingCatalog to be resolved again.
enum class Stage { WaitingCatalog, Downloading, Finished };

// Gives the extension with its dot in lower case, so "a.PNG" gives ".png"; it names cache files
// and selects the decoder.
std::string Extension(const std::string& file) {
  std::string ext = fs::path(file).extension().string();
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

// The bytes are the ones the catalog lists: the same size and SHA-256.
bool Matches(const BundleEntry& entry, std::string_view bytes) {
  // The size is compared first, so bytes of the wrong length are not hashed. The hashes are
  // compared as text, which relies on the catalog holding lower-case digits.
  return bytes.size() == entry.size && crypto::ToHex(crypto::Sha256(bytes)) == entry.sha256;
}

std::string JoinKeys(const std::vector<std::string>& keys) {
  std::string out;
  for (const auto& k : keys) out += (out.empty() ? "" : ",") + k;
  return out;
}

}  // namespace

// One bundle being fetched from the content server, shared by the operations
// that need it.
struct Job {
  // A copy, so the job does not depend on the catalog's own entry.
  BundleEntry entry;
  net::RequestHandle request;
  // Done with an empty error means that the bundle was checked and written to the cache.
  bool done = false;
  std::string error;
};

// The state of one request, shared by its handles and the core's lists. The weak link to the core
// avoids an ownership cycle and lets a handle notice that the system is gone.
struct Operation {
  std::weak_ptr<SystemCore> core;
  bool isLoad = false;
  bool imageOnly = false;
  std::vector<std::string> keys;
  std::string debugName;
  Stage stage = Stage::WaitingCatalog;
  OperationStatus status = OperationStatus::None;
  std::string error;
  std::shared_ptr<const ContentAsset> result;
  std::vector<std::shared_ptr<Job>> jobs;
  // Counts only the bundles that had to be fetched, so it stays 0 when everything is already on
  // disk.
  std::uint64_t totalBytes = 0;
  bool released = false;
  // Set while this operation counts among the asset's holders, so that Release gives the hold back
  // only once.
  bool holdsAsset = false;
  bool refetched = false;  // a cached bundle failed its check and was fetched again
  struct Callback {
    int id;
    std::function<void(const ContentHandle&)> run;
    bool ran = false;
  };
  std::vector<Callback> callbacks;
  int nextCallbackId = 1;
  // True while the operation waits in toNotify; it prevents a second entry there and keeps Pump
  // from dropping the operation before its callbacks ran.
  bool notifyQueued = false;

  std::uint64_t Downloaded() const {
    std::uint64_t sum = 0;
    for (const auto& job : jobs) {
      if (job->done) {
        sum += job->entry.size;
      } else if (job->request.BytesExpected() > 0) {
        // Progress is scaled to the size in the catalog, as the server may announce another
        // length: for an entry of 1000 bytes, 250 received of 500 expected counts as 500. The
        // minimum keeps one job from exceeding its share.
        sum += std::min<std::uint64_t>(
            job->entry.size,
            job->entry.size * job->request.BytesReceived() / job->request.BytesExpected());
      }
    }
    return sum;
  }
};

// The state behind ContentSystem. It is held by shared_ptr so that request callbacks can refer to
// it weakly and Pump can keep it alive while a callback destroys the system.
struct SystemCore : std::enable_shared_from_this<SystemCore> {
  ContentSystem::Options options;
  net::HttpClient& http;
  ContentCatalog shipped;
  ContentCatalog merged;
  std::map<std::string, bool, std::less<>> fromServer;  // key -> entry came from the server
  bool catalogReady = false;
  net::RequestHandle catalogRequest;
  // Downloads in progress by key. A job leaves the map when it ends, so a later operation can try
  // again, while the operations waiting for it keep their own reference.
  std::map<std::string, std::shared_ptr<Job>, std::less<>> jobs;
  std::vector<std::shared_ptr<Operation>> running;
  std::vector<std::shared_ptr<Operation>> toNotify;
  struct Loaded {
    std::shared_ptr<const ContentAsset> asset;
    // The number of operations holding the asset; at zero Release drops the entry.
    int holders = 0;
  };
  std::map<std::string, Loaded, std::less<>> loaded;

  SystemCore(ContentSystem::Options o, net::HttpClient& h) : options(std::move(o)), http(h) {
    // Request addresses are built by adding "/" and a file name, so trailing slashes are removed
    // first.
    while (!options.contentServerUrl.empty() && options.contentServerUrl.back() == '/')
      options.contentServerUrl.pop_back();
  }

  // Where a key's bundle is (or will be) on disk.
  fs::path LocalPath(const BundleEntry& entry) const {
    auto server = fromServer.find(entry.key);
    if (server == fromServer.end() || !server->second) return options.shippedFolder / entry.file;
    // A server bundle identical to a shipped one is read from the install.
    for (const auto& [key, shippedEntry] : shipped.Entries()) {
      // The match is by hash, not by key, so a bundle that the server lists under another key or
      // file name needs no download.
      if (shippedEntry.sha256 == entry.sha256) {
        std::error_code ec;
        fs::path path = options.shippedFolder / shippedEntry.file;
        if (fs::is_regular_file(path, ec)) return path;
      }
    }
    return CachePath(entry);
  }
  fs::path CachePath(const BundleEntry& entry) const {
    // Named by content: a changed bundle gets a new file instead of overwriting the old one.
    return options.cacheFolder / (entry.sha256 + Extension(entry.file));
  }
  bool Available(const BundleEntry& entry) const {
    std::error_code ec;
    const fs::path path = LocalPath(entry);
    // Only presence and size are compared here, as this runs for each needed bundle; LoadAsset
    // checks the hash when it reads a file.
    return fs::is_regular_file(path, ec) && fs::file_size(path, ec) == entry.size;
  }

  void MergeCatalog(const ContentCatalog* remote) {
    // Shipped entries go in first so that a server entry with the same key replaces them, in the
    // catalog as well as in fromServer. A null `remote` leaves the shipped ones alone.
    merged = shipped;
    fromServer.clear();
    for (const auto& [key, entry] : shipped.Entries()) fromServer[key] = false;
    if (remote != nullptr) {
      for (const auto& [key, entry] : remote->Entries()) {
        merged.Add(entry);
        fromServer[key] = true;
      }
    }
    // Set last: it lets Advance resolve the operations that were queued earlier.
    catalogReady = true;
  }

  void Start() {
    std::string error;
    const fs::path catalogFile = options.shippedFolder / "catalog.json";
    std::error_code ec;
    // A missing or unusable shipped catalog is not fatal; the merge then starts from an empty one.
    if (!fs::exists(catalogFile, ec)) {
      engine::Log::Warning("Content: no shipped catalog at ", catalogFile.string());
    } else if (auto catalog = ContentCatalog::Load(catalogFile, &error)) {
      shipped = std::move(*catalog);
    } else {
      engine::Log::Error("Content: the shipped catalog is unusable: ", error);
    }
    if (options.contentServerUrl.empty()) {
      // No server: what an earlier start downloaded still serves.
      if (fs::exists(KeptCatalogPath(), ec)) {
        if (auto kept = ContentCatalog::Load(KeptCatalogPath(), &error))
          return MergeCatalog(&*kept);
        engine::Log::Warning("Content: the kept server catalog is unusable: ", error);
      }
      return MergeCatalog(nullptr);
    }
    // The callback holds the core weakly, so a pending request does not keep a destroyed system
    // alive.
    std::weak_ptr<SystemCore> weak = shared_from_this();
    catalogRequest = http.Get(options.contentServerUrl + "/catalog.json", {},
                              options.timeoutSeconds, [weak](const net::HttpResponse& response) {
                                if (auto self = weak.lock()) self->OnRemoteCatalog(response);
                              });
  }

  fs::path KeptCatalogPath() const { return options.cacheFolder / "catalog.json"; }

  // Falls back in steps: the server's catalog, then the one kept from an earlier start, then the
  // shipped one alone. Each path ends in MergeCatalog, so waiting operations are let go even when
  // the request fails.
  void OnRemoteCatalog(const net::HttpResponse& response) {
    std::string error;
    if (!response.Success()) {
      error = response.FailureText();
    } else if (auto remote = ContentCatalog::Parse(response.body, &error)) {
      engine::Log::Info("Content: server catalog with ", remote->Size(), " bundles");
      // Kept, so that what was downloaded stays usable on an offline start.
      std::error_code ec;
      fs::create_directories(options.cacheFolder, ec);
      std::string why;
      // Failing to keep the catalog is only logged; this run uses the received one anyway.
      if (!WriteFileAtomic(KeptCatalogPath(), remote->ToJson(), &why))
        engine::Log::Warning("Content: the server catalog is not kept: ", why);
      return MergeCatalog(&*remote);
    }
    std::error_code ec;
    if (fs::exists(KeptCatalogPath(), ec)) {
      std::string why;
      if (auto kept = ContentCatalog::Load(KeptCatalogPath(), &why)) {
        engine::Log::Warning("Content: server catalog unavailable (", error,
                             "); using the one kept from an earlier start");
        return MergeCatalog(&*kept);
      }
      engine::Log::Warning("Content: the kept server catalog is unusable: ", why);
    }
    engine::Log::Warning("Content: server catalog unavailable (", error,
                         "); using the shipped content only");
    MergeCatalog(nullptr);
  }

  std::shared_ptr<Job> StartJob(const BundleEntry& entry) {
    // A second operation that needs the same key joins the download already in progress.
    if (auto it = jobs.find(entry.key); it != jobs.end()) return it->second;
    auto job = std::make_shared<Job>();
    job->entry = entry;
    jobs[entry.key] = job;
    std::weak_ptr<SystemCore> weak = shared_from_this();
    // The job owns its request, so a strong reference in the callback could form a cycle.
    std::weak_ptr<Job> weakJob = job;
    job->request = http.Get(options.contentServerUrl + "/" + entry.file, {}, options.timeoutSeconds,
                            [weak, weakJob](const net::HttpResponse& response) {
                              auto self = weak.lock();
                              auto j = weakJob.lock();
                              if (self && j) self->OnDownloaded(*j, response);
                            });
    return job;
  }

  void OnDownloaded(Job& job, const net::HttpResponse& response) {
    const BundleEntry& e = job.entry;
    job.done = true;
    // This drops the map's reference; the callback's own one keeps the job, and `e` with it, alive
    // to the end.
    jobs.erase(e.key);
    if (!response.Success()) {
      job.error = "download of " + e.key + " failed: " + response.FailureText();
    } else if (!Matches(e, response.body)) {
      // The bytes are not what the catalog promised: discard them.
      job.error = "checksum mismatch for " + e.key + "; the download was discarded";
    } else {
      std::error_code ec;
      fs::create_directories(options.cacheFolder, ec);
      std::string why;
      if (!WriteFileAtomic(CachePath(e), response.body, &why))
        job.error = "cannot keep " + e.key + " in the cache: " + why;
    }
    if (!job.error.empty()) engine::Log::Error("Content: ", job.error);
  }

  void Finish(Operation& op, OperationStatus status, std::string error = {}) {
    op.stage = Stage::Finished;
    op.status = status;
    op.error = std::move(error);
    // The operation lets go of its jobs, so Downloaded() gives 0 from here on.
    op.jobs.clear();
    if (status == OperationStatus::Failed)
      engine::Log::Error("Content: ", op.debugName, " failed: ", op.error);
    QueueNotify(op);
  }

  void QueueNotify(Operation& op) {
    if (op.notifyQueued || op.released) return;
    op.notifyQueued = true;
    // toNotify needs the shared pointer and only a reference is at hand, so it is looked up in
    // `running`; the operation must be listed there before Finish is called.
    for (const auto& candidate : running)
      if (candidate.get() == &op) return toNotify.push_back(candidate);
  }

  void Resolve(Operation& op) {
    std::string error;
    auto needed = merged.Closure(op.keys, &error);
    if (!needed) return Finish(op, OperationStatus::Failed, error);
    for (const auto& key : *needed) {
      // Closure succeeded, so every key in its result is in the catalog and Find cannot give null.
      const BundleEntry& entry = *merged.Find(key);
      if (Available(entry)) continue;
      // A shipped bundle has no download source, so its absence ends the operation. Jobs started
      // earlier in this loop go on, as the `jobs` map still holds them.
      if (!fromServer[key]) {
        return Finish(op, OperationStatus::Failed,
                      "the shipped bundle " + entry.file + " of " + key + " is missing");
      }
      op.jobs.push_back(StartJob(entry));
      op.totalBytes += entry.size;
    }
    op.stage = Stage::Downloading;
  }

  void LoadAsset(Operation& op) {
    const std::string& key = op.keys.front();
    // An asset already in memory is shared without reading the disk again; the operation just
    // becomes one more holder.
    if (auto it = loaded.find(key); it != loaded.end()) {
      if (op.imageOnly && it->second.asset->kind != AssetKind::Image)
        return Finish(op, OperationStatus::Failed, key + " is not a picture");
      ++it->second.holders;
      op.holdsAsset = true;
      op.result = it->second.asset;
      return Finish(op, OperationStatus::Succeeded);
    }
    const BundleEntry& entry = *merged.Find(key);
    const fs::path path = LocalPath(entry);
    auto bytes = ReadFileBytes(path);
    if (!bytes) return Finish(op, OperationStatus::Failed, "cannot read " + path.string());
    if (!Matches(entry, *bytes)) {
      std::error_code ec;
      // Cache files lie directly in the cache folder under their hash, so comparing the parent
      // folder is enough to tell them from installed ones.
      const bool cached = path.parent_path() == options.cacheFolder;
      if (cached) fs::remove(path, ec);  // never the install
      if (cached && !op.refetched) {
        // A damaged download is fetched again, once.
        engine::Log::Error("Content: checksum mismatch for ", key, " (", path.filename().string(),
                           "); the file was deleted and is fetched again");
        // With the file gone, Resolve no longer finds the bundle on disk and starts a new job. The
        // flag limits this to one repeat; a second mismatch fails the load.
        op.refetched = true;
        op.jobs.clear();
        op.totalBytes = 0;
        op.stage = Stage::WaitingCatalog;
        return;
      }
      return Finish(op, OperationStatus::Failed,
                    "checksum mismatch for " + key + " (" + path.filename().string() +
                        "); the file " + (cached ? "was discarded" : "is not used"));
    }
    auto asset = std::make_shared<ContentAsset>();
    asset->key = key;
    asset->file = entry.file;
    const std::string ext = Extension(entry.file);
    // The file's extension selects the decoder. Other extensions are not decoded and are delivered
    // as raw bytes.
    if (ext == ".json") {
      asset->kind = AssetKind::Json;
      asset->json = nlohmann::json::parse(*bytes, nullptr, false);
      if (asset->json.is_discarded())
        return Finish(op, OperationStatus::Failed, key + " is not valid JSON");
    } else if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") {
      asset->kind = AssetKind::Image;
      std::string why;
      auto image = engine::DecodeImage(*bytes, &why);
      if (!image) return Finish(op, OperationStatus::Failed, key + ": " + why);
      asset->image = std::move(*image);
    }
    if (op.imageOnly && asset->kind != AssetKind::Image)
      return Finish(op, OperationStatus::Failed, key + " is not a picture");
    // Moved only after decoding, which reads the same buffer.
    asset->bytes = std::move(*bytes);
    loaded[key] = Loaded{asset, 1};
    op.holdsAsset = true;
    op.result = std::move(asset);
    Finish(op, OperationStatus::Succeeded);
  }

  void Advance(Operation& op) {
    // Resolve may find everything on disk; the job list is then empty and the operation can finish
    // within the same call.
    if (op.stage == Stage::WaitingCatalog && catalogReady) Resolve(op);
    if (op.stage != Stage::Downloading) return;
    for (const auto& job : op.jobs) {
      if (!job->done && job->request.BytesReceived() > job->entry.size) {
        // More bytes than the catalog lists: not the bundle it promised.
        job->request.Cancel();
        job->done = true;
        job->error = "download of " + job->entry.key + " is larger than its catalog lists (" +
                     std::to_string(job->entry.size) + " bytes); it was stopped";
        jobs.erase(job->entry.key);
        engine::Log::Error("Content: ", job->error);
      }
      if (job->done && !job->error.empty()) return Finish(op, OperationStatus::Failed, job->error);
      // Jobs are examined in list order and the first unfinished one ends the check, so a failure
      // of the second job is reported only after the first has ended.
      if (!job->done) return;
    }
    if (op.isLoad) {
      LoadAsset(op);
      // A damaged cached bundle sends the load back to fetch it again.
      if (op.stage == Stage::WaitingCatalog) Resolve(op);
      return;
    }
    Finish(op, OperationStatus::Succeeded);
  }

  void Pump() {
    auto self = shared_from_this();  // a callback may destroy the system
    for (std::size_t i = 0; i < running.size(); ++i) {
      auto op = running[i];
      if (op->stage != Stage::Finished) Advance(*op);
    }
    // The list is taken out before any callback runs, so operations that callbacks queue wait for
    // the next Pump.
    std::vector<std::shared_ptr<Operation>> notify = std::move(toNotify);
    toNotify.clear();
    std::erase_if(running, [&](const std::shared_ptr<Operation>& op) {
      return op->stage == Stage::Finished && !op->notifyQueued;
    });
    for (auto& op : notify) {
      op->notifyQueued = false;
      // The size is read anew each time, so a callback added by a running one is reached in this
      // loop too. OnCompleted has queued the operation again by then, and `ran` prevents a second
      // call.
      for (std::size_t i = 0; i < op->callbacks.size(); ++i) {
        // Checked before each callback, as the previous one may have released the operation or
        // destroyed the system.
        if (op->released || self->closed) break;
        if (op->callbacks[i].ran) continue;
        op->callbacks[i].ran = true;
        auto run = op->callbacks[i].run;  // the callback may add or remove callbacks
        run(ContentHandle(op));
      }
    }
    // Removes operations whose callbacks have just run, except those queued again meanwhile.
    std::erase_if(running, [](const std::shared_ptr<Operation>& op) {
      return op->stage == Stage::Finished && !op->notifyQueued;
    });
  }

  // Repeated calls do nothing. The caller must hold its own reference, since the erasures below
  // may drop the others. Downloads already started go on, and an asset that leaves `loaded` lives
  // as long as someone keeps its pointer.
  void Release(Operation& op) {
    if (op.released) return;
    op.released = true;
    op.callbacks.clear();
    if (op.holdsAsset) {
      op.holdsAsset = false;
      if (auto it = loaded.find(op.keys.front()); it != loaded.end() && --it->second.holders <= 0)
        loaded.erase(it);
    }
    std::erase_if(running, [&](const std::shared_ptr<Operation>& o) { return o.get() == &op; });
    std::erase_if(toNotify, [&](const std::shared_ptr<Operation>& o) { return o.get() == &op; });
  }

  ContentHandle Begin(bool isLoad, bool imageOnly, std::vector<std::string> keys) {
    auto op = std::make_shared<Operation>();
    op->core = shared_from_this();
    op->isLoad = isLoad;
    op->imageOnly = imageOnly;
    op->debugName = std::string(isLoad ? (imageOnly ? "LoadImage(" : "Load(") : "Download(") +
                    JoinKeys(keys) + ")";
    op->keys = std::move(keys);
    // Listed before the check for empty keys, because Finish looks the operation up in `running`.
    // Even that failure reaches callbacks through Pump, not during this call.
    running.push_back(op);
    if (op->keys.empty()) Finish(*op, OperationStatus::Failed, "no content key given");
    return ContentHandle(op);
  }

  // Set when ContentSystem is destroyed; a Pump still on the stack then runs no further callbacks.
  bool closed = false;
};

// --- ContentHandle ----------------------------------------------------------

bool ContentHandle::IsValid() const {
  return op_ && !op_->released && !op_->core.expired();
}
bool ContentHandle::IsDone() const {
  return op_ && op_->stage == Stage::Finished;
}
OperationStatus ContentHandle::Status() const {
  return op_ ? op_->status : OperationStatus::None;
}

float ContentHandle::PercentComplete() const {
  if (!op_) return 0;
  // Finished gives 1 for a failure too, so Status has to be read to tell the two apart.
  if (op_->stage == Stage::Finished) return 1;
  if (op_->stage == Stage::WaitingCatalog) return 0;
  // Nothing to fetch counts as complete and avoids dividing by zero.
  if (op_->totalBytes == 0) return 1;
  return static_cast<float>(double(op_->Downloaded()) / double(op_->totalBytes));
}

std::uint64_t ContentHandle::DownloadedBytes() const {
  if (!op_) return 0;
  // Finish has dropped the jobs, so a success reports the total instead, while a failed operation
  // gives 0.
  return op_->stage == Stage::Finished && op_->status == OperationStatus::Succeeded
             ? op_->totalBytes
             : op_->Downloaded();
}
std::uint64_t ContentHandle::TotalBytes() const {
  return op_ ? op_->totalBytes : 0;
}
std::shared_ptr<const ContentAsset> ContentHandle::Result() const {
  return op_ ? op_->result : nullptr;
}
std::string ContentHandle::Error() const {
  return op_ ? op_->error : std::string();
}
std::string ContentHandle::DebugName() const {
  return op_ ? op_->debugName : std::string();
}

int ContentHandle::OnCompleted(std::function<void(const ContentHandle&)> callback) {
  // 0 means that nothing was registered; real ids start at 1.
  if (!IsValid() || !callback) return 0;
  const int id = op_->nextCallbackId++;
  op_->callbacks.push_back({id, std::move(callback)});
  // A callback added after the end is not run here but by the next Pump. The operation returns to
  // `running` if it was dropped, since the destructor clears callbacks through that list.
  if (op_->stage == Stage::Finished) {
    if (auto core = op_->core.lock()) {
      if (!op_->notifyQueued) {
        op_->notifyQueued = true;
        core->toNotify.push_back(op_);
        if (std::find(core->running.begin(), core->running.end(), op_) == core->running.end())
          core->running.push_back(op_);
      }
    }
  }
  return id;
}

void ContentHandle::RemoveCompleted(int id) {
  if (!op_) return;
  std::erase_if(op_->callbacks, [id](const Operation::Callback& c) { return c.id == id; });
}

// Releases the operation for all copies of this handle: the others keep their pointer, but IsValid
// turns false for them.
void ContentHandle::Release() {
  if (!op_) return;
  if (auto core = op_->core.lock()) {
    core->Release(*op_);
  } else {
    op_->released = true;
  }
  op_.reset();
}

// --- ContentSystem ------------------------------------------------------------

ContentSystem::ContentSystem(Options options, net::HttpClient& http)
    : core_(std::make_shared<SystemCore>(std::move(options), http)) {}

ContentSystem::~ContentSystem() {
  // The core may survive this destructor when it runs inside a callback of Pump, so closing and
  // clearing are explicit.
  core_->closed = true;
  for (auto& op : core_->running) op->callbacks.clear();
}

ContentSystem::Options ContentSystem::DefaultOptions(const AppPaths& paths,
                                                     std::string contentServerUrl) {
  Options options;
  options.shippedFolder = paths.assetDir / "content";
  options.cacheFolder = paths.dataDir / "ContentCache";
  options.contentServerUrl = std::move(contentServerUrl);
  return options;
}

void ContentSystem::Start() {
  core_->Start();
}
bool ContentSystem::CatalogReady() const {
  return core_->catalogReady;
}
const ContentCatalog& ContentSystem::Catalog() const {
  return core_->merged;
}

bool ContentSystem::IsOnDevice(const std::string& key) const {
  // Before the catalog is settled the answer is false even for shipped content.
  if (!core_->catalogReady) return false;
  auto needed = core_->merged.Closure({key});
  if (!needed) return false;
  for (const auto& k : *needed)
    if (!core_->Available(*core_->merged.Find(k))) return false;
  return true;
}

ContentHandle ContentSystem::DownloadDependencies(const std::string& key) {
  // The closure contains the key itself, so its own bundle is fetched along with its dependencies.
  return core_->Begin(false, false, {key});
}
ContentHandle ContentSystem::DownloadDependencies(const std::vector<std::string>& keys) {
  return core_->Begin(false, false, keys);
}
ContentHandle ContentSystem::Load(const std::string& key) {
  // The dependencies are fetched as well, but only the bundle of `key` is read and decoded.
  return core_->Begin(true, false, {key});
}
ContentHandle ContentSystem::LoadImage(const std::string& key) {
  return core_->Begin(true, true, {key});
}

void ContentSystem::Pump() {
  core_->Pump();
}
std::size_t ContentSystem::LoadedCount() const {
  // Counts distinct keys in memory, however many operations hold each of them.
  return core_->loaded.size();
}

}  // namespace platform::content
