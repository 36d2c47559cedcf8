// A process killed in the middle of a walk: the next start finishes the walk
// from where the last commit left it, so the dice are spent once, the start
// tile's salary and the landing are paid once (a utility for the sum that was
// thrown) and the pawn ends on the tile the dice gave. A child process rolls and is sent SIGKILL;
// the parent starts the game again on the same folder and checks the saved state.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "game/board/Board/BoardManager.h"
#include "game/board/Board/BoardTile.h"
#include "game/board/Board/DiceManager.h"
#include "tests/game/board/BoardWorld.h"
#include "tests/game/config/ShippedConfig.h"
#include "tests/support/TempDir.h"

namespace boardtest {
namespace {

namespace fs = std::filesystem;

constexpr int kStartDice = 100;
constexpr uint64_t kStartMoney = 50000;
// A child frozen right after the press, once a save (the periodic one, or the
// one on quitting) has committed the spent dice, before the walk begins.
constexpr int kFreezeAfterThePress = -2;

// One throw from a saved tile and what its walk pays at multiplier 1.
struct Throw {
  int startTile = 35;
  int first = 6, second = 5;
  int landing = 6;  // 35 + 6 + 5, over the start tile
  uint64_t paid = 0;
};

// The start tile's salary for passing it and the colour tile's cash.
Throw OverTheStartToAColourTile() {
  const auto& assets = configtest::ShippedAssets();
  Throw t;
  t.paid = uint64_t(assets.goTileDataSO.cityGoTileDatas[0].reward) +
           uint64_t(assets.colorTileDataSO.cityColorTileDatas[0].reward);
  return t;
}

// 5 + 3 + 4 lands on the utility of tile 12, which pays for the thrown sum.
Throw ToAUtility() {
  const auto& assets = configtest::ShippedAssets();
  Throw t;
  t.startTile = 5;
  t.first = 3;
  t.second = 4;
  t.landing = 12;
  t.paid = uint64_t(assets.utilityTileDataSO.cityUtilityTileDatas[0].diceMultiplier) * 7;
  return t;
}

void WriteStartState(const fs::path& folder, const Throw& faces) {
  platform::PlayerPrefs prefs(folder / "prefs.sqlite");
  prefs.SetInt("TotalDice", kStartDice);
  prefs.SetInt("CharacterTileIndex", faces.startTile);
  prefs.SetString("TotalMoney", std::to_string(kStartMoney));
  prefs.SetInt(game::DiceManager::kCustomDiceTestKey, 1);
  prefs.Save();
}

// The child: starts the game, throws the faces and walks. With `stopTile` >= 0
// it freezes when the pawn passes that tile (and is killed there); otherwise
// it plays on until it is killed at a moment the parent picks.
[[noreturn]] void RunChild(const fs::path& folder, int stopTile, Throw faces, int readyFd) {
  {
    WorldOptions options;
    options.saveIntervalSeconds = 1;
    BoardWorld w(folder, options);
    if (stopTile >= 0) {
      w.board().tiles[stopTile]->AddCrossAction(&w, "freeze", [readyFd] {
        const char c = 'x';
        if (write(readyFd, &c, 1) != 1) _exit(3);
        for (;;) pause();
      });
    }
    w.dice().SetRollNumber1(faces.first);
    w.dice().SetRollNumber2(faces.second);
    w.hub().RollDice();
    if (stopTile == kFreezeAfterThePress) {
      w.engine().RunFor(0.1);
      w.prefs().Save();
      const char c = 'x';
      if (write(readyFd, &c, 1) != 1) _exit(3);
      for (;;) pause();
    }
    if (stopTile < 0) {
      const char c = 'r';
      if (write(readyFd, &c, 1) != 1) _exit(3);
    }
    w.engine().RunFor(30);
  }
  _exit(0);
}

struct Outcome {
  int dice;
  uint64_t money;
  int tile;
  bool pendingWalk;
  bool resumed;  // the restart finished an interrupted walk
};

Outcome RestartAndSettle(const fs::path& folder) {
  BoardWorld w(folder);
  EXPECT_TRUE(w.RunUntilIdle(30)) << "the interrupted walk did not end";
  return {w.data().GetTotalDice(), w.data().GetTotalMoney(), w.data().GetCharacterTileIndex(),
          w.prefs().HasKey(game::BoardManager::kPendingWalkKey),
          w.LogContains("finishing the walk interrupted")};
}

// Kills one child and checks the restart; returns whether it resumed a walk.
bool KillRound(int stopTile, int sleepMicros, const Throw& faces) {
  testsupport::TempDir dir("walk-kill");
  WriteStartState(dir.path(), faces);
  int fds[2];
  if (pipe(fds) != 0) {
    ADD_FAILURE() << "no pipe";
    return false;
  }
  pid_t pid = fork();
  if (pid < 0) {
    ADD_FAILURE() << "no fork";
    return false;
  }
  if (pid == 0) {
    close(fds[0]);
    RunChild(dir.path(), stopTile, faces, fds[1]);
  }
  close(fds[1]);
  char c = 0;
  const bool rolled = read(fds[0], &c, 1) == 1;
  close(fds[0]);
  if (sleepMicros > 0) std::this_thread::sleep_for(std::chrono::microseconds(sleepMicros));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!rolled) {
    ADD_FAILURE() << "the child did not roll";
    return false;
  }

