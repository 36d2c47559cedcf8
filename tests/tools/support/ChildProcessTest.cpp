// The kill tests' pipe: a child's steps and reports arrive framed, so a
// report is read whole whatever steps come before it, and a report whose
// bytes look like step letters is never taken for steps.

#include <gtest/gtest.h>

#include "tests/support/ChildProcess.h"

namespace testsupport {
namespace {

struct Report {
  char letters[4];
  long long amount;
};

int WaitFor(pid_t pid) {
  int status = -1;
  waitpid(pid, &status, 0);
  return status;
}

TEST(ChildProcessTest, StepsAndReportsAreReadInTheirOwnFrames) {
  int fd = -1;
  const pid_t pid = ForkWithPipe(
      [](int out) {
        SendReport(out, Report{{'k', 'k', 'k', 'k'}, 1});
        SendStep(out, 'a');
        SendReport(out, Report{{'a', 'b', 'c', 'd'}, 2});  // skipped by the step read
        SendStep(out, 'b');
        SendStep(out, 'c');  // skipped by the report read
        SendReport(out, Report{{'w', 'x', 'y', 'z'}, 3});
      },
      &fd);
  ASSERT_GT(pid, 0);
  Report report{};
  ASSERT_TRUE(ReadReport(fd, &report, 5000));
  EXPECT_EQ(report.amount, 1);
  char step = 0;
  ASSERT_TRUE(ReadStep(fd, &step, 5000));
  EXPECT_EQ(step, 'a');
  ASSERT_TRUE(ReadStep(fd, &step, 5000));
  EXPECT_EQ(step, 'b') << "a report between two steps is no step";
  ASSERT_TRUE(ReadReport(fd, &report, 5000));
  EXPECT_EQ(report.amount, 3);
  EXPECT_EQ(std::string(report.letters, 4), "wxyz");
  EXPECT_FALSE(ReadStep(fd, &step, 5000)) << "the pipe ends with the child";
  close(fd);
  EXPECT_EQ(WaitFor(pid), 0);
}

TEST(ChildProcessTest, AReportOfAnotherSizeOrNoReportIsAFailure) {
  int fd = -1;
  const pid_t pid = ForkWithPipe([](int out) { SendReport(out, int(7)); }, &fd);
  ASSERT_GT(pid, 0);
  Report report{};
  EXPECT_FALSE(ReadReport(fd, &report, 5000));
  EXPECT_FALSE(ReadReport(fd, &report, 5000));
  close(fd);
  WaitFor(pid);
}

}  // namespace
}  // namespace testsupport
