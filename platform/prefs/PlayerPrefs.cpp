#include "platform/prefs/PlayerPrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <variant>

#include "engine/core/Log.h"
#include "platform/db/Sqlite.h"
#include "platform/fs/AtomicFile.h"
#include "platform/fs/BackgroundWriter.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<int, float, std::string>;

constexpr const char* kKindInt = "int";
constexpr const char* kKindFloat = "float";
constexpr const char* kKindString = "string";

// A set of changes to commit together. A key mapped to nothing is deleted.
struct Batch {
  bool deleteAll = false;
  std::map<std::string, std::optional<Value>> changes;

  bool Empty() const { return !deleteAll && changes.empty(); }
  std::size_t Count() const { return changes.size() + (deleteAll ? 1 : 0); }
};

// The changes of `older` followed by those of `newer`, as one batch.
Batch Merge(Batch older, Batch newer) {
  if (newer.deleteAll || older.Empty()) return newer;
  for (auto& [key, value] : newer.changes) older.changes[key] = std::move(value);
  return older;
}

Batch Take(Batch& batch) {
  Batch taken = std::move(batch);
  batch = Batch{};
  return taken;
}

// Non-finite floats are kept as text: SQLite would store a NaN as NULL.
std::optional<float> NonFiniteFromText(const std::string& text) {
  if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
  if (text == "Infinity") return std::numeric_limits<float>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
  return std::nullopt;
}

std::string NonFiniteText(float value) {
  if (std::isnan(value)) return "NaN";
  return value > 0 ? "Infinity" : "-Infinity";
}

}  // namespace

// Why a store could not be opened: its content is broken (it may be set
// aside), or something around it failed (a full disk, no free file handles, a
// read-only folder, another process holding it), which says nothing about
// the file, so it is left as it is.
enum class OpenFailure { Broken, Unavailable };

using Rows = std::unordered_map<std::string, Value>;

struct PlayerPrefs::Impl {
  fs::path file;
  std::unordered_map<std::string, Value> values;  // the live state (main thread)

  mutable std::mutex mutex;  // guards the batches below
  Batch pending;             // changed since the last hand-over
  Batch queued;              // handed to the background writer, not yet taken
  std::size_t inFlight = 0;  // changes being committed right now
  bool commitScheduled = false;
  // The commit task that takes `queued`: an earlier one superseded by a later
  // post does nothing, so queued changes are only ever delayed, never reordered.
  unsigned long long commitTicket = 0;
  int backgroundFailures = 0;

  std::mutex dbMutex;  // one commit at a time
  db::Database db;
  db::Statement upsert;
  db::Statement remove;
  db::Statement removeAll;
  std::shared_ptr<BackgroundWriter> writer;

  // The file could not be opened and was left alone: nothing is saved (the
  // player was told once) until a later save finds it can open the store
  // without writing over anything saved.
  bool unavailable = false;

  void Record(const std::string& key, std::optional<Value> value) {
    std::lock_guard lock(mutex);
    pending.changes[key] = std::move(value);
  }

  bool OpenStore();
  // Nothing on success, with the stored rows read into `rows`. `logSkipped`
  // logs each row whose value cannot be read.
  std::optional<OpenFailure> TryOpen(std::string& reason, Rows& rows, bool logSkipped = true);
  void CloseStore();
  void MarkUnavailable(const std::string& reason);
  bool RetryOpen();
  bool Commit(const Batch& batch, std::string& error);
  void CommitQueued(unsigned long long ticket);
  // Posts the commit task that takes `queued` (the caller holds `mutex`).
  void PostCommit();
};

namespace {

// What a failed SQLite call says about the file.
OpenFailure Classify(int code) {
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? OpenFailure::Broken
                                                         : OpenFailure::Unavailable;
}

// The store's table, found as SQLite finds names: without regard to ASCII case.
constexpr const char* kFindTable =
    "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs' COLLATE NOCASE";

}  // namespace

