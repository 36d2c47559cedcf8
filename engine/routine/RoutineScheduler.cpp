/*
 * Runs started routines in the phases of a frame. A RoutineTask lives in tasks_ from Start to
 * Destroy. Each wait stores the coroutine to resume and raises waitSeq; the task id and that
 * number then go into a queue, at once or, for a result, when WakeResult is called. The passes
 * look entries up through Find and call Resume, which runs the routine to its next wait or its
 * end. Entries hold ids and not pointers, so those of a stopped routine are skipped.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  StopAll();
}

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner) {
  Routine::Handle root = routine.Release();
  if (!root) return {};
  auto task = std::make_unique<RoutineTask>();
  task->id = nextId_++;
  task->owner = owner;
  task->root = root;
  task->resumePoint = root;
  task->scheduler = this;
  task->status = std::make_shared<RoutineStatus>();
  task->status->id = task->id;
  task->status->scheduler = this;
  root.promise().task = task.get();
  // Held here because a routine that ends in its first step has its task destroyed inside Resume.
  auto status = task->status;
  RoutineTask* raw = task.get();
  // Registered before the first step, so a StopAllOf called during that step reaches this routine
  // too.
  owners_[owner].push_back(raw->id);
  tasks_.emplace(raw->id, std::move(task));
  Resume(*raw);
  return RoutineHandle(status);
}

void RoutineScheduler::Stop(uint64_t id) {
  auto it = tasks_.find(id);
  if (it == tasks_.end()) return;
  if (it->second->running) {
    // A frame cannot be destroyed while it executes; Resume destroys it once control comes back.
    it->second->stopRequested = true;
  } else {
    Destroy(id);
  }
}

void RoutineScheduler::StopAllOf(const void* owner) {
  auto it = owners_.find(owner);
  if (it == owners_.end()) return;
  // A copy, since Destroy erases ids from the original and drops the map entry with the last one.
  std::vector<uint64_t> ids = it->second;
  for (uint64_t id : ids) Stop(id);
}

void RoutineScheduler::StopAll() {
  std::vector<uint64_t> ids;
  ids.reserve(tasks_.size());
  for (auto& [id, task] : tasks_) ids.push_back(id);
  for (uint64_t id : ids) Stop(id);
}

RoutineTask* RoutineScheduler::Find(uint64_t id, uint64_t seq) {
  auto it = tasks_.find(id);
  if (it == tasks_.end()) return nullptr;
  RoutineTask* task = it->second.get();
  // An entry queued under wait 3 finds nothing once the task is at wait 4. The running check
  // covers the time between, when the number is still the old one.
  if (task->waitSeq != seq || task->running || task->stopRequested) return nullptr;
  return task;
}

void RoutineScheduler::Resume(RoutineTask& task) {
  auto point = task.resumePoint;
  // Cleared before resuming, because the routine stores its next resume point during the call.
  task.resumePoint = {};
  task.wait = RoutineTask::WaitKind::None;
  task.running = true;
  point.resume();
  task.running = false;
  if (task.rootDone) {
    // The exception lives in the root's promise, so it is read before Destroy frees that frame.
    if (auto ex = task.root.promise().exception) {
      try {
        std::rethrow_exception(ex);
      } catch (const std::exception& e) {
        Log::Error("Routine stopped by an error: ", e.what());
      } catch (...) {
        Log::Error("Routine stopped by an unknown error");
      }
    }
    Destroy(task.id);
  } else if (task.stopRequested) {
    Destroy(task.id);
  }
}

void RoutineScheduler::Destroy(uint64_t id) {
  auto it = tasks_.find(id);
  if (it == tasks_.end()) return;
  // Taken out of the map before the frame is destroyed, so a destructor in that frame that calls
  // Stop with this id finds nothing to destroy again.
  std::unique_ptr<RoutineTask> task = std::move(it->second);
  tasks_.erase(it);
  auto owner = owners_.find(task->owner);
  if (owner != owners_.end()) {
    std::erase(owner->second, id);
    if (owner->second.empty()) owners_.erase(owner);
  }
  task->status->finished = true;
  // Destroying the root frame also destroys any nested routine it awaits.
  if (task->root) task->root.destroy();
}

void RoutineScheduler::WaitTime(RoutineTask& task, std::coroutine_handle<> h, double seconds,
                                bool realtime) {
  task.wait = realtime ? RoutineTask::WaitKind::Realtime : RoutineTask::WaitKind::Time;
  task.resumePoint = h;
  ++task.waitSeq;
  // At time 10 a wait of 0.5 gets wakeAt 10.5; order_ keeps equal times in the order they began.
  double now = realtime ? clock_.realtimeSinceStartup() : clock_.time();
  (realtime ? realtime_ : scaled_).push({now + seconds, order_++, task.id, task.waitSeq, frame_});
}

void RoutineScheduler::WaitFrame(RoutineTask& task, std::coroutine_handle<> h, bool endOfFrame) {
  task.wait = endOfFrame ? RoutineTask::WaitKind::EndOfFrame : RoutineTask::WaitKind::NextFrame;
  task.resumePoint = h;
  ++task.waitSeq;
  (endOfFrame ? endOfFrame_ : nextFrame_).push_back({task.id, task.waitSeq, frame_});
}

void RoutineScheduler::WaitCondition(RoutineTask& task, std::coroutine_handle<> h,
                                     std::function<bool()> cond, bool until) {
  task.wait = RoutineTask::WaitKind::Condition;
  task.resumePoint = h;
  task.condition = std::move(cond);
  task.conditionUntil = until;
  ++task.waitSeq;
  conditions_.push_back({task.id, task.waitSeq, frame_});
}

void RoutineScheduler::WaitResult(RoutineTask& task, std::coroutine_handle<> h) {
  task.wait = RoutineTask::WaitKind::Result;
  task.resumePoint = h;
  ++task.waitSeq;
}

void RoutineScheduler::WakeResult(uint64_t id, uint64_t waitSeq) {
  // Only queues the wake, so an awaiter does not run inside the producer's Fulfil call.
  results_.push_back({id, waitSeq, frame_});
}

void RoutineScheduler::RunDue(TimedHeap& heap, double now) {
  dueScratch_.clear();
  // A small tolerance: frame times summed in floating point must not push a
  // wait that is due now into the next frame.
  constexpr double kEpsilon = 1e-6;
  std::vector<TimedEntry> thisFrame;
  // With now at 10.4999995, an entry for 10.5 counts as due, as the limit is 10.5000005.
  while (!heap.empty() && heap.top().wakeAt <= now + kEpsilon) {
    // A wait begun in this frame (a zero wait from an update) is due next frame.
    (heap.top().frame == frame_ ? thisFrame : dueScratch_).push_back(heap.top());
    heap.pop();
  }
  // Put back after the loop; pushed during it, they would be popped again without end.
  for (const auto& entry : thisFrame) heap.push(entry);
  // Resumed routines may push new waits; those wait for a later frame.
  std::vector<TimedEntry> due;
  due.swap(dueScratch_);
  for (const auto& entry : due) {
    if (RoutineTask* task = Find(entry.id, entry.seq)) Resume(*task);
  }
  due.clear();
  // Keeps the larger buffer, so later passes need not allocate it again.
  if (dueScratch_.capacity() < due.capacity()) dueScratch_.swap(due);
}

void RoutineScheduler::RunList(std::vector<Waiting>& list, bool holdThisFrame) {
  // Resumed routines may wait again; those go into `list` for a later run.
  std::vector<Waiting> batch;
  batch.swap(list);
  for (const auto& entry : batch) {
    if (holdThisFrame && entry.frame == frame_) {
      list.push_back(entry);
    } else if (RoutineTask* task = Find(entry.id, entry.seq)) {
      Resume(*task);
    }
  }
}

void RoutineScheduler::RunFrameWaits() {
  // Next-frame waits begun in this frame (from input, a start or an update)
  // stay for the next frame.
  RunList(nextFrame_, true);
  // Results that arrived since the last pass, in the order they arrived.
  RunList(results_, false);
  // A result fulfilled by a routine resumed from here on misses the results pass above, so its
  // awaiters resume next frame. One fulfilled by a next-frame routine still makes this pass.
  RunDue(scaled_, clock_.time());
  RunDue(realtime_, clock_.realtimeSinceStartup());
  if (!conditions_.empty()) {
    std::vector<Waiting> batch;
    batch.swap(conditions_);
    for (const auto& entry : batch) {
      RoutineTask* task = Find(entry.id, entry.seq);
      if (!task) continue;
      bool holds = task->condition();
      // The condition may have stopped its own routine.
      task = Find(entry.id, entry.seq);
      if (!task) continue;
      // WaitUntil resumes on true and WaitWhile on false, because conditionUntil holds the value
      // to match.
      if (holds == task->conditionUntil) {
        // Cleared before Resume, after which the task may be gone or hold the condition of a new
        // wait.
        task->condition = nullptr;
        Resume(*task);
      } else {
        conditions_.push_back(entry);
      }
    }
  }
}

void RoutineScheduler::RunEndOfFrameWaits() {
  // Waits begun this frame are not held back, but a routine that waits again here lands in the
  // emptied list and resumes at the next call.
  RunList(endOfFrame_, false);
}

}  // namespace engine
