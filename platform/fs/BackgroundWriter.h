#pragma once
// One worker thread that runs durable writes (the preferences commit, atomic
// file writes) off the frame, in the order they were handed over. Flush() waits
// for everything handed over so far, e.g. before quitting.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

class BackgroundWriter {
 public:
  BackgroundWriter();
  // Runs what is still queued, then stops the thread.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // `task` runs on the writer thread; it must not call back into game code.
  void Post(std::function<void()> task);
  // Hands the bytes over and returns at once; the write itself is WriteFileAtomic.
  void WriteFileAtomic(std::filesystem::path target, std::string bytes);
  // Waits until every task posted before the call has run.
  void WaitIdle();
  // WaitIdle(), then false when a background file write failed since the
  // previous Flush (each failure is logged).
  bool Flush();
  // Tasks posted and not finished yet.
  std::size_t Pending() const;
  // True on the writer thread (for checks in tasks).
  bool OnWriterThread() const;

 private:
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> tasks_;
  std::size_t running_ = 0;
  unsigned long long posted_ = 0;
  unsigned long long finished_ = 0;
  int failures_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace platform