std::optional<OpenFailure> PlayerPrefs::Impl::TryOpen(std::string& reason, Rows& rows,
                                                      bool logSkipped) {
  rows.clear();
  auto failed = [&]() -> std::optional<OpenFailure> {
    reason = db.LastError();
    return Classify(db.LastErrorCode());
  };
  if (!db.Open(file)) return failed();
  // Only an outside tool can hold the file locked; do not stall a frame long for it.
  if (!db.Exec("PRAGMA busy_timeout=200;")) return failed();
  // Check and read before writing anything, so a file that is not ours is set
  // aside exactly as it was found.
  {
    db::Statement check = db.Prepare("PRAGMA integrity_check");
    if (!check.Valid() || !check.Step()) return failed();
    if (const std::string verdict = check.ColumnText(0); verdict != "ok") {
      reason = "integrity check failed: " + verdict;
      return OpenFailure::Broken;
    }
  }
  bool hasTable = false;
  {
    db::Statement table = db.Prepare(kFindTable);
    hasTable = table.Valid() && table.Step();
    if (!table.Valid() || table.Failed()) return failed();
  }
  if (hasTable) {
    db::Statement select = db.Prepare("SELECT key, kind, value FROM prefs");
    if (!select.Valid()) {
      // A sound database whose table is not the store's: it will never read
      // as one, so it counts as broken.
      reason = db.LastError();
      return db.LastErrorCode() == SQLITE_ERROR ? OpenFailure::Broken
                                                : Classify(db.LastErrorCode());
    }
    while (select.Step()) {
      std::string key = select.ColumnText(0);
      const std::string kind = select.ColumnText(1);
      const int type = select.ColumnType(2);
      if (kind == kKindInt && type == SQLITE_INTEGER) {
        const int64_t v = select.ColumnInt(2);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
          rows[key] = static_cast<int>(v);
          continue;
        }
      } else if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        const double v = select.ColumnDouble(2);
        // A double beyond a float's range would not convert.
        if (std::fabs(v) <= double(std::numeric_limits<float>::max())) {
          rows[key] = static_cast<float>(v);
          continue;
        }
      } else if (kind == kKindFloat && type == SQLITE_TEXT) {
        if (auto v = NonFiniteFromText(select.ColumnText(2))) {
          rows[key] = *v;
          continue;
        }
      } else if (kind == kKindString && type == SQLITE_TEXT) {
        rows[key] = select.ColumnText(2);
        continue;
      }
      if (logSkipped)
        engine::Log::Warning("Preferences: skipping key \"", key,
                             "\" with an unreadable value (kind \"", kind, "\")");
    }
    if (select.Failed()) return failed();
  }
  // Full durability: a committed save survives a crash or power loss. The
  // write-ahead log makes a commit one flush of the log.
  if (!db.Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
               "CREATE TABLE IF NOT EXISTS prefs ("
               "key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)"))
    return failed();
  upsert = db.Prepare(
      "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  remove = db.Prepare("DELETE FROM prefs WHERE key = ?1");
  removeAll = db.Prepare("DELETE FROM prefs");
  if (!upsert.Valid() || !remove.Valid() || !removeAll.Valid()) return failed();
  return std::nullopt;
}

void PlayerPrefs::Impl::CloseStore() {
  upsert = {};
  remove = {};
  removeAll = {};
  db.Close();
}

void PlayerPrefs::Impl::MarkUnavailable(const std::string& reason) {
  unavailable = true;
  engine::Log::Error("Progress cannot be saved: the preferences store ", file.string(),
                     " cannot be opened (", reason,
                     "). The saved data is left as it is; the game tries again later");
}

