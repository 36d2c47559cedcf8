/*
 * Collects callbacks under a mutex and runs them outside it, in posting order: Drain swaps the
 * list out first, so a running task can Post without deadlocking.
 */
#include "engine/core/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> task) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(task));
}

int MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(pending_);
  }
  for (auto& task : batch) task();
  return static_cast<int>(batch.size());
}

bool MainThreadQueue::Empty() const {
  std::lock_guard lock(mutex_);
  return pending_.empty();
}

}  // namespace engine