  const Outcome after = RestartAndSettle(dir.path());
  EXPECT_FALSE(after.pendingWalk);
  if (after.dice == kStartDice) {
    // Killed before the roll was committed: as if it never happened.
    EXPECT_EQ(after.tile, faces.startTile);
    EXPECT_EQ(after.money, kStartMoney);
  } else {
    EXPECT_EQ(after.dice, kStartDice - 1);
    EXPECT_EQ(after.tile, faces.landing);
    EXPECT_EQ(after.money, kStartMoney + faces.paid)
        << "the landing was lost, paid twice or paid for another sum";
  }
  return after.resumed;
}

TEST(WalkKillTest, AWalkKilledOnAnyTileIsFinishedOnceAtTheNextStart) {
  const Throw overTheStart = OverTheStartToAColourTile();
  // Frozen on a tile before, on and after the start tile: the walk was
  // committed when it began, so the restart always finishes it.
  for (int stopTile : {37, 39, 0, 1, 3, 5}) {
    SCOPED_TRACE("killed passing tile " + std::to_string(stopTile));
    EXPECT_TRUE(KillRound(stopTile, 0, overTheStart)) << "the restart found no walk to finish";
  }
}

TEST(WalkKillTest, AWalkToAUtilityKilledOnTheWayPaysForTheSumThatWasThrown) {
  const Throw toTheUtility = ToAUtility();
  for (int stopTile : {6, 9, 11}) {
    SCOPED_TRACE("killed passing tile " + std::to_string(stopTile));
    EXPECT_TRUE(KillRound(stopTile, 0, toTheUtility)) << "the restart found no walk to finish";
  }
  EXPECT_TRUE(KillRound(kFreezeAfterThePress, 0, toTheUtility))
      << "the dice were spent but the throw was not walked";
}

TEST(WalkKillTest, AThrowKilledBeforeItsWalkBeginsIsWalkedAndItsDoublesPaidOnce) {
  const auto& assets = configtest::ShippedAssets();
  const uint64_t doubles = uint64_t(assets.doubleRollDiceDataSO.DoubleRollData[0].CashReward);
  // 35 + 3 + 3 lands on tile 1, a colour tile, over the start tile.
  Throw doublesOverTheStart = OverTheStartToAColourTile();
  doublesOverTheStart.first = doublesOverTheStart.second = 3;
  doublesOverTheStart.landing = 1;
  doublesOverTheStart.paid += doubles;
  EXPECT_TRUE(KillRound(kFreezeAfterThePress, 0, doublesOverTheStart))
      << "the dice were spent but the throw was not walked";
  EXPECT_TRUE(KillRound(kFreezeAfterThePress, 0, OverTheStartToAColourTile()));
}

TEST(WalkKillTest, AKillAtARandomMomentLeavesTheRollWholeOrNotAtAll) {
  std::mt19937 random(77);
  int resumed = 0;
  for (int round = 0; round < 16; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const Throw faces = round % 2 == 0 ? OverTheStartToAColourTile() : ToAUtility();
    resumed += KillRound(-1, int(random() % 40000), faces);
  }
  RecordProperty("walks_finished_by_a_restart", resumed);
}

}  // namespace
}  // namespace boardtest
