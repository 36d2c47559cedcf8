/*
 * Drives PlayerPrefs through its setters and save calls, then checks what reached disk by opening
 * the same prefs.db again with a second PlayerPrefs or a plain SQLite connection. Setters change
 * what the getters return at once but stay pending until Save, or SaveAsync followed by Flush,
 * commits them. Failures are provoked with real means: overwritten bytes, lowered process limits,
 * and a second connection that holds SQLite's exclusive lock. The log goes to an in-memory ring,
 * so a test can also check which message a failure gave. Background tests block the writer with a
 * future first, which fixes the order of queued commits instead of leaving it to timing.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "platform/db/Sqlite.h"
#include "platform/fs/AtomicFile.h"
#include "platform/fs/BackgroundWriter.h"
#include "tests/support/TempDir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

// Gives a test its own temporary directory and a log that ends in ring_. The sinks are cleared
// before ring_ is added, and TearDown resets the log so that the ring does not stay attached for
// the next test.
class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::Reset();
    engine::Log::ClearSinks();
    ring_ = std::make_shared<engine::RingSink>();
    engine::Log::AddSink(ring_);
  }
  void TearDown() override { engine::Log::Reset(); }

  // Names the path without creating anything, so the first PlayerPrefs(File()) of a test starts
  // with no file unless the test wrote one.
  fs::path File() const { return dir_ / "prefs.db"; }

  TempDir dir_;
  std::shared_ptr<engine::RingSink> ring_;
};

// A PlayerPrefs built without a path works in memory, which is enough for the rules on kinds. A
// key has one value of one kind: reading it as another kind gives the default, and setting another
// kind drops the old value.
TEST_F(PlayerPrefsTest, EachKindReadsBackOnlyAsItself) {
  PlayerPrefs prefs;
  prefs.SetInt("CityLevel", 3);
  prefs.SetFloat("Volume", 0.25f);
  prefs.SetString("UserPhoneNumber", "0912");
  EXPECT_EQ(prefs.GetInt("CityLevel"), 3);
  EXPECT_EQ(prefs.GetFloat("Volume"), 0.25f);
  EXPECT_EQ(prefs.GetString("UserPhoneNumber"), "0912");
  // Another type than the stored one gives the caller's default.
  EXPECT_EQ(prefs.GetInt("Volume", -1), -1);
  EXPECT_EQ(prefs.GetFloat("CityLevel", 9.5f), 9.5f);
  EXPECT_EQ(prefs.GetString("CityLevel", "none"), "none");
  EXPECT_EQ(prefs.GetInt("Missing", 7), 7);
  // Setting another kind replaces the value.
  prefs.SetString("CityLevel", "three");
  EXPECT_EQ(prefs.GetInt("CityLevel", -1), -1);
  EXPECT_EQ(prefs.GetString("CityLevel"), "three");
  EXPECT_TRUE(prefs.HasKey("Volume"));
  prefs.DeleteKey("Volume");
  EXPECT_FALSE(prefs.HasKey("Volume"));
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("CityLevel"));
  // With no file behind it, Save still succeeds and empties the pending changes, so callers need
  // no special case.
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(prefs.PendingCount(), 0u);
}

// Three stores open the same file in turn. The first leaves its scope with an unsaved change,
// which shows that destruction does not save.
TEST_F(PlayerPrefsTest, OnlySavedChangesSurviveAReopen) {
  {
    PlayerPrefs prefs(File());
    ASSERT_TRUE(prefs.IsPersistent());
    prefs.SetInt("TotalDice", 50);
    prefs.SetInt("Max", std::numeric_limits<int>::max());
    prefs.SetInt("Min", std::numeric_limits<int>::min());
    prefs.SetFloat("Nan", std::numeric_limits<float>::quiet_NaN());
    prefs.SetFloat("Inf", -std::numeric_limits<float>::infinity());
    prefs.SetFloat("Third", 1.0f / 3.0f);
    // The length 17 is needed because the text holds a zero byte: 6 bytes of UTF-8, 6 for " with
    // ", 1 for the nul and 4 for " nul". Without it the string would end at byte 12.
    prefs.SetString("Name", std::string("\xd8\xb4\xd9\x87\xd8\xb1 with \0 nul", 17));
    prefs.SetString("Quote", "'); DROP TABLE prefs; --");
    prefs.SetInt("Deleted", 1);
    // Nine different keys were set and none saved yet.
    EXPECT_EQ(prefs.PendingCount(), 9u);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.PendingCount(), 0u);
    prefs.DeleteKey("Deleted");
    prefs.SetInt("TotalDice", 49);
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("TotalDice", 10);  // never saved
  }
  PlayerPrefs again(File());
  EXPECT_EQ(again.GetInt("TotalDice"), 49);
  EXPECT_EQ(again.GetInt("Max"), std::numeric_limits<int>::max());
  EXPECT_EQ(again.GetInt("Min"), std::numeric_limits<int>::min());
  // NaN is unequal to itself, so EXPECT_EQ cannot check it. SQLite also turns a bound NaN into
  // NULL, which makes this a value that a plain real column would lose.
  EXPECT_TRUE(std::isnan(again.GetFloat("Nan")));
  EXPECT_EQ(again.GetFloat("Inf"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(again.GetFloat("Third"), 1.0f / 3.0f);
  EXPECT_EQ(again.GetString("Name"), std::string("\xd8\xb4\xd9\x87\xd8\xb1 with \0 nul", 17));
  EXPECT_EQ(again.GetString("Quote"), "'); DROP TABLE prefs; --");
  EXPECT_FALSE(again.HasKey("Deleted"));
  // The wipe and the new key go into one save. The wipe has to be applied first, or it would take
  // AfterWipe with it.
  again.DeleteAll();
  again.SetInt("AfterWipe", 1);
  ASSERT_TRUE(again.Save());
  PlayerPrefs wiped(File());
  EXPECT_FALSE(wiped.HasKey("TotalDice"));
  EXPECT_EQ(wiped.GetInt("AfterWipe"), 1);
}

// Fixes the table layout as seen by a plain SQLite tool: the kind is a readable word and the value
// keeps its native SQLite type. 2.5 is exact as a float, so its text form has no rounding digits.
TEST_F(PlayerPrefsTest, TheTableIsPlainToInspect) {
  {
    PlayerPrefs prefs(File());
    prefs.SetInt("a", 1);
    prefs.SetFloat("b", 2.5f);
    prefs.SetString("c", "x");
    ASSERT_TRUE(prefs.Save());
  }
  db::Database db;
  ASSERT_TRUE(db.Open(File()));
  auto rows = db.Prepare("SELECT key, kind, typeof(value), value FROM prefs ORDER BY key");
  std::vector<std::string> seen;
  while (rows.Step())
    seen.push_back(rows.ColumnText(0) + " " + rows.ColumnText(1) + " " + rows.ColumnText(2) + " " +
                   rows.ColumnText(3));
  EXPECT_EQ(seen,
            (std::vector<std::string>{"a int integer 1", "b float real 2.5", "c string text x"}));
}

TEST_F(PlayerPrefsTest, RowsItCannotReadAreSkippedNotFatal) {
  {
    db::Database db;
    ASSERT_TRUE(db.Open(File()));
    // The value column has no declared type, so SQLite keeps 'seven' as text in a row marked int.
    // 99999999999 fits SQLite's 64-bit integer but not a 32-bit int, whose maximum is 2147483647.
    ASSERT_TRUE(
        db.Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value);"
                "INSERT INTO prefs VALUES ('good', 'int', 5), ('huge', 'int', 99999999999),"
                "('odd', 'blob', 1), ('mistyped', 'int', 'seven');"));
  }
  PlayerPrefs prefs(File());
  EXPECT_EQ(prefs.GetInt("good"), 5);
  EXPECT_FALSE(prefs.HasKey("huge"));
  EXPECT_FALSE(prefs.HasKey("odd"));
  EXPECT_FALSE(prefs.HasKey("mistyped"));
  EXPECT_TRUE(ring_->Contains("mistyped"));
  // Bad rows are a matter of content, not a damaged file, so the store stays in place and its good
  // row remains usable.
  EXPECT_FALSE(fs::exists(dir_ / "prefs.db.corrupt"));
}

// Covers three kinds of damage: bytes that are no database, a sound database whose prefs table has
// other columns, and a real store with broken pages. In each case the old file must survive byte
// for byte under the .corrupt name while a fresh store takes its place.
TEST_F(PlayerPrefsTest, ABrokenFileIsKeptAsideAndReplaced) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> spoil;
  };
  const Case cases[] = {
      {"not a database",
       [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string(5000, 'z'); }},
      {"foreign table",
       [](const fs::path& f) {
         db::Database db;
         ASSERT_TRUE(db.Open(f));
         ASSERT_TRUE(db.Exec("CREATE TABLE prefs (name TEXT); INSERT INTO prefs VALUES ('x');"));
       }},
      {"damaged pages",
       [](const fs::path& f) {
         {
           // The values alone take 3000 * 40 = 120000 bytes; with keys and kinds the rows spread
           // over enough pages for the damage below to hit stored data. The inner scope closes the
           // store before its raw bytes are changed.
           PlayerPrefs prefs(f);
           for (int i = 0; i < 3000; ++i)
             prefs.SetString("key" + std::to_string(i), std::string(40, 'a' + i % 26));
           ASSERT_TRUE(prefs.Save());
         }
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         // Counting pages from 0, this spoils pages 2, 5 and so on up to 38, the first at byte 2 *
         // 4096 + 7 = 8199. Page 0, which holds the SQLite header, stays whole, so the file still
         // looks like a database.
         for (int page = 2; page < 40; page += 3) {
           io.seekp(page * 4096 + 7);
           io << std::string(300, '\x5a');
         }
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A .corrupt file left by the previous case would otherwise meet the checks of this one.
    fs::remove_all(dir_.path());
    fs::create_directories(dir_.path());
    c.spoil(File());
    // Has to be read before PlayerPrefs opens the file, because the constructor moves it aside.
    const auto original = ReadFileBytes(File());
    ring_->Clear();
    PlayerPrefs prefs(File());
    EXPECT_TRUE(prefs.IsPersistent());
    EXPECT_FALSE(prefs.HasKey("key1"));
    EXPECT_TRUE(ReadFileBytes(dir_ / "prefs.db.corrupt") == original) << "kept as it was";
    EXPECT_TRUE(ring_->Contains("moving it aside"));
    prefs.SetInt("fresh", 1);
    ASSERT_TRUE(prefs.Save());
    PlayerPrefs reopened(File());
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
  }
}

// SQLite ignores case in table names, so a lookup for exactly "prefs" would miss a table that SQL
// statements do reach. The old 77 and the newly saved 2 must both be there after a reopen.
TEST_F(PlayerPrefsTest, TheTableIsFoundAsSqliteFindsNames) {
  for (const char* table : {"Prefs", "PREFS"}) {
    SCOPED_TRACE(table);
    fs::remove_all(dir_.path());
    fs::create_directories(dir_.path());
    {
      db::Database db;
      ASSERT_TRUE(db.Open(File()));
      ASSERT_TRUE(db.Exec(std::string("CREATE TABLE ") + table +
                          " (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value);"
                          "INSERT INTO " +
                          table + " VALUES ('TotalDice', 'int', 77);"));
    }
    {
      PlayerPrefs prefs(File());
      EXPECT_EQ(prefs.GetInt("TotalDice", -1), 77) << "the saved values were not read";
      prefs.SetInt("CityLevel", 2);
      ASSERT_TRUE(prefs.Save());
    }
    PlayerPrefs reopened(File());
    EXPECT_EQ(reopened.GetInt("TotalDice", -1), 77);
    EXPECT_EQ(reopened.GetInt("CityLevel", -1), 2);
  }
}

// Lowers a resource limit of this process for as long as it lives.
class ScopedLimit {
 public:
  // Lowers just the soft limit. The hard limit stays as it was, so the destructor can raise the
  // soft one again without special rights.
  ScopedLimit(int resource, rlim_t soft) : resource_(resource) {
    getrlimit(resource_, &saved_);
    rlimit lowered = saved_;
    lowered.rlim_cur = soft;
    applied_ = setrlimit(resource_, &lowered) == 0;
  }
  ~ScopedLimit() { setrlimit(resource_, &saved_); }
  bool Applied() const { return applied_; }

 private:
  int resource_;
  rlimit saved_{};
  bool applied_ = false;
};

// No file handle left: every descriptor below the limit is in use.
rlim_t NoFreeDescriptor() {
  // dup returns the lowest free descriptor. If that is 5, then 0 to 4 are in use, and a limit of 5
  // permits no number above 4, so the next open fails.
  const int lowestFree = dup(0);
  close(lowestFree);
  return rlim_t(lowestFree);
}

TEST_F(PlayerPrefsTest, AStoreThatCannotBeOpenedForNowIsLeftAsItIsAndNotWrittenOver) {
  // Writes past the size limit fail as on a full disk (the signal would end the process).
  signal(SIGXFSZ, SIG_IGN);
  struct Case {
    const char* name;
    int resource;
    // A function rather than a number, because the lowest free descriptor depends on what is open
    // when the limit is set.
    std::function<rlim_t()> limit;
  };
  const Case cases[] = {
      {"no file handles", RLIMIT_NOFILE, NoFreeDescriptor},
      {"full disk", RLIMIT_FSIZE, [] { return rlim_t(1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_.path());
    fs::create_directories(dir_.path());
    {
      PlayerPrefs saved(File());
      saved.SetInt("TotalDice", 321);
      saved.SetString("userName", "player");
      ASSERT_TRUE(saved.Save());
    }
    const auto original = ReadFileBytes(File());
    // The sanitizer's first type check of a log line reads a file of its own:
    // made here, while there are handles.
    engine::Log::Info("warm-up");
    ring_->Clear();
    // Held by pointer so that the store is opened under the limit but outlives it; the checks
    // below need file handles again.
    std::unique_ptr<PlayerPrefs> prefs;
    {
      ScopedLimit limit(c.resource, c.limit());
      ASSERT_TRUE(limit.Applied());
      prefs = std::make_unique<PlayerPrefs>(File());
    }
    EXPECT_FALSE(prefs->CanSave());
    EXPECT_FALSE(prefs->HasKey("TotalDice"));
    EXPECT_FALSE(fs::exists(dir_ / "prefs.db.corrupt")) << "a sound store was set aside";
    EXPECT_TRUE(ReadFileBytes(File()) == original);
    EXPECT_TRUE(ring_->Contains("Progress cannot be saved"));
    EXPECT_FALSE(ring_->Contains("moving it aside"));

    // The game goes on from an empty store; its saves never replace the saved game.
    ring_->Clear();
    // The limit is gone by now, yet saving stays refused: the file holds a saved game that this
    // store never read, and writing would replace 321 with 20.
    prefs->SetInt("TotalDice", 20);
    EXPECT_FALSE(prefs->Save());
    prefs->SaveAsync();
    EXPECT_FALSE(prefs->Save());
    // The warning was given on opening; the failed saves after it add no further lines.
    EXPECT_TRUE(ring_->Records().empty()) << "said more than once";
    prefs.reset();
    PlayerPrefs next(File());
    EXPECT_TRUE(next.CanSave());
    EXPECT_EQ(next.GetInt("TotalDice"), 321);
    EXPECT_EQ(next.GetString("userName"), "player");
  }
}

// The counterpart to a store that exists but cannot be opened: here there was no earlier game to
// protect, so a later Save may create the file. TotalDice, set while saving was impossible, stays
// pending and lands together with userName.
TEST_F(PlayerPrefsTest, AFirstStoreThatCouldNotBeCreatedIsUsedOnceItCanBe) {
  signal(SIGXFSZ, SIG_IGN);
  std::unique_ptr<PlayerPrefs> prefs;
  {
    ScopedLimit limit(RLIMIT_FSIZE, 0);
    ASSERT_TRUE(limit.Applied());
    prefs = std::make_unique<PlayerPrefs>(File());
    EXPECT_FALSE(prefs->CanSave());
    prefs->SetInt("TotalDice", 25);
    EXPECT_FALSE(prefs->Save());
  }
  // Space again: nothing was saved before, so this game's state is.
  prefs->SetString("userName", "new");
  ASSERT_TRUE(prefs->Save());
  EXPECT_TRUE(prefs->CanSave());
  EXPECT_TRUE(ring_->Contains("progress is saved again"));
  PlayerPrefs reopened(File());
  EXPECT_EQ(reopened.GetInt("TotalDice"), 25);
  EXPECT_EQ(reopened.GetString("userName"), "new");
}

// Another connection holding the write lock makes a commit fail.
class WriteLock {
 public:
  explicit WriteLock(const fs::path& file) {
    db_.Open(file);
    // BEGIN EXCLUSIVE takes the lock at once, while a plain BEGIN would wait for the first access.
    // Tests check Held() before relying on it.
    held_ = db_.Exec("BEGIN EXCLUSIVE");
  }
  bool Held() const { return held_; }
  void Release() {
    if (held_) db_.Exec("ROLLBACK");
    held_ = false;
  }

 private:
  db::Database db_;
  bool held_ = false;
};

// The first save succeeds, so the failure comes from the lock alone. The two changed keys must
// stay pending and readable, and the same Save call must work once the lock is released.
TEST_F(PlayerPrefsTest, AFailedSaveKeepsEveryChangePending) {
  PlayerPrefs prefs(File());
  prefs.SetInt("a", 1);
  ASSERT_TRUE(prefs.Save());
  prefs.SetInt("a", 2);
  prefs.SetString("b", "two");
  WriteLock lock(File());
  ASSERT_TRUE(lock.Held());
  EXPECT_FALSE(prefs.Save());
  EXPECT_EQ(prefs.PendingCount(), 2u);
  EXPECT_EQ(prefs.GetInt("a"), 2);
  EXPECT_TRUE(ring_->Contains("save failed"));
  lock.Release();
  ASSERT_TRUE(prefs.Save());
  PlayerPrefs reopened(File());
  EXPECT_EQ(reopened.GetInt("a"), 2);
  EXPECT_EQ(reopened.GetString("b"), "two");
}

TEST_F(PlayerPrefsTest, BackgroundSavesLandInOrder) {
  auto writer = std::make_shared<BackgroundWriter>();
  {
    PlayerPrefs prefs(File());
    prefs.SetBackgroundWriter(writer);
    // Five overlapping saves write the same keys, so the last round must win: k99 ends as 4 * 1000
    // + 99 = 4099. k7 is deleted in round 3 and set again in round 4; a delete landing late would
    // lose it.
    for (int round = 0; round < 5; ++round) {
      for (int i = 0; i < 100; ++i) prefs.SetInt("k" + std::to_string(i), round * 1000 + i);
      if (round == 3) prefs.DeleteKey("k7");
      prefs.SaveAsync();
    }
    EXPECT_TRUE(prefs.Flush());
    EXPECT_EQ(prefs.PendingCount(), 0u);
    prefs.SetInt("sync", 1);
    prefs.SaveAsync();
    prefs.SetInt("sync", 2);
    EXPECT_TRUE(prefs.Save());  // lands after the background one
  }
  PlayerPrefs reopened(File());
  EXPECT_EQ(reopened.GetInt("k0"), 4000);
  EXPECT_EQ(reopened.GetInt("k7"), 4007);
  EXPECT_EQ(reopened.GetInt("k99"), 4099);
  EXPECT_EQ(reopened.GetInt("sync"), 2);
}

TEST_F(PlayerPrefsTest, AFailedBackgroundSaveComesBackBehindNewerChanges) {
  auto writer = std::make_shared<BackgroundWriter>();
  PlayerPrefs prefs(File());
  prefs.SetBackgroundWriter(writer);
  prefs.SetInt("a", 1);
  prefs.SetInt("b", 1);
  // Hold the writer so the change to "a" below happens while the commit waits.
  std::promise<void> release;
  // share() makes the future copyable, and with it the task that holds it.
  writer->Post([gate = release.get_future().share()] { gate.wait(); });
  WriteLock lock(File());
  ASSERT_TRUE(lock.Held());
  prefs.SaveAsync();
  prefs.SetInt("a", 2);
  release.set_value();
  EXPECT_FALSE(prefs.Flush());
  EXPECT_TRUE(ring_->Contains("background save failed"));
  // The failed commit returns a=1 and b=1. Since a was set to 2 meanwhile, the older value must
  // not replace it, which leaves two pending keys: a=2 and b=1.
  EXPECT_EQ(prefs.PendingCount(), 2u);
  lock.Release();
  ASSERT_TRUE(prefs.Save());
  // The earlier failure does not stick: once the changes are saved, Flush reports success again.
  EXPECT_TRUE(prefs.Flush());
  PlayerPrefs reopened(File());
  EXPECT_EQ(reopened.GetInt("a"), 2);
  EXPECT_EQ(reopened.GetInt("b"), 1);
}

TEST_F(PlayerPrefsTest, ACommitBehindWritesLandsAfterThemAndNothingQueuedOvertakesIt) {
  auto writer = std::make_shared<BackgroundWriter>();
  PlayerPrefs prefs(File());
  prefs.SetBackgroundWriter(writer);
  std::promise<void> release;
  writer->Post([gate = release.get_future().share()] { gate.wait(); });
  // A background commit is already waiting when the file write and the key
  // that vouches for it are handed over.
  prefs.SetInt("early", 1);
  prefs.SaveAsync();
  // Empty means the task did not run, which is different from running and not finding the key.
  std::optional<bool> vouchedBeforeTheWrite;
  // Stands for the file write and runs on the writer, where a second store sees just what is
  // committed so far. If vouch had joined the commit already waiting, it would be found here.
  writer->Post([&, file = File()] {
    PlayerPrefs look(file);
    vouchedBeforeTheWrite = look.HasKey("vouch");
  });
  prefs.SetInt("vouch", 1);
  prefs.SaveBehindWrites();
  prefs.SetInt("early", 2);  // a newer value rides the last commit
  prefs.SaveAsync();
  // Three changes are still on their way, but early was changed twice and counts once.
  EXPECT_EQ(prefs.PendingCount(), 2u);
  release.set_value();
  // The look task was queued ahead of the last commit, so it has finished when Flush returns and
  // its result can be read.
  EXPECT_TRUE(prefs.Flush());
  ASSERT_TRUE(vouchedBeforeTheWrite.has_value());
  EXPECT_FALSE(*vouchedBeforeTheWrite);
  EXPECT_EQ(prefs.PendingCount(), 0u);
  PlayerPrefs reopened(File());
  EXPECT_EQ(reopened.GetInt("vouch"), 1);
  EXPECT_EQ(reopened.GetInt("early"), 2);

  // Without a writer it is a plain save.
  PlayerPrefs alone(dir_ / "alone.db");
  alone.SetInt("k", 3);
  alone.SaveBehindWrites();
  EXPECT_EQ(alone.PendingCount(), 0u);
  EXPECT_FALSE(alone.CommitsOn(writer.get()));
  EXPECT_TRUE(prefs.CommitsOn(writer.get()));
}

}  // namespace
}  // namespace platform
