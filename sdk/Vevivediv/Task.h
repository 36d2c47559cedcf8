#pragma once
// The SDK's asynchronous operations: every operation returns a Task that the
// caller may await or drop. A Task is a C++20 coroutine that starts at once
// and runs synchronously up to its first wait:
//
//   Task<std::string> Name() {
//     std::string id = co_await provider.GetUserId();   // waits for another task
//     co_return "user " + id;
//   }
//   Name();                                              // fire-and-forget
//
// A dropped Task keeps running until it finishes; its coroutine frame frees
// itself at the end. An error thrown inside ends the task with that error,
// which reaches whoever awaits it and is dropped otherwise.
//
// A task finished by someone else (a reply, a callback) comes from a
// TaskCompletionSource. Destroying the source before it has finished ends its
// task with a BrokenPromise error, so no waiting coroutine is left hanging.
//
// Threading: tasks are created, finished and awaited on the main thread; an
// awaiting coroutine resumes on the thread that finishes the awaited task.
// One coroutine at a time may await a given task.

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace game {

template <typename T = void>
class Task;
template <typename T = void>
class TaskCompletionSource;

// A task whose source went away without finishing it.
class BrokenPromise : public std::runtime_error {
 public:
  BrokenPromise() : std::runtime_error("the task was abandoned before it finished") {}
};

namespace detail {

struct Unit {};
template <typename T>
using TaskValue = std::conditional_t<std::is_void_v<T>, Unit, T>;

template <typename T>
struct TaskState {
  bool done = false;
  std::optional<TaskValue<T>> value;
  std::exception_ptr error;
  std::coroutine_handle<> continuation;

  // Marks the task done and hands back the coroutine waiting for it, if any.
  std::coroutine_handle<> Finish() {
    done = true;
    return std::exchange(continuation, {});
  }
};

template <typename T>
struct TaskPromiseBase {
  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

  std::suspend_never initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <typename Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept {
      // The frame frees itself; the state lives on with the Task objects.
      std::shared_ptr<TaskState<T>> kept = self.promise().state;
      self.destroy();
      std::coroutine_handle<> next = kept->Finish();
      return next ? next : std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { state->error = std::current_exception(); }
};

template <typename T>
struct TaskPromise : TaskPromiseBase<T> {
  Task<T> get_return_object();
  template <typename U>
  void return_value(U&& value) {
    this->state->value.emplace(std::forward<U>(value));
  }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
  Task<void> get_return_object();
  void return_void() { state->value.emplace(); }
};

}  // namespace detail

template <typename T>
class Task {
 public:
  using promise_type = detail::TaskPromise<T>;

  // A task that has already finished with `value`.
  template <typename U = T>
  requires(!std::is_void_v<U>) static Task FromResult(U value) {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->value.emplace(std::move(value));
    state->done = true;
    return Task(std::move(state));
  }
  // A task that has already finished (no value).
  template <typename U = T>
  requires std::is_void_v<U>
  static Task Completed() {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->value.emplace();
    state->done = true;
    return Task(std::move(state));
  }
  // A task that has already failed.
  static Task FromException(std::exception_ptr error) {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->error = std::move(error);
    state->done = true;
    return Task(std::move(state));
  }

  bool IsDone() const { return state_ && state_->done; }
  bool IsFaulted() const { return IsDone() && state_->error != nullptr; }
  std::exception_ptr Error() const { return state_ ? state_->error : nullptr; }
  // The value of a task that finished well (tests and synchronous readers).
  template <typename U = T>
  requires(!std::is_void_v<U>) const U& Result() const {
    if (!IsDone()) throw std::logic_error("the task has not finished");
    if (state_->error) std::rethrow_exception(state_->error);
    return *state_->value;
  }

  bool await_ready() const noexcept { return state_->done; }
  void await_suspend(std::coroutine_handle<> waiting) noexcept { state_->continuation = waiting; }
  T await_resume() {
    if (state_->error) std::rethrow_exception(state_->error);
    if constexpr (!std::is_void_v<T>) return std::move(*state_->value);
  }

 private:
  friend struct detail::TaskPromise<T>;
  friend class TaskCompletionSource<T>;
  explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

  std::shared_ptr<detail::TaskState<T>> state_;
};

template <typename T>
Task<T> detail::TaskPromise<T>::get_return_object() {
  return Task<T>(this->state);
}
inline Task<void> detail::TaskPromise<void>::get_return_object() {
  return Task<void>(this->state);
}

// The producer side of a task finished later. Copies share the same task; the
// last copy destroyed before the task finished breaks it.
template <typename T>
class TaskCompletionSource {
 public:
  TaskCompletionSource() : core_(std::make_shared<Core>()) {}

  Task<T> GetTask() const { return Task<T>(core_->state); }
  bool IsDone() const { return core_->state->done; }

  template <typename U = T>
  requires(!std::is_void_v<U>) void SetResult(U value) {
    if (IsDone()) return;
    core_->state->value.emplace(std::move(value));
    Resume(core_->state->Finish());
  }
  template <typename U = T>
  requires std::is_void_v<U>
  void SetResult() {
    if (IsDone()) return;
    core_->state->value.emplace();
    Resume(core_->state->Finish());
  }
  void SetException(std::exception_ptr error) {
    if (IsDone()) return;
    core_->state->error = std::move(error);
    Resume(core_->state->Finish());
  }

 private:
  struct Core {
    std::shared_ptr<detail::TaskState<T>> state = std::make_shared<detail::TaskState<T>>();
    ~Core() {
      if (state->done) return;
      state->error = std::make_exception_ptr(BrokenPromise());
      if (auto waiting = state->Finish()) waiting.resume();
    }
  };
  static void Resume(std::coroutine_handle<> waiting) {
    if (waiting) waiting.resume();
  }

  std::shared_ptr<Core> core_;
};

}  // namespace game
