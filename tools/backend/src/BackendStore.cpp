#include "tools/backend/src/BackendStore.h"

#include <string>
#include <system_error>

namespace localbackend {
namespace {

constexpr std::size_t kMaxLogBytes = 4u << 20;

}  // namespace

bool BackendStore::Open(const std::filesystem::path& dataDir, std::string* error) {
  std::lock_guard lock(mutex_);
  bool ok;
  if (dataDir.empty()) {
    ok = db_.OpenInMemory();
  } else {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // The log starts over at each checkpoint (statements are finished before
    // commits) and is cut back to kMaxLogBytes; NORMAL still survives a
    // killed process in WAL mode.
    ok = db_.Open(dataDir / "backend.db") &&
         db_.Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=" +
                  std::to_string(kMaxLogBytes) + ";");
  }
  ok = ok && db_.Exec("CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT)");
  if (!ok && error != nullptr) *error = db_.LastError();
  return ok;
}

void BackendStore::Close() {
  std::lock_guard lock(mutex_);
  db_.Close();
}

bool BackendStore::Apply(const std::vector<std::string>& statements, std::string* error) {
  std::lock_guard lock(mutex_);
  for (const auto& sql : statements) {
    if (!db_.Exec(sql)) {
      if (error != nullptr) *error = db_.LastError();
      return false;
    }
  }
  return true;
}

}  // namespace localbackend
