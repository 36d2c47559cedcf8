/*
 * Runs LoadOrCreateId against real files: a missing one, well-formed and malformed ones, and a
 * path that cannot be written. Ids supplies both the maker and the validity rule and counts how
 * many ids were made, which shows whether a stored id was reused or replaced. Log lines are caught
 * by a ring sink that is attached only around the call under test.
 */
#include "platform/fs/PersistedId.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/core/Log.h"
#include "platform/fs/AtomicFile.h"
#include "tests/support/TempDir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Ids of four digits, numbered in the order they are made.
class Ids {
 public:
  // The returned function holds a pointer to this object, so the Ids must outlive it. The counter
  // rises before use, so the first id is "1001".
  std::function<std::string()> Maker() {
    return [this] { return std::to_string(1000 + ++made_); };
  }
  static bool Valid(std::string_view id) {
    return id.size() == 4 && id.find_first_not_of("0123456789") == std::string_view::npos;
  }
  int Made() const { return made_; }

 private:
  int made_ = 0;
};

TEST(PersistedId, IsMadeOnceInAFreshFolderAndReadBack) {
  testsupport::TempDir dir;
  const fs::path file = dir / "nested" / "folder" / "Id";
  Ids ids;
  const std::string first = LoadOrCreateId(file, ids.Maker(), Ids::Valid, "Test id");
  EXPECT_EQ(first, "1001");
  EXPECT_EQ(ReadFileBytes(file), "1001\n") << "the folder is made and the id kept with a line end";
  EXPECT_EQ(LoadOrCreateId(file, ids.Maker(), Ids::Valid, "Test id"), first);
  EXPECT_EQ(ids.Made(), 1);
}

TEST(PersistedId, TrailingBlanksAreDroppedAndAnythingElseIsMovedAside) {
  struct Case {
    const char* stored;
    bool kept;
  };
  // Blanks and line ends are dropped only at the end, so a leading blank makes the id invalid. An
  // empty file is moved aside like any other bad one.
  const Case cases[] = {
      {"4242", true},   {"4242\n", true},  {"4242\r\n", true}, {"4242  \n", true},
      {" 4242", false}, {"42a2\n", false}, {"42424\n", false}, {"", false},
      {"\n", false},    {"42", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.stored << '"');
    testsupport::TempDir dir;
    const fs::path file = dir / "Id";
    // Binary mode keeps "\r\n" as given, and the temporary stream closes at the end of this
    // statement, before the file is read.
    std::ofstream(file, std::ios::binary) << c.stored;
    auto ring = std::make_shared<engine::RingSink>();
    engine::Log::AddSink(ring);
    Ids ids;
    const std::string id = LoadOrCreateId(file, ids.Maker(), Ids::Valid, "Test id");
    engine::Log::RemoveSink(ring);
    if (c.kept) {
      EXPECT_EQ(id, "4242");
      EXPECT_EQ(ids.Made(), 0);
      EXPECT_FALSE(fs::exists(dir / "Id.bad"));
    } else {
      EXPECT_EQ(id, "1001");
      EXPECT_EQ(ReadFileBytes(dir / "Id.bad"), c.stored) << "the bad file is kept aside as it was";
      EXPECT_EQ(ReadFileBytes(file), "1001\n");
      EXPECT_TRUE(ring->Contains("Test id file")) << "the replacement is logged";
    }
  }
}

TEST(PersistedId, AFailedWriteIsLoggedAndTheIdStillServesThisRun) {
  testsupport::TempDir dir;
  // A folder in the place of the file: nothing to read, and the write cannot land.
  const fs::path file = dir / "Id";
  // The inner folder keeps "Id" from being empty, so it cannot simply be replaced by a rename.
  fs::create_directories(file / "inside");
  auto ring = std::make_shared<engine::RingSink>();
  engine::Log::AddSink(ring);
  Ids ids;
  const std::string id = LoadOrCreateId(file, ids.Maker(), Ids::Valid, "Test id");
  engine::Log::RemoveSink(ring);
  EXPECT_EQ(id, "1001");
  EXPECT_TRUE(ring->Contains("Test id could not be kept"));
  EXPECT_TRUE(fs::is_directory(file / "inside")) << "what was in the way is left alone";
}

}  // namespace
}  // namespace platform
