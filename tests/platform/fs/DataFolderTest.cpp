/*
 * Checks how the data folder is picked and made: a command-line flag comes first, then
 * XDG_DATA_HOME, then HOME, and Ensure creates the result on disk. The environment is changed
 * through ScopedEnv objects held in the narrowest scope that needs them.
 */
#include "platform/fs/DataFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

using testsupport::ScopedEnv;

TEST(DataFolder, DefaultFollowsXdgThenHome) {
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/srv/xdg");
    EXPECT_EQ(DataFolder::Default(), fs::path("/srv/xdg") / DataFolder::kFolderName);
  }
  {
    // A relative XDG_DATA_HOME is passed over, so the path is built from HOME and ".local/share".
    ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(DataFolder::Default(),
              fs::path("/home/player/.local/share") / DataFolder::kFolderName);
  }
}

TEST(DataFolder, CommandLineFlagWins) {
  struct Case {
    std::vector<const char*> args;
    std::optional<fs::path> expected;
  };
  // A flag without a value, or with an empty one, counts as no flag, and "--data-directory" must
  // not match by its prefix.
  const Case cases[] = {
      {{"game", "--data-dir", "/tmp/d1"}, fs::path("/tmp/d1")},
      {{"game", "--headless", "--data-dir=/tmp/d2"}, fs::path("/tmp/d2")},
      {{"game", "--data-dir"}, std::nullopt},
      {{"game", "--data-dir="}, std::nullopt},
      {{"game", "--data-directory", "/x"}, std::nullopt},
      {{"game"}, std::nullopt},
  };
  for (const auto& c : cases) {
    // The vector has no closing null pointer, so FromArgs has to stop at argc.
    auto got = DataFolder::FromArgs(static_cast<int>(c.args.size()), c.args.data());
    EXPECT_EQ(got, c.expected) << c.args.size();
  }
  ScopedEnv xdg("XDG_DATA_HOME", "/srv/xdg");
  const char* none[] = {"game"};
  EXPECT_EQ(DataFolder::Resolve(1, none), DataFolder::Default());
}

TEST(DataFolder, EnsureCreatesNestedFoldersAndRefusesAFile) {
  testsupport::TempDir dir;
  EXPECT_TRUE(DataFolder::Ensure(dir / "a/b/c"));
  EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));
  // Calling it again on an existing folder succeeds.
  EXPECT_TRUE(DataFolder::Ensure(dir / "a/b/c"));
  std::ofstream(dir / "file") << "x";
  EXPECT_FALSE(DataFolder::Ensure(dir / "file"));
  EXPECT_FALSE(DataFolder::Ensure(""));
}

}  // namespace
}  // namespace platform
