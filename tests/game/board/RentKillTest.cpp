// A process killed while the rent panel waits for its collection, in the
// pawn's throw after it, or at any moment between: the next start pays the
// landing's rent exactly once (the panel shows again when it was not yet
// collected), the target ends away from the collected tile and the roll gate
// opens. A child process plays and is sent SIGKILL; the parent starts the
// game again on the same folder.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "game/board/Board/DiceManager.h"
#include "game/board/TileAction/RentManager.h"
#include "tests/game/board/BoardWorld.h"
#include "tests/game/config/ShippedConfig.h"
#include "tests/support/TempDir.h"

namespace boardtest {
namespace {

namespace fs = std::filesystem;

constexpr int kTarget = 8;
constexpr uint64_t kStartMoney = 50000;

enum class Stop { PanelUp, InTheThrow, AtRandom };

game::RentManager& Rent(BoardWorld& w) {
  return *w.parts().rentManager;
}

// One target on tile 8 and the pawn on tile 5, three tiles before it.
void WriteStartState(const fs::path& folder) {
  {
    BoardWorld w(folder);
    w.data().BoardRentInfoJson = std::make_shared<std::vector<game::RentInfo>>(
        std::vector<game::RentInfo>{{kTarget, 1, ""}});
  }
  platform::PlayerPrefs prefs(folder / "prefs.sqlite");
  prefs.SetInt("BoardRentCount", 1);
  prefs.SetInt("TotalDice", 100);
  prefs.SetInt("CharacterTileIndex", kTarget - 3);
  prefs.SetString("TotalMoney", std::to_string(kStartMoney));
  prefs.SetInt(game::DiceManager::kCustomDiceTestKey, 1);
  prefs.Save();
}

void Signal(int fd, char c) {
  if (write(fd, &c, 1) != 1) _exit(3);
}

[[noreturn]] void RunChild(const fs::path& folder, Stop stop, int readyFd) {
  {
    WorldOptions options;
    options.saveIntervalSeconds = 1;
    BoardWorld w(folder, options);
    w.dice().SetRollNumber1(1);
    w.dice().SetRollNumber2(2);
    w.hub().RollDice();
    if (!w.engine().RunUntil([&] { return Rent(w).IsCollecting(); }, 30)) _exit(4);
    if (stop == Stop::PanelUp) {
      // Once the landing is saved, with the rent not yet collected.
      w.engine().RunFor(1.5);
      w.prefs().Save();
      Signal(readyFd, 'x');
      for (;;) pause();
    }
    if (stop == Stop::AtRandom) Signal(readyFd, 'r');
    Rent(w).ClickOnRentPanel();
    if (stop == Stop::InTheThrow) {
      w.engine().RunFor(0.3);
      Signal(readyFd, 'x');
      for (;;) pause();
    }
    w.engine().RunFor(30);
  }
  _exit(0);
}

void KillRound(Stop stop, int sleepMicros) {
  testsupport::TempDir dir("rent-kill");
  WriteStartState(dir.path());
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    RunChild(dir.path(), stop, fds[1]);
  }
  close(fds[1]);
  char c = 0;
  const bool ready = read(fds[0], &c, 1) == 1;
  close(fds[0]);
  if (sleepMicros > 0) std::this_thread::sleep_for(std::chrono::microseconds(sleepMicros));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(ready) << "the child did not reach the rent (status " << status << ")";

  BoardWorld w(dir.path());
  w.engine().RunFor(0.5);
  if (Rent(w).IsCollecting()) Rent(w).ClickOnRentPanel();
  ASSERT_TRUE(w.RunUntilIdle(30)) << "the roll gate stayed closed";
  const auto& assets = configtest::ShippedAssets();
  const uint64_t tileCash = uint64_t(assets.colorTileDataSO.cityColorTileDatas[0].reward);
  const uint64_t rent = uint64_t(assets.rentData.cityRentDatas[0].rentReward[0]);
  EXPECT_EQ(w.data().GetTotalMoney(), kStartMoney + tileCash + rent)
      << "the rent was lost or paid twice";
  EXPECT_EQ(w.data().GetCharacterTileIndex(), kTarget);
  ASSERT_EQ(Rent(w).GetBoardRentInfo().size(), 1u);
  EXPECT_NE(Rent(w).GetBoardRentInfo()[0].tileIndex, kTarget);
  EXPECT_EQ(Rent(w).rentItems.size(), 1u);
  EXPECT_FALSE(Rent(w).IsCollecting());
}

TEST(RentKillTest, AKillBeforeOrAfterTheCollectionPaysTheRentOnce) {
  for (Stop stop : {Stop::PanelUp, Stop::InTheThrow}) {
    SCOPED_TRACE(stop == Stop::PanelUp ? "panel up" : "in the throw");
    KillRound(stop, 0);
  }
}

TEST(RentKillTest, AKillAtARandomMomentOfTheCollectionPaysTheRentOnce) {
  std::mt19937 random(37);
  for (int round = 0; round < 6; ++round) {
    const int micros = int(random() % 30000);
    SCOPED_TRACE("killed " + std::to_string(micros) + " us into the collection");
    KillRound(Stop::AtRandom, micros);
  }
}

}  // namespace
}  // namespace boardtest
