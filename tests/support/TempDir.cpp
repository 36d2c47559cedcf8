/*
 * Makes and removes uniquely named temporary folders, and finds the assets, where GAME_ASSET_DIR
 * takes precedence over the source tree.
 */
#include "tests/support/TempDir.h"

#include <stdlib.h>

#include <system_error>

namespace testsupport {

TempDir::TempDir(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp replaces the X's in place, so it needs a writable buffer; on failure path_ stays
  // empty.
  if (char* made = mkdtemp(pattern.data())) path_ = made;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error code keeps a failed removal from throwing out of the destructor.
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::filesystem::path AssetDir() {
  if (const char* env = std::getenv("GAME_ASSET_DIR")) return env;
  return std::filesystem::path(GAME_SOURCE_DIR) / "assets";
}

}  // namespace testsupport
