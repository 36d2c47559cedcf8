// Saves in a child process that is killed with SIGKILL at random moments; after
// each kill every preference and every document must hold one whole save.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "platform/fs/AtomicFile.h"
#include "platform/fs/BackgroundWriter.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/TempDir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 30;
constexpr int kFiles = 2;

std::string FileBody(int64_t generation, int file) {
  // Sizes vary so a torn write cannot look whole by chance.
  const std::size_t size = 4000 + static_cast<std::size_t>((generation * 7919 + file * 31) % 30000);
  std::string body = "gen=" + std::to_string(generation) + ";";
  body.reserve(size);
  std::mt19937 fill(static_cast<unsigned>(generation * 131 + file));
  while (body.size() < size) body.push_back(static_cast<char>('a' + fill() % 26));
  return body;
}

std::string StringValue(int64_t generation, int key) {
  return std::string(static_cast<std::size_t>(10 + (generation + key) % 200), 'x') + "|" +
         std::to_string(generation);
}

void ApplyGeneration(PlayerPrefs& prefs, int64_t generation) {
  for (int k = 0; k < kKeys; ++k) {
    prefs.SetInt("int" + std::to_string(k), static_cast<int>(generation));
    prefs.SetFloat("float" + std::to_string(k), static_cast<float>(generation) + 0.5f);
    prefs.SetString("text" + std::to_string(k), StringValue(generation, k));
  }
  // A key that comes and goes, so deletes are part of what must stay whole.
  if (generation % 2 == 0) {
    prefs.SetInt("even", static_cast<int>(generation));
  } else {
    prefs.DeleteKey("even");
  }
}

// Child: saves generation after generation and reports each completed one.
[[noreturn]] void RunSaver(const fs::path& dir, int64_t first, bool background, int reportFd) {
  engine::Log::ClearSinks();
  std::shared_ptr<BackgroundWriter> writer;
  if (background) writer = std::make_shared<BackgroundWriter>();
  PlayerPrefs prefs(dir / "prefs.db");
  if (writer) prefs.SetBackgroundWriter(writer);
  const int64_t ready = -1;
  if (::write(reportFd, &ready, sizeof ready) != sizeof ready) ::_exit(4);
  for (int64_t generation = first; generation < first + 100000; ++generation) {
    ApplyGeneration(prefs, generation);
    bool ok;
    if (writer) {
      prefs.SaveAsync();
      for (int f = 0; f < kFiles; ++f)
        writer->WriteFileAtomic(dir / ("doc" + std::to_string(f)), FileBody(generation, f));
      ok = prefs.Flush() && writer->Flush();
    } else {
      ok = prefs.Save();
      for (int f = 0; f < kFiles; ++f)
        ok = WriteFileAtomic(dir / ("doc" + std::to_string(f)), FileBody(generation, f)) && ok;
    }
    if (!ok) ::_exit(3);
    if (::write(reportFd, &generation, sizeof generation) != sizeof generation) ::_exit(4);
  }
  ::_exit(0);
}

// The generation the store holds, checking that every key agrees with it.
int64_t CheckedPrefsGeneration(const fs::path& dir) {
  PlayerPrefs prefs(dir / "prefs.db");
  EXPECT_TRUE(prefs.IsPersistent());
  EXPECT_FALSE(fs::exists(dir / "prefs.db.corrupt")) << "the store was torn";
  const int64_t generation = prefs.GetInt("int0", -1);
  for (int k = 0; k < kKeys; ++k) {
    EXPECT_EQ(prefs.GetInt("int" + std::to_string(k), -1), generation) << k;
    EXPECT_EQ(prefs.GetFloat("float" + std::to_string(k)), static_cast<float>(generation) + 0.5f);
    EXPECT_EQ(prefs.GetString("text" + std::to_string(k)), StringValue(generation, k));
  }
  EXPECT_EQ(prefs.HasKey("even"), generation % 2 == 0);
  return generation;
}

int64_t CheckedFileGeneration(const fs::path& dir, int file) {
  auto bytes = ReadFileBytes(dir / ("doc" + std::to_string(file)));
  if (!bytes) {
    ADD_FAILURE() << "document " << file << " missing";
    return -1;
  }
  const int64_t generation = std::stoll(bytes->substr(4, bytes->find(';') - 4));
  EXPECT_EQ(*bytes, FileBody(generation, file)) << "document " << file << " torn";
  return generation;
}

TEST(CrashSafety, KilledSavesLeaveTheOldOrTheNewStateWhole) {
  testsupport::TempDir dir;
  {
    PlayerPrefs prefs(dir / "prefs.db");
    ApplyGeneration(prefs, 0);
    ASSERT_TRUE(prefs.Save());
    for (int f = 0; f < kFiles; ++f)
      ASSERT_TRUE(WriteFileAtomic(dir / ("doc" + std::to_string(f)), FileBody(0, f)));
  }
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayMicros(0, 4000);
  std::uniform_int_distribution<int> savesBeforeKill(0, 2);
  int64_t minimumProgress = 0;
  // Generation held by the store (index 0) and by each document, after each round.
  std::vector<int64_t> held(1 + kFiles, 0);
  int64_t next = 1;
  int killedMidWrite = 0;
  constexpr int kRounds = 200;
  for (int round = 0; round < kRounds; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const bool background = round % 2 == 1;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      RunSaver(dir.path(), next, background, fds[1]);
    }
    ::close(fds[1]);
    int64_t value = 0;
    // Kill only once the saver has opened the store and finished a few saves
    // (so every round makes progress however slow the disk), then at a random
    // moment of the saves that follow.
    std::optional<int64_t> reported;
    const int wholeSaves = savesBeforeKill(random);
    for (int i = 0; i <= wholeSaves; ++i) {
      ASSERT_EQ(::read(fds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value));
      if (value >= 0) reported = value;
    }
    minimumProgress += wholeSaves;
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself: " << status;

    while (::read(fds[0], &value, sizeof value) == sizeof value) reported = value;
    ::close(fds[0]);

    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<int64_t> now{CheckedPrefsGeneration(dir.path())};
    for (int f = 0; f < kFiles; ++f) now.push_back(CheckedFileGeneration(dir.path(), f));
    for (std::size_t i = 0; i < now.size(); ++i) {
      // A generation is reported once it is whole everywhere; the next one may
      // have landed (wholly) in some places when the kill came.
      if (reported) {
        EXPECT_TRUE(now[i] == *reported || now[i] == *reported + 1) << i << ": " << now[i];
      } else {
        EXPECT_TRUE(now[i] == held[i] || now[i] == next) << i << ": " << now[i];
      }
    }
    if (std::adjacent_find(now.begin(), now.end(), std::not_equal_to<>()) != now.end())
      ++killedMidWrite;
    if (::testing::Test::HasFailure()) break;
    held = now;
    next = *std::max_element(now.begin(), now.end()) + 1;
    RemoveAtomicLeftovers(dir.path());
  }
  // Every round made progress, so each kill interrupted a save loop at work.
  EXPECT_GE(next - 1, minimumProgress);
  std::printf("kill test: %lld generations, %d kills left the store ahead of the documents\n",
              static_cast<long long>(next - 1), killedMidWrite);
}

}  // namespace
}  // namespace platform
