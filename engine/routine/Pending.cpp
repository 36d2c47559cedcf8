/*
 * Links results to the scheduler. Parking a routine yields its status and wait number; waking
 * hands that pair to WakeResult, which queues the resume and does not run the routine.
 */
#include "engine/routine/Pending.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine::detail {

ResultWaiter ParkOnResult(Routine::Handle h) {
  RoutineTask* task = h.promise().task;
  task->scheduler->WaitResult(*task, h);
  // Read after WaitResult has raised waitSeq; the earlier number would name the previous wait, and
  // Find would drop the wake as stale.
  return {task->status, task->waitSeq};
}

void WakeWaiters(std::vector<ResultWaiter>& waiters) {
  std::vector<ResultWaiter> batch;
  batch.swap(waiters);
  for (const ResultWaiter& w : batch) {
    // A finished status means the routine ended or its scheduler is gone.
    if (!w.status || w.status->finished || !w.status->scheduler) continue;
    w.status->scheduler->WakeResult(w.status->id, w.waitSeq);
  }
}

void PruneWaiters(std::vector<ResultWaiter>& waiters) {
  std::erase_if(waiters, [](const ResultWaiter& w) { return !w.status || w.status->finished; });
}

void LogEmptyPending() {
  Log::Error("Routine awaits an empty result: it waits until its owner stops it");
}

void LogSecondFulfil() {
  Log::Error("Result fulfilled twice: the second value is ignored");
}

}  // namespace engine::detail
