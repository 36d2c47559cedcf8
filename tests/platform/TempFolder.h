/*
 * Makes a uniquely named folder when constructed and deletes the whole tree when destroyed, so the
 * object has to outlive each use of its paths.
 */
#pragma once
// A fresh temporary folder per test, removed with everything in it afterwards.

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace platform::testing {

class TempFolder {
 public:
  TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/platform-test-XXXXXX";
    // mkdtemp replaces the X letters inside pattern itself, so afterwards it holds the real name.
    // On failure path_ stays empty and the destructor removes nothing.
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace platform::testing
