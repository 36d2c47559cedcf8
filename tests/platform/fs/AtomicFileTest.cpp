/*
 * Checks atomic writing, whole-file reading, moving files aside and clearing leftover temporaries.
 * Each test works in a temporary folder of its own and judges the result by the file contents and
 * by the complete list of names, so a stray temporary fails it. Starting states are written with
 * plain streams, which keeps the setup independent of the functions being tested.
 */
#include "platform/fs/AtomicFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "tests/support/TempDir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

// Sorted because a directory iterator gives no fixed order. Names with a leading dot are listed
// too, which is how a leftover temporary would show up.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void WritePlain(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(AtomicFile, WritesAndReplacesWithoutLeavingTemporaries) {
  TempDir dir;
  const fs::path target = dir / "PawnInfo.json";
  // The length is given because the text starts with a zero byte; the content must come back
  // unchanged by any text handling.
  std::string binary("\x00\x01\xfe\xff", 4);
  ASSERT_TRUE(WriteFileAtomic(target, binary));
  EXPECT_EQ(ReadFileBytes(target), binary);
  ASSERT_TRUE(WriteFileAtomic(target, "second"));
  EXPECT_EQ(ReadFileBytes(target), "second");
  ASSERT_TRUE(WriteFileAtomic(target, ""));
  // An empty file reads as an empty string, which is different from the missing value a failed
  // read returns.
  EXPECT_EQ(ReadFileBytes(target), "");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"PawnInfo.json"});
}

TEST(AtomicFile, FailureReportsAndKeepsTheOldState) {
  TempDir dir;
  std::string error;
  // The parent folder does not exist, and the write must report that instead of creating it.
  EXPECT_FALSE(WriteFileAtomic(dir / "missing" / "a.json", "x", &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;

  // A folder in the way of the target: the rename fails, the folder stays.
  fs::create_directory(dir / "taken");
  // With a file inside, the folder could not be replaced without losing something.
  WritePlain(dir / "taken" / "inside", "keep");
  // Cleared so that the check below sees the reason of this failure and not the one before.
  error.clear();
  EXPECT_FALSE(WriteFileAtomic(dir / "taken", "x", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadFileBytes(dir / "taken" / "inside"), "keep");
  // The failed write must also have removed its own temporary.
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"taken"});
}

TEST(AtomicFile, ReadGivesNothingForMissingFilesAndFolders) {
  TempDir dir;
  EXPECT_FALSE(ReadFileBytes(dir / "none"));
  // A folder exists and can be opened on some systems, yet it must count as unreadable, like a
  // missing file.
  EXPECT_FALSE(ReadFileBytes(dir.path()));
  WritePlain(dir / "empty", "");
  EXPECT_EQ(ReadFileBytes(dir / "empty"), "");
}

// Kernel files report a size of 0 however much they hold; they are read to the end.
TEST(AtomicFile, ReadsKernelFilesToTheEnd) {
  if (!fs::exists("/proc/self/status")) GTEST_SKIP() << "no /proc here";
  const auto status = ReadFileBytes("/proc/self/status");
  ASSERT_TRUE(status);
  EXPECT_NE(status->find("Name:"), std::string::npos);
  // This line comes well after "Name:", so finding it shows that reading did not stop early.
  EXPECT_NE(status->find("VmRSS:"), std::string::npos) << "cut short at " << status->size();
  // A file longer than one read chunk comes whole too.
  TempDir dir;
  const std::string big(100000, 'x');
  // The distinct ending shows that the last, partly filled chunk is kept and in its place.
  WritePlain(dir / "big", big + "end");
  EXPECT_EQ(ReadFileBytes(dir / "big"), big + "end");
}

TEST(AtomicFile, MoveAsideKeepsEveryEarlierCopy) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  EXPECT_FALSE(MoveAside(file, ".corrupt"));
  // Each round creates the file anew and moves it away. The first copy takes the plain suffix and
  // later ones add .1 and .2, so no earlier copy is overwritten.
  for (int i = 0; i < 3; ++i) {
    WritePlain(file, "copy " + std::to_string(i));
    auto aside = MoveAside(file, ".corrupt");
    ASSERT_TRUE(aside);
    EXPECT_FALSE(fs::exists(file));
  }
  EXPECT_EQ(ReadFileBytes(dir / "prefs.db.corrupt"), "copy 0");
  EXPECT_EQ(ReadFileBytes(dir / "prefs.db.corrupt.1"), "copy 1");
  EXPECT_EQ(ReadFileBytes(dir / "prefs.db.corrupt.2"), "copy 2");
}

TEST(AtomicFile, RemoveLeftoversTouchesOnlyTemporaries) {
  TempDir dir;
  // A temporary is known by two signs together, a leading dot and the marker. The files below have
  // one sign or none and must stay.
  WritePlain(dir / (std::string(".a.json") + kAtomicTempMarker + "12-3"), "torn");
  WritePlain(dir / "a.json", "whole");
  WritePlain(dir / ".hidden", "user file");
  WritePlain(dir / (std::string("b") + kAtomicTempMarker + "1"), "not ours: no leading dot");
  EXPECT_EQ(RemoveAtomicLeftovers(dir.path()), 1);
  EXPECT_EQ(
      Names(dir.path()),
      (std::vector<std::string>{".hidden", "a.json", std::string("b") + kAtomicTempMarker + "1"}));
}

}  // namespace
}  // namespace platform
