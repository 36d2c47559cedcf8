/*
 * Forks a child and carries its framed messages to the parent over a pipe. The child sends steps
 * and reports; the parent's two read functions share one frame reader and discard frames of the
 * kind they were not asked for. A discarded frame is gone, so the parent must read in the order in
 * which the child writes. One deadline covers a whole read call, however many frames it skips.
 */
#include "tests/support/ChildProcess.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace testsupport {

pid_t ForkWithPipe(const std::function<void(int writeFd)>& body, int* readFd) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    body(fds[1]);
    // _exit skips the exit handlers and static destructors that the child inherited from the test
    // process.
    _exit(0);
  }
  // The parent must drop its copy of the write end, or its reads would not see the end of the pipe
  // when the child dies.
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return -1;
  }
  *readFd = fds[0];
  return pid;
}

namespace {

constexpr char kStepFrame = 'S';
constexpr char kReportFrame = 'R';

// Reads exactly `size` bytes by `deadline`; false on a time-out, an error or
// the end of the pipe.
bool ReadFully(int fd, void* out, std::size_t size,
               std::chrono::steady_clock::time_point deadline) {
  auto* bytes = static_cast<char*>(out);
  std::size_t got = 0;
  while (got < size) {
    // The time left is worked out anew on each turn, so partial reads and interrupted calls do not
    // extend the wait. Less than a whole millisecond rounds down to 0 and counts as a time-out.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, int(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t n = read(fd, bytes + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += std::size_t(n);
  }
  return true;
}

// A partial write is not continued: the child exits with status 3.
void WriteAll(int fd, const std::vector<char>& frame) {
  if (write(fd, frame.data(), frame.size()) != static_cast<ssize_t>(frame.size())) _exit(3);
}

// One frame: its kind, and its step letter or its report bytes.
struct Frame {
  char kind = 0;
  char step = 0;
  std::vector<char> report;
};

bool ReadFrame(int fd, Frame* frame, std::chrono::steady_clock::time_point deadline) {
  if (!ReadFully(fd, &frame->kind, 1, deadline)) return false;
  if (frame->kind == kStepFrame) return ReadFully(fd, &frame->step, 1, deadline);
  // The length of an unknown kind of frame cannot be known, so the reader could not find the next
  // frame and gives up.
  if (frame->kind != kReportFrame) return false;
  uint32_t size = 0;
  if (!ReadFully(fd, &size, sizeof size, deadline)) return false;
  frame->report.resize(size);
  return ReadFully(fd, frame->report.data(), size, deadline);
}

std::chrono::steady_clock::time_point After(int timeoutMs) {
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
}

}  // namespace

void SendStep(int fd, char step) {
  WriteAll(fd, {kStepFrame, step});
}

void SendReport(int fd, const void* data, std::size_t size) {
  // The layout is the kind byte, a 4-byte length and the data, so a 12-byte report makes a frame
  // of 17 bytes. The length is in the machine's own byte order, which the forked reader shares.
  std::vector<char> frame(1 + sizeof(uint32_t) + size);
  frame[0] = kReportFrame;
  const auto length = uint32_t(size);
  std::memcpy(frame.data() + 1, &length, sizeof length);
  std::memcpy(frame.data() + 1 + sizeof length, data, size);
  WriteAll(fd, frame);
}

bool ReadStep(int fd, char* step, int timeoutMs) {
  const auto deadline = After(timeoutMs);
  Frame frame;
  while (ReadFrame(fd, &frame, deadline)) {
    if (frame.kind != kStepFrame) continue;
    *step = frame.step;
    return true;
  }
  return false;
}

bool ReadReport(int fd, void* out, std::size_t size, int timeoutMs) {
  const auto deadline = After(timeoutMs);
  Frame frame;
  while (ReadFrame(fd, &frame, deadline)) {
    if (frame.kind != kReportFrame) continue;
    // The frame has already been taken off the pipe at this point, so a report of the wrong size
    // cannot be read again.
    if (frame.report.size() != size) return false;
    std::memcpy(out, frame.report.data(), size);
    return true;
  }
  return false;
}

}  // namespace testsupport
