#pragma once
// The app's persistent data folder: set from the command line, else the user's
// data folder ($XDG_DATA_HOME or ~/.local/share, then the game's folder name).

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

class DataFolder {
 public:
  static std::filesystem::path Default();
  // Creates the folder if missing; returns false when it cannot be created.
  static bool Ensure(const std::filesystem::path& folder);

  // The folder's name under the user's data folder.
  static constexpr std::string_view kFolderName = "boardgame";
  // The value of "--data-dir DIR" or "--data-dir=DIR" on a command line, if given.
  static std::optional<std::filesystem::path> FromArgs(int argc, const char* const* argv);
  // From the command line when given there, else Default().
  static std::filesystem::path Resolve(int argc, const char* const* argv);
};

}  // namespace platform
