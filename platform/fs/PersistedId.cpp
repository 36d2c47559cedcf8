/*
 * Returns a stored id if the caller's check accepts it, else makes and stores a new one.
 */
#include "platform/fs/PersistedId.h"

#include <system_error>

#include "engine/core/Log.h"
#include "platform/fs/AtomicFile.h"

namespace platform {

std::string LoadOrCreateId(const std::filesystem::path& file,
                           const std::function<std::string()>& make,
                           const std::function<bool(std::string_view)>& valid,
                           std::string_view what) {
  if (auto stored = ReadFileBytes(file)) {
    std::string id = std::move(*stored);
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' '))
      id.pop_back();
    // The check sees the trimmed text, so the line end added on writing does not make a good id
    // fail at the next start.
    if (valid(id)) return id;
    engine::Log::Warning(what, " file ", file.string(), " is unreadable; making a new id");
    MoveAside(file, ".bad");
  }
  std::string id = make();
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // The id is returned whether or not this succeeds, so callers get no sign of a failure beyond
  // the log.
  if (!WriteFileAtomic(file, id + "\n"))
    engine::Log::Error(what, " could not be kept; it will change at the next start");
  return id;
}

}  // namespace platform
