#pragma once
// Hands work from I/O threads to the main thread. Any thread may Post; the
// frame loop calls Drain once per frame, so every callback runs on the main thread.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  void Post(std::function<void()> task);
  // Runs everything posted before the call; tasks posted while draining wait
  // for the next Drain. Returns how many ran.
  int Drain();
  bool Empty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace engine
