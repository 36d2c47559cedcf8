#include "tests/support/ChildProcess.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>

namespace testsupport {

pid_t ForkWithPipe(const std::function<void(int writeFd)>& body, int* readFd) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    body(fds[1]);
    _exit(0);
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return -1;
  }
  *readFd = fds[0];
  return pid;
}

bool ReadFully(int fd, void* out, std::size_t size, int timeoutMs) {
  auto* bytes = static_cast<char*>(out);
  std::size_t got = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (got < size) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, int(left.count())) <= 0) return false;
    const ssize_t n = read(fd, bytes + got, size - got);
    if (n <= 0) return false;
    got += std::size_t(n);
  }
  return true;
}

}  // namespace testsupport
