/*
 * Runs queued tasks one at a time on a single thread. Callers add to the queue under the mutex and
 * wake the thread; counts of posted and finished tasks let a caller wait for the work queued so
 * far.
 */
#include "platform/fs/BackgroundWriter.h"

#include "platform/fs/AtomicFile.h"

namespace platform {

BackgroundWriter::BackgroundWriter() : thread_([this] { Run(); }) {}

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void BackgroundWriter::Post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    ++posted_;
  }
  wake_.notify_one();
}

void BackgroundWriter::WriteFileAtomic(std::filesystem::path target, std::string bytes) {
  Post([this, target = std::move(target), bytes = std::move(bytes)] {
    if (!platform::WriteFileAtomic(target, bytes)) {
      std::lock_guard lock(mutex_);
      ++failures_;
    }
  });
}

void BackgroundWriter::WaitIdle() {
  std::unique_lock lock(mutex_);
  const unsigned long long target = posted_;
  // Waits for the count seen at entry, so later posts do not prolong it. A task calling this would
  // wait for itself, so the writer thread returns at once.
  if (!OnWriterThread()) idle_.wait(lock, [&] { return finished_ >= target; });
}

bool BackgroundWriter::Flush() {
  WaitIdle();
  std::lock_guard lock(mutex_);
  const bool ok = failures_ == 0;
  failures_ = 0;
  return ok;
}

std::size_t BackgroundWriter::Pending() const {
  std::lock_guard lock(mutex_);
  return tasks_.size() + running_;
}

bool BackgroundWriter::OnWriterThread() const {
  return std::this_thread::get_id() == thread_.get_id();
}

void BackgroundWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !tasks_.empty(); });
    if (tasks_.empty()) return;  // stopping, and everything has run
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    ++running_;
    // The task runs unlocked, so posting is not held up and a failed file write can lock the mutex
    // to count itself.
    lock.unlock();
    task();
    lock.lock();
    --running_;
    ++finished_;
    idle_.notify_all();
  }
}

}  // namespace platform
