#pragma once
// Runs every started routine: time waits sit in two heaps keyed by wake time,
// so thousands of waiting routines cost nothing until they are due.

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <unordered_map>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Clock;

struct RoutineTask {
  enum class WaitKind { None, Time, Realtime, NextFrame, EndOfFrame, Condition, Result };

  uint64_t id = 0;
  const void* owner = nullptr;
  Routine::Handle root{};
  std::coroutine_handle<> resumePoint{};
  WaitKind wait = WaitKind::None;
  uint64_t waitSeq = 0;  // bumps at every wait so stale heap entries are skipped
  std::function<bool()> condition;
  bool conditionUntil = true;
  bool running = false;
  bool stopRequested = false;
  bool rootDone = false;
  std::shared_ptr<RoutineStatus> status;
  RoutineScheduler* scheduler = nullptr;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Starts `routine` for `owner` and runs it up to its first wait.
  RoutineHandle Start(Routine routine, const void* owner);
  void Stop(uint64_t id);
  void StopAllOf(const void* owner);
  void StopAll();

  // Called first in every frame: waits begun from here on belong to this
  // frame and resume no earlier than the next one.
  void BeginFrame() { ++frame_; }
  // Frame phases: after the updates, and at the end of the frame.
  void RunFrameWaits();
  void RunEndOfFrameWaits();

  std::size_t Count() const { return tasks_.size(); }

  // Called by the awaitables.
  void WaitTime(RoutineTask& task, std::coroutine_handle<> h, double seconds, bool realtime);
  void WaitFrame(RoutineTask& task, std::coroutine_handle<> h, bool endOfFrame);
  void WaitCondition(RoutineTask& task, std::coroutine_handle<> h, std::function<bool()> cond,
                     bool until);
  // Parks the routine until WakeResult names this wait (see Pending.h).
  void WaitResult(RoutineTask& task, std::coroutine_handle<> h);
  // The result a routine waits for has arrived: it resumes in the next
  // routine phase (this frame's, if that has not run yet).
  void WakeResult(uint64_t id, uint64_t waitSeq);

 private:
  struct TimedEntry {
    double wakeAt;
    uint64_t order;  // FIFO among equal wake times
    uint64_t id;
    uint64_t seq;
    uint64_t frame;  // the frame the wait began in
    bool operator>(const TimedEntry& o) const {
      return wakeAt != o.wakeAt ? wakeAt > o.wakeAt : order > o.order;
    }
  };
  using TimedHeap =
      std::priority_queue<TimedEntry, std::vector<TimedEntry>, std::greater<TimedEntry>>;
  struct Waiting {
    uint64_t id;
    uint64_t seq;
    uint64_t frame;
  };

  RoutineTask* Find(uint64_t id, uint64_t seq);
  void Resume(RoutineTask& task);
  void Destroy(uint64_t id);
  void RunDue(TimedHeap& heap, double now);
  // Resumes the routines of `list`; with `holdThisFrame`, those whose wait
  // began in this frame stay in it.
  void RunList(std::vector<Waiting>& list, bool holdThisFrame);

  const Clock& clock_;
  std::unordered_map<uint64_t, std::unique_ptr<RoutineTask>> tasks_;
  TimedHeap scaled_, realtime_;
  std::vector<Waiting> nextFrame_, endOfFrame_, conditions_, results_;
  uint64_t nextId_ = 1;
  uint64_t order_ = 0;
  uint64_t frame_ = 0;
  std::vector<TimedEntry> dueScratch_;
  std::unordered_map<const void*, std::vector<uint64_t>> owners_;
};

}  // namespace engine
