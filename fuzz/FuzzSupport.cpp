/*
 * Gives the fuzz targets a scratch folder plus helpers for logging, assets and input. ScratchDir
 * makes the folder on first use and registers its removal at exit; ClearScratch empties it but
 * keeps the folder.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace fuzzsupport {

namespace fs = std::filesystem;

void Quiet() {
  engine::Log::SetEnabled(false);
}

namespace {
// Plain storage, so the clean-up at exit outlives every static object.
char scratchPath[4096];

void RemoveScratch() {
  std::error_code ec;
  fs::remove_all(scratchPath, ec);
}
}  // namespace

const fs::path& ScratchDir() {
  static const fs::path dir = [] {
    // Memory-backed when there is such a folder: the store flushes every commit.
    std::error_code ec;
    const fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    const std::string pattern = (base / "game-fuzz-XXXXXX").string();
    if (pattern.size() >= sizeof scratchPath) std::abort();
    // copy adds no terminator; the static buffer starts zeroed and the size check leaves at least
    // one zero byte.
    pattern.copy(scratchPath, pattern.size());
    // mkdtemp replaces the X's in place, so scratchPath then holds the real name that
    // RemoveScratch uses.
    if (::mkdtemp(scratchPath) == nullptr) std::abort();
    std::atexit(RemoveScratch);
    return fs::path(scratchPath);
  }();
  return dir;
}

void ClearScratch() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(ScratchDir(), ec)) fs::remove_all(entry, ec);
}

fs::path AssetDir() {
  if (const char* dir = std::getenv("GAME_ASSET_DIR"); dir != nullptr && *dir != '\0') return dir;
  return GAME_ASSET_DIR_DEFAULT;
}

std::pair<std::string_view, std::string_view> SplitFirstLine(std::string_view input) {
  const auto end = input.find('\n');
  // Without a newline the whole input is the first line. Both views point into the caller's
  // buffer.
  if (end == std::string_view::npos) return {input, {}};
  return {input.substr(0, end), input.substr(end + 1)};
}

}  // namespace fuzzsupport