bool PlayerPrefs::Impl::OpenStore() {
  std::error_code ec;
  if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), ec);
  std::string reason;
  Rows rows;
  auto failure = TryOpen(reason, rows);
  if (!failure) {
    values = std::move(rows);
    return true;
  }
  CloseStore();
  if (*failure == OpenFailure::Unavailable) {
    MarkUnavailable(reason);
    return false;
  }
  engine::Log::Error("Preferences store ", file.string(), " cannot be used (", reason,
                     "); moving it aside and starting empty");
  if (auto aside = MoveAside(file, ".corrupt")) {
    engine::Log::Warning("Preferences store kept as ", aside->string());
    // A journal belongs to the file it was written for; keep them together.
    for (const char* tail : {"-journal", "-wal", "-shm"}) {
      fs::path extra = file;
      extra += tail;
      if (fs::exists(extra, ec)) {
        fs::path extraAside = *aside;
        extraAside += tail;
        fs::rename(extra, extraAside, ec);
      }
    }
  }
  failure = TryOpen(reason, rows);
  if (!failure) {
    values = std::move(rows);
    return true;
  }
  CloseStore();
  MarkUnavailable(reason);
  return false;
}

bool PlayerPrefs::Impl::RetryOpen() {
  std::lock_guard lock(dbMutex);
  std::string reason;
  Rows rows;
  if (!TryOpen(reason, rows, false) && rows.empty()) {
    unavailable = false;
    engine::Log::Info("Preferences store ", file.string(), " opened; progress is saved again");
    return true;
  }
  // Still failing, or it holds a saved game this session never read: that is
  // left for the next start to load, never written over.
  CloseStore();
  return false;
}

bool PlayerPrefs::Impl::Commit(const Batch& batch, std::string& error) {
  std::lock_guard lock(dbMutex);
  if (!db.IsOpen()) {
    error = "the store is not open";
    return false;
  }
  db::Transaction tx(db);
  if (!tx.Began()) {
    error = db.LastError();
    return false;
  }
  if (batch.deleteAll) {
    removeAll.Reset();
    if (!removeAll.Run()) {
      error = db.LastError();
      return false;
    }
  }
  for (const auto& [key, value] : batch.changes) {
    db::Statement& stmt = value ? upsert : remove;
    stmt.Reset();
    stmt.Bind(1, key);
    if (value) {
      if (const int* i = std::get_if<int>(&*value)) {
        stmt.Bind(2, kKindInt).Bind(3, static_cast<int64_t>(*i));
      } else if (const float* f = std::get_if<float>(&*value)) {
        stmt.Bind(2, kKindFloat);
        if (std::isfinite(*f)) {
          stmt.Bind(3, static_cast<double>(*f));
        } else {
          stmt.Bind(3, NonFiniteText(*f));
        }
      } else {
        stmt.Bind(2, kKindString).Bind(3, std::get<std::string>(*value));
      }
    }
    if (!stmt.Run()) {
      error = db.LastError();
      return false;
    }
  }
  if (!tx.Commit()) {
    error = db.LastError();
    return false;
  }
  return true;
}

void PlayerPrefs::Impl::PostCommit() {
  commitScheduled = true;
  writer->Post([this, ticket = ++commitTicket] { CommitQueued(ticket); });
}

void PlayerPrefs::Impl::CommitQueued(unsigned long long ticket) {
  Batch batch;
  {
    std::lock_guard lock(mutex);
    if (ticket != commitTicket) return;  // a later task commits what is queued
    batch = Take(queued);
    commitScheduled = false;
    inFlight = batch.Count();
  }
  if (batch.Empty()) {
    std::lock_guard lock(mutex);
    inFlight = 0;
    return;
  }
  std::string error;
  const bool ok = Commit(batch, error);
  std::lock_guard lock(mutex);
  inFlight = 0;
  if (!ok) {
    engine::Log::Error("Preferences: background save failed: ", error);
    // Keep the changes for the next save, behind anything changed since.
    pending = Merge(Merge(std::move(batch), Take(queued)), Take(pending));
    ++backgroundFailures;
  }
}

PlayerPrefs::PlayerPrefs() : impl_(std::make_unique<Impl>()) {}

