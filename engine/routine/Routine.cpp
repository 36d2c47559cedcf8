/*
 * Connects coroutine frames to the scheduler. Awaiting a nested Routine transfers control into the
 * child frame, and the child's end transfers it back to the parent. Both share one RoutineTask, so
 * a wait inside the child parks the whole chain at its innermost frame. The promise's task must be
 * set before the body runs, because the awaitables reach the scheduler through it.
 */
#include "engine/routine/Routine.h"

#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& promise = h.promise();
  // A nested routine has a continuation, so rootDone is set just for the outermost one.
  if (promise.continuation) return promise.continuation;
  if (promise.task) promise.task->rootDone = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  exception = std::current_exception();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  auto& child = handle_.promise();
  child.task = parent.promise().task;
  child.continuation = parent;
  return handle_;
}

void Routine::await_resume() {
  // An error climbs one awaiting routine at a time; uncaught at the root, it is logged by Resume.
  if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

void RoutineHandle::Stop() {
  if (IsRunning() && status_->scheduler) status_->scheduler->Stop(status_->id);
  status_.reset();
}

void RoutineHandle::await_suspend(Routine::Handle h) {
  auto* task = h.promise().task;
  // The closure shares the status, so the wait still ends if this handle is reset.
  auto status = status_;
  task->scheduler->WaitCondition(
      *task, h, [status] { return status->finished; }, true);
}

void WaitForSeconds::await_suspend(Routine::Handle h) {
  auto* task = h.promise().task;
  task->scheduler->WaitTime(*task, h, seconds, realtime);
}

void WaitForFrame::await_suspend(Routine::Handle h) {
  auto* task = h.promise().task;
  task->scheduler->WaitFrame(*task, h, endOfFrame);
}

void WaitForCondition::await_suspend(Routine::Handle h) {
  auto* task = h.promise().task;
  task->scheduler->WaitCondition(*task, h, condition, until);
}

}  // namespace engine
