#pragma once
// Timed routines as C++20 coroutines. A routine is started by a component (its
// owner) and stopped with it; it runs synchronously up to its first wait:
//
//   engine::Routine Blink() {
//     while (true) {
//       co_await engine::Wait(0.5);        // scaled seconds
//       co_await engine::NextFrame();
//       co_await engine::WaitUntil([&] { return ready; });
//       co_await Other();                  // a nested routine, run to its end
//       Reply r = co_await reply;          // a result that arrives later (Pending.h)
//     }
//   }

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class RoutineScheduler;
struct RoutineTask;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;  // the routine awaiting this one
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it as a nested step of the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume();

  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_{};
};

// Shared status of a started routine; outlives the routine and the scheduler.
struct RoutineStatus {
  bool finished = false;
  uint64_t id = 0;
  RoutineScheduler* scheduler = nullptr;
};

// Refers to a started routine. Copies refer to the same routine; dropping a
// handle does not stop it.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineStatus> status) : status_(std::move(status)) {}
  bool IsRunning() const { return status_ && !status_->finished; }
  explicit operator bool() const { return IsRunning(); }
  // Stops the routine if it still runs; the handle becomes empty.
  void Stop();
  void Reset() { status_.reset(); }
  const std::shared_ptr<RoutineStatus>& status() const { return status_; }

  // Awaiting a handle waits until that routine has finished or was stopped.
  bool await_ready() const noexcept { return !IsRunning(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<RoutineStatus> status_;
};

// --- Awaitables -----------------------------------------------------------

struct WaitForSeconds {
  double seconds;
  bool realtime;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

struct WaitForFrame {
  bool endOfFrame;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

struct WaitForCondition {
  std::function<bool()> condition;
  bool until;  // true: wait until condition holds; false: wait while it holds
  bool await_ready() const { return condition() == until; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Scaled game seconds (stops while the time scale is 0).
inline WaitForSeconds Wait(double seconds) {
  return {seconds, false};
}
// Real seconds, unaffected by the time scale.
inline WaitForSeconds WaitRealtime(double seconds) {
  return {seconds, true};
}
// Resume in the next frame, after its updates.
inline WaitForFrame NextFrame() {
  return {false};
}
// Resume at the end of this frame, after rendering.
inline WaitForFrame EndOfFrame() {
  return {true};
}
inline WaitForCondition WaitUntil(std::function<bool()> condition) {
  return {std::move(condition), true};
}
inline WaitForCondition WaitWhile(std::function<bool()> condition) {
  return {std::move(condition), false};
}

}  // namespace engine
