#pragma once
// Kill-and-restart tests run the game in forked children that report their
// progress through a pipe, so the parent can kill them at a chosen moment.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>

namespace testsupport {

// Forks a child that runs `body` with the pipe's write end and then ends
// (with status 0 should `body` return). The parent gets the read end in
// `*readFd`; -1 when the pipe or the fork failed.
pid_t ForkWithPipe(const std::function<void(int writeFd)>& body, int* readFd);

// The child's messages on the pipe are framed: a kind byte, then a step's
// letter or a report's length and bytes, written in one call (an atomic pipe
// write), so a report's bytes are never read as steps or the other way round.
// A child whose parent stopped listening exits with status 3.
void SendStep(int fd, char step);
void SendReport(int fd, const void* data, std::size_t size);
template <class T>
void SendReport(int fd, const T& value) {
  SendReport(fd, &value, sizeof value);
}

// Reads the next step letter, skipping any report before it, waiting up to
// `timeoutMs`; false on a time-out, an error or the end of the pipe.
bool ReadStep(int fd, char* step, int timeoutMs);
// Reads the next report into `out`, skipping the steps before it; false on a
// time-out, the end of the pipe or a report of another size.
bool ReadReport(int fd, void* out, std::size_t size, int timeoutMs);
template <class T>
bool ReadReport(int fd, T* out, int timeoutMs) {
  return ReadReport(fd, out, sizeof *out, timeoutMs);
}

// A kill campaign over one data folder: a set-up child that must end by
// itself, rounds of playing children each killed with SIGKILL after the n-th
// report of a chosen step (and a random moment more), and a finishing child
// that must end by itself. Every child first reports its `Counts` as the
// start found them; the finishing child reports them again at its end. A
// child reports a step with SendStep.
struct KillCampaign {
  // Starts a child of the campaign and gives the pipe's read end in `*fd`.
  std::function<pid_t(int*fd)> setUp, play, finish;
  std::string steps;     // the step aimed at in round r is steps[r % size]
  std::string mustKill;  // the steps every campaign must have killed after
  int rounds = 0;
  unsigned seed = 0;
  // How many reports of the step to wait for in a round.
  std::function<int(char step, std::mt19937& random)> occurrence = [](char, std::mt19937& r) {
    return 1 + int(r() % 2);
  };
  char done = 0;  // a playing child's "nothing left to play" letter; ends the rounds
  int stepTimeoutMs = 30000;
  int finishTimeoutMs = 120000;
  std::string unfinished = "the finishing child did not report its end";
  std::function<std::string(char)> stepName = [](char c) { return std::string(1, c); };
};

// A campaign whose three kinds of child are one starter's three modes.
template <class Mode, class Start>
KillCampaign CampaignOfModes(Start start, Mode setUp, Mode play, Mode finish) {
  KillCampaign k;
  k.setUp = [start, setUp](int* fd) { return start(setUp, fd); };
  k.play = [start, play](int* fd) { return start(play, fd); };
  k.finish = [start, finish](int* fd) { return start(finish, fd); };
  return k;
}

// Runs the campaign; `expect(counts, when)` checks every start and the end.
// The counts at the finishing child's end are left in `*atEnd`.
template <class Counts>
void RunKillCampaign(const KillCampaign& k,
                     const std::function<void(const Counts&, const std::string&)>& expect,
                     Counts* atEnd) {
  int fd = -1, status = 0;
  const pid_t setUp = k.setUp(&fd);
  ASSERT_GT(setUp, 0);
  ASSERT_EQ(waitpid(setUp, &status, 0), setUp);
  close(fd);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  std::mt19937 random(k.seed);
  std::map<char, int> killedAt;
  bool done = false;
  for (int round = 0; round < k.rounds && !done; ++round) {
    const char target = k.steps[std::size_t(round) % k.steps.size()];
    SCOPED_TRACE("round " + std::to_string(round) + ", kill after: " + k.stepName(target));
    const pid_t pid = k.play(&fd);
    ASSERT_GT(pid, 0);
    Counts atStart;
    ASSERT_TRUE(ReadReport(fd, &atStart, 60000)) << "the child did not start";
    expect(atStart, "at the start of round " + std::to_string(round));
    const int occurrence = k.occurrence(target, random);
    int seen = 0;
    char c = 0;
    while (seen < occurrence && ReadStep(fd, &c, k.stepTimeoutMs)) {
      if (c == target) ++seen;
      if (k.done && c == k.done) break;
    }
    done = k.done && c == k.done;
    if (seen == occurrence) ++killedAt[target];
    if (!done) std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
    kill(pid, SIGKILL);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(fd);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
  }
  for (char step : k.mustKill)
    EXPECT_GT(killedAt[step], 0) << "never killed after " << k.stepName(step);

  const pid_t last = k.finish(&fd);
  ASSERT_GT(last, 0);
  Counts atStart;
  ASSERT_TRUE(ReadReport(fd, &atStart, 60000));
  expect(atStart, "at the last start");
  ASSERT_TRUE(ReadReport(fd, atEnd, k.finishTimeoutMs)) << k.unfinished;
  ASSERT_EQ(waitpid(last, &status, 0), last);
  close(fd);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  expect(*atEnd, "at the end");
}

}  // namespace testsupport
