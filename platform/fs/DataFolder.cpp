/*
 * Chooses the folder for saved data and creates it on request. The command line comes first, then
 * the XDG variable, the home folder and finally the working folder; choosing a path does not
 * create it.
 */
#include "platform/fs/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace platform {

namespace fs = std::filesystem;

fs::path DataFolder::Default() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative value is ignored, as the XDG rules ask; otherwise the folder would depend on where
  // the program was started.
  if (xdg != nullptr && xdg[0] == '/') return fs::path(xdg) / kFolderName;
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') {
    const passwd* entry = ::getpwuid(::getuid());
    home = entry != nullptr ? entry->pw_dir : nullptr;
  }
  if (home == nullptr || home[0] != '/') {
    engine::Log::Warning("No home folder known; keeping data in the working folder");
    return fs::current_path() / kFolderName;
  }
  return fs::path(home) / ".local" / "share" / kFolderName;
}

bool DataFolder::Ensure(const fs::path& folder) {
  std::error_code ec;
  if (folder.empty()) return false;
  fs::create_directories(folder, ec);
  // The outcome is judged by whether a folder is there now, because create_directories also
  // returns false when it already existed.
  if (fs::is_directory(folder, ec)) return true;
  engine::Log::Error("Cannot create the data folder ", folder.string(),
                     ec ? ": " + ec.message() : std::string());
  return false;
}

std::optional<fs::path> DataFolder::FromArgs(int argc, const char* const* argv) {
  constexpr std::string_view flag = "--data-dir";
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i] != nullptr ? argv[i] : "";
    if (arg == flag && i + 1 < argc && argv[i + 1] != nullptr && argv[i + 1][0] != '\0')
      return fs::path(argv[i + 1]);
    // Needs at least one character after the equals sign, so "--data-dir=" is passed over and the
    // search goes on.
    if (arg.size() > flag.size() + 1 && arg.substr(0, flag.size()) == flag &&
        arg[flag.size()] == '=')
      return fs::path(std::string(arg.substr(flag.size() + 1)));
  }
  return std::nullopt;
}

fs::path DataFolder::Resolve(int argc, const char* const* argv) {
  if (auto fromArgs = FromArgs(argc, argv)) return *fromArgs;
  return Default();
}

}  // namespace platform