PlayerPrefs::PlayerPrefs(const fs::path& file) : impl_(std::make_unique<Impl>()) {
  impl_->file = file;
  impl_->OpenStore();
}

PlayerPrefs::~PlayerPrefs() {
  // Background commits still reference this store.
  if (impl_->writer) impl_->writer->WaitIdle();
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) const {
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v != nullptr ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) const {
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v != nullptr ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return defaultValue;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v != nullptr ? *v : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  impl_->values[key] = value;
  impl_->Record(key, Value(value));
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  impl_->values[key] = value;
  impl_->Record(key, Value(value));
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  impl_->values[key] = value;
  impl_->Record(key, Value(value));
}

bool PlayerPrefs::HasKey(const std::string& key) const {
  return impl_->values.count(key) != 0;
}

std::vector<std::string> PlayerPrefs::KeysWithPrefix(const std::string& prefix) const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : impl_->values)
    if (key.starts_with(prefix)) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  impl_->values.erase(key);
  impl_->Record(key, std::nullopt);
}

void PlayerPrefs::DeleteAll() {
  impl_->values.clear();
  std::lock_guard lock(impl_->mutex);
  impl_->pending = Batch{};
  impl_->pending.deleteAll = true;
}

bool PlayerPrefs::Save() {
  Impl& s = *impl_;
  if (s.file.empty()) {  // in-memory store
    std::lock_guard lock(s.mutex);
    s.pending = Batch{};
    return true;
  }
  // The player was told once; the changes wait for a store that opens.
  if (s.unavailable && !s.RetryOpen()) return false;
  // Earlier background commits go first, so this one lands on top of them.
  if (s.writer) s.writer->WaitIdle();
  Batch batch;
  {
    std::lock_guard lock(s.mutex);
    batch = Merge(Take(s.queued), Take(s.pending));
  }
  if (batch.Empty()) return s.db.IsOpen();
  std::string error;
  if (s.Commit(batch, error)) return true;
  engine::Log::Error("Preferences: save failed: ", error);
  std::lock_guard lock(s.mutex);
  s.pending = Merge(std::move(batch), Take(s.pending));
  return false;
}

void PlayerPrefs::SaveAsync() {
  Impl& s = *impl_;
  if (!s.writer || s.file.empty() || s.unavailable) {
    Save();
    return;
  }
  std::lock_guard lock(s.mutex);
  if (s.pending.Empty()) return;
  s.queued = Merge(Take(s.queued), Take(s.pending));
  if (!s.commitScheduled) s.PostCommit();
}

void PlayerPrefs::SaveBehindWrites() {
  Impl& s = *impl_;
  if (!s.writer || s.file.empty() || s.unavailable) {
    Save();
    return;
  }
  std::lock_guard lock(s.mutex);
  if (s.pending.Empty() && s.queued.Empty()) return;
  s.queued = Merge(Take(s.queued), Take(s.pending));
  s.PostCommit();
}

bool PlayerPrefs::Flush() {
  if (impl_->writer) impl_->writer->WaitIdle();
  std::lock_guard lock(impl_->mutex);
  const bool ok = impl_->backgroundFailures == 0;
  impl_->backgroundFailures = 0;
  return ok;
}

std::size_t PlayerPrefs::PendingCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->pending.Count() + impl_->queued.Count() + impl_->inFlight;
}

void PlayerPrefs::SetBackgroundWriter(std::shared_ptr<BackgroundWriter> writer) {
  if (impl_->writer) impl_->writer->WaitIdle();
  impl_->writer = std::move(writer);
}

bool PlayerPrefs::CommitsOn(const BackgroundWriter* writer) const {
  return impl_->writer != nullptr && impl_->writer.get() == writer;
}

bool PlayerPrefs::IsPersistent() const {
  return impl_->db.IsOpen();
}

bool PlayerPrefs::CanSave() const {
  return !impl_->unavailable;
}

}  // namespace platform
