#pragma once
// A result that arrives later, awaited by routines. Threading: main thread
// only. A producer on another thread (an I/O callback) posts the fulfilment
// through the engine's MainThreadQueue.
//
// The producer keeps a Promise and fulfils it once; every routine that awaits
// one of its Pendings gets a copy of the value:
//
//   engine::Promise<Reply> promise;
//   http.Get(url, [promise](const Response& r) mutable { promise.Fulfil(Parse(r)); });
//   return promise.pending();                    // hand this to the awaiters
//
//   engine::Routine Refresh(engine::Pending<Reply> reply) {
//     Reply r = co_await reply;                  // suspends until fulfilled
//     Show(r);
//   }
//
// - A result already fulfilled resumes the routine at once, in the same step
//   (as WaitUntil does when its condition already holds).
// - Otherwise the routine resumes in the routine phase of the frame the result
//   arrives in (after the updates), or of the next frame when the result
//   arrives after that phase.
// - Any number of routines may await the same result.
// - A routine stopped while it awaits (its owner destroyed or deactivated, the
//   engine gone) is never resumed and leaves nothing behind; fulfilling after
//   every awaiter is gone is harmless.
// - A result nobody fulfils leaves its awaiters waiting until their owners
//   stop them. A second Fulfil is refused (logged); the first value stays.
// - Awaiting an empty Pending (default-made) is logged, and the routine waits
//   until its owner stops it.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

namespace detail {

// A routine parked on a result: resumed through its scheduler if it still runs.
struct ResultWaiter {
  std::shared_ptr<RoutineStatus> status;
  uint64_t waitSeq = 0;
};

// Parks the routine of `h` until WakeWaiters names it.
ResultWaiter ParkOnResult(Routine::Handle h);
// Hands every waiter that still runs back to its scheduler; empties the list.
void WakeWaiters(std::vector<ResultWaiter>& waiters);
// Drops the waiters whose routines ended meanwhile.
void PruneWaiters(std::vector<ResultWaiter>& waiters);
void LogEmptyPending();
void LogSecondFulfil();

template <typename T>
struct ResultState {
  std::optional<T> value;
  std::vector<ResultWaiter> waiters;
};

}  // namespace detail

template <typename T>
class Promise;

// The consumer side: copyable, awaitable by routines.
template <typename T>
class Pending {
 public:
  Pending() = default;

  bool IsReady() const { return state_ && state_->value.has_value(); }
  // The value once fulfilled, else nullptr.
  const T* Peek() const { return IsReady() ? &*state_->value : nullptr; }

  bool await_ready() const noexcept { return IsReady(); }
  void await_suspend(Routine::Handle h) {
    detail::ResultWaiter waiter = detail::ParkOnResult(h);
    if (!state_) {
      detail::LogEmptyPending();
      return;
    }
    detail::PruneWaiters(state_->waiters);
    state_->waiters.push_back(std::move(waiter));
  }
  T await_resume() const { return *state_->value; }

 private:
  friend class Promise<T>;
  explicit Pending(std::shared_ptr<detail::ResultState<T>> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::ResultState<T>> state_;
};

// The producer side. Copies share the one result, so a copy can ride in a
// callback.
template <typename T>
class Promise {
 public:
  Promise() : state_(std::make_shared<detail::ResultState<T>>()) {}

  Pending<T> pending() const { return Pending<T>(state_); }
  bool IsFulfilled() const { return state_->value.has_value(); }

  // Stores the value and wakes the awaiting routines; false (logged) when the
  // result was already fulfilled.
  bool Fulfil(T value) {
    if (state_->value.has_value()) {
      detail::LogSecondFulfil();
      return false;
    }
    state_->value.emplace(std::move(value));
    detail::WakeWaiters(state_->waiters);
    return true;
  }

 private:
  std::shared_ptr<detail::ResultState<T>> state_;
};

}  // namespace engine
