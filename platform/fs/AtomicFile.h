#pragma once
// Whole-file reads and crash-safe writes: a write goes to a temporary file in
// the same folder, is flushed to disk and renamed over the target, then the
// folder is flushed. A crash leaves the old or the new file, never a torn one.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

bool WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes,
                     std::string* error = nullptr);
// Nothing when the file is missing or unreadable.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);
// Renames `path` to `path` + suffix (+ a number when that is taken); returns the new path.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                               const std::string& suffix);

// Temporary files are named "." + target name + this marker + a unique tail.
inline constexpr const char* kAtomicTempMarker = ".atomic-";
// Deletes temporaries that a crash left behind in `folder`; returns how many.
// Call it at start-up, before any write into the folder begins.
int RemoveAtomicLeftovers(const std::filesystem::path& folder);

}  // namespace platform
