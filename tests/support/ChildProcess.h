#pragma once
// Kill-and-restart tests run the game in forked children that report their
// progress through a pipe, so the parent can kill them at a chosen moment.

#include <sys/types.h>

#include <cstddef>
#include <functional>

namespace testsupport {

// Forks a child that runs `body` with the pipe's write end and then ends
// (with status 0 should `body` return). The parent gets the read end in
// `*readFd`; -1 when the pipe or the fork failed.
pid_t ForkWithPipe(const std::function<void(int writeFd)>& body, int* readFd);

// Reads exactly `size` bytes from `fd`, waiting up to `timeoutMs` in all;
// false on a time-out, an error or the end of the pipe.
bool ReadFully(int fd, void* out, std::size_t size, int timeoutMs);

}  // namespace testsupport
