// The SDK's tasks: a coroutine waits for a result that comes later, errors
// reach whoever awaits, and an abandoned source never leaves a waiter hanging.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "sdk/Vevivediv/Task.h"

namespace {

using game::Task;
using game::TaskCompletionSource;

// Drives coroutines by hand through a TaskCompletionSource: Greeting counts its steps around one
// wait, and Outer turns a result or an error into text. No loop or queue is involved; setting a
// result or an error, or destroying the source, resumes the waiter inside that very call, so the
// checks can follow directly.
Task<std::string> Greeting(Task<std::string> name, int* steps) {
  ++*steps;
  std::string who = co_await name;
  ++*steps;
  co_return "hello " + who;
}

// The write to seen happens on resumption, possibly after the returned task is gone, so the
// caller's optional must outlive the source.
Task<> Outer(Task<std::string> inner, std::optional<std::string>* seen) {
  try {
    *seen = co_await inner;
  } catch (const std::exception& error) {
    *seen = std::string("error: ") + error.what();
  }
}

TEST(TaskTest, ACoroutineWaitsForALaterResultAndRunsAtOnceUpToIt) {
  TaskCompletionSource<std::string> name;
  int steps = 0;
  auto greeting = Greeting(name.GetTask(), &steps);
  EXPECT_EQ(steps, 1) << "it runs synchronously up to its first wait";
  EXPECT_FALSE(greeting.IsDone());
  name.SetResult("Sara");
  EXPECT_EQ(steps, 2);
  ASSERT_TRUE(greeting.IsDone());
  EXPECT_EQ(greeting.Result(), "hello Sara");

  int again = 0;
  // A task that is already finished lets Greeting run to its end within the call, so Result can be
  // read at once.
  EXPECT_EQ(Greeting(Task<std::string>::FromResult("Ali"), &again).Result(), "hello Ali");
}

TEST(TaskTest, ErrorsReachTheAwaiterAndADroppedTaskStillFinishes) {
  std::optional<std::string> seen;
  TaskCompletionSource<std::string> failing;
  Outer(failing.GetTask(), &seen);  // dropped at once
  failing.SetException(std::make_exception_ptr(std::runtime_error("offline")));
  EXPECT_EQ(seen, "error: offline");
}

TEST(TaskTest, AnAbandonedSourceBreaksItsTask) {
  std::optional<std::string> seen;
  {
    TaskCompletionSource<std::string> abandoned;
    Outer(abandoned.GetTask(), &seen);
    EXPECT_FALSE(seen.has_value());
  }
  // Leaving the block destroyed the source unanswered, which resumed Outer with an exception.
  ASSERT_TRUE(seen.has_value());
  EXPECT_NE(seen->find("abandoned"), std::string::npos) << *seen;
}

}  // namespace
