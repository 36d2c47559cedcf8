#pragma once
// The local backend's own data: one SQLite file in its data folder (in memory
// when no folder is given). Request handlers run on several threads, so every
// use goes through With(), one at a time.

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/db/Sqlite.h"

namespace localbackend {

class BackendStore {
 public:
  // Opens dataDir/backend.db (creating the folder); in memory for an empty path.
  bool Open(const std::filesystem::path& dataDir, std::string* error = nullptr);
  void Close();
  // Runs a feature's schema statements (CREATE TABLE IF NOT EXISTS ...).
  bool Apply(const std::vector<std::string>& statements, std::string* error = nullptr);

  template <typename F>
  auto With(F&& use) {
    std::lock_guard lock(mutex_);
    return use(db_);
  }

 private:
  std::mutex mutex_;
  platform::db::Database db_;
};

}  // namespace localbackend
