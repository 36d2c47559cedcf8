/*
 * Checks a notifier that hands sends to a worker thread, using a fake transport that the test can
 * hold inside a send. SlowService blocks the worker until Release grants a permit or the stall
 * time runs out, and WaitEntered and WaitSent let the test thread follow its progress. With that
 * the tests fix the order of sends, the queue limit, what Shutdown drops, and how a late or absent
 * bus connection is handled. In each test the service is declared before the notifier, so it
 * outlives the worker that calls it.
 */
#include "platform/notify/DesktopNotifier.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A desktop service that answers only when the test lets it (or after a
// long stall), as a slow service on the bus does.
class SlowService {
 public:
  // The returned function captures this service and runs on the notifier's worker. It records the
  // id on entry, waits, and records it again when the send ends, so a send in progress is in
  // entered_ but not yet in sent_.
  DesktopNotifier::Send Transport() {
    return [this](const LocalNotification& n) {
      std::unique_lock lock(mutex_);
      entered_.push_back(n.id);
      changed_.notify_all();
      // Waiting gives up the mutex, so the test can call Release or Sent during a stall. When the
      // time runs out the send still completes, only without using a permit.
      changed_.wait_for(lock, stall_, [this] { return released_ > 0; });
      // Each permit lets one send through: after Release(3) the sends of 1, 2 and 3 pass and leave
      // the count at zero.
      if (released_ > 0) --released_;
      sent_.push_back(n.id);
      changed_.notify_all();
      return answer_;
    };
  }
  void Release(int count = 1) {
    std::lock_guard lock(mutex_);
    released_ += count;
    changed_.notify_all();
  }
  bool WaitEntered(std::size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(5),
                             [&] { return entered_.size() >= count; });
  }
  bool WaitSent(std::size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return sent_.size() >= count; });
  }
  std::vector<int> Sent() {
    std::lock_guard lock(mutex_);
    return sent_;
  }
  // Neither setter takes the mutex, so both belong before the first Show, while no send can be
  // reading these values.
  void SetAnswer(bool answer) { answer_ = answer; }
  void SetStall(milliseconds stall) { stall_ = stall; }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<int> entered_, sent_;
  // Permits are kept until used, so Release may come before the send it is meant for.
  int released_ = 0;
  bool answer_ = true;
  // Shorter than the 5 s of the Wait methods, so a single send that nobody releases still ends
  // before a test gives up.
  milliseconds stall_{3000};
};

LocalNotification Numbered(int id) {
  LocalNotification n;
  n.id = id;
  n.title = "تاس رایگان";
  n.text = "تاس‌ها پر شدند!";
  return n;
}

TEST(DesktopNotifierTest, AShowReturnsAtOnceWhileTheServiceIsSlowAndEverySendFollowsInOrder) {
  SlowService service;
  DesktopNotifier notifier(service.Transport());
  ASSERT_TRUE(notifier.hasService());
  const auto start = Clock::now();
  for (int id = 1; id <= 3; ++id) EXPECT_TRUE(notifier.Show(Numbered(id)));
  // Once the worker is inside the first send it stays there for up to 3000 ms. A Show that waited
  // for it would break the 500 ms bound below.
  ASSERT_TRUE(service.WaitEntered(1));
  // The frame thread did not wait for the stalled service.
  EXPECT_LT(Clock::now() - start, milliseconds(500));
  EXPECT_TRUE(service.Sent().empty());
  // shown() lists a notification as soon as Show is called, whether or not it has been sent.
  EXPECT_EQ(notifier.shown().size(), 3u);

  service.Release(3);
  ASSERT_TRUE(service.WaitSent(3));
  EXPECT_EQ(service.Sent(), (std::vector<int>{1, 2, 3}));
}

TEST(DesktopNotifierTest, ABacklogBeyondTheQueueIsLoggedInsteadOfQueued) {
  SlowService service;
  // The limit of 2 counts waiting notifications only: 1 is held by the worker, 2 and 3 fill the
  // queue, and 4 is refused.
  DesktopNotifier notifier(service.Transport(), 2);
  ASSERT_TRUE(notifier.Show(Numbered(1)));
  ASSERT_TRUE(service.WaitEntered(1));  // in the worker's hands: the queue is empty again
  EXPECT_TRUE(notifier.Show(Numbered(2)));
  EXPECT_TRUE(notifier.Show(Numbered(3)));
  EXPECT_FALSE(notifier.Show(Numbered(4)));
  EXPECT_EQ(notifier.shown().size(), 4u) << "a dropped one is still recorded (and logged)";
  service.Release(3);
  ASSERT_TRUE(service.WaitSent(3));
  // Joining in the shutdown before the last check means a wrongly queued 4 would have had its
  // chance to appear.
  notifier.Shutdown();
  EXPECT_EQ(service.Sent(), (std::vector<int>{1, 2, 3}));
}

TEST(DesktopNotifierTest, ShutdownWaitsForTheSendInProgressAndSendsNothingAfterIt) {
  SlowService service;
  // Nothing calls Release here, so this stall is what ends the send that Shutdown has to wait for.
  service.SetStall(milliseconds(300));
  DesktopNotifier notifier(service.Transport());
  notifier.Show(Numbered(1));
  ASSERT_TRUE(service.WaitEntered(1));
  notifier.Show(Numbered(2));
  notifier.Show(Numbered(3));
  notifier.Shutdown();
  // The stalled send ended before Shutdown returned; the waiting ones were dropped.
  EXPECT_EQ(service.Sent(), (std::vector<int>{1}));
  EXPECT_FALSE(notifier.Show(Numbered(4)));
  // A second call must be harmless and change neither the sent list nor the counters.
  notifier.Shutdown();
  EXPECT_EQ(service.Sent(), (std::vector<int>{1}));
  EXPECT_EQ(notifier.delivered(), 1);
}

TEST(DesktopNotifierTest, ARefusedSendIsCountedAndWithoutAServiceEveryShowIsLogged) {
  SlowService service;
  service.SetAnswer(false);
  {
    DesktopNotifier notifier(service.Transport());
    notifier.Show(Numbered(1));
    service.Release();
    ASSERT_TRUE(service.WaitSent(1));
    // WaitSent is signalled from inside the transport, before its answer is returned. Only after
    // Shutdown is the worker sure to have counted that answer.
    notifier.Shutdown();
    EXPECT_EQ(notifier.failed(), 1);
    EXPECT_EQ(notifier.delivered(), 0);
  }
  // In this mode Show returns false because nothing is handed to a service, yet the notification
  // is still recorded.
  DesktopNotifier logOnly(DesktopNotifier::Mode::LogOnly, "Game");
  EXPECT_FALSE(logOnly.hasService());
  EXPECT_FALSE(logOnly.Show(Numbered(5)));
  EXPECT_EQ(logOnly.shown().size(), 1u);
}

TEST(DesktopNotifierTest, TheWorkerReachesTheBusWhileShowsQueueAndLogsThemWhenNoServiceIsThere) {
  SlowService service;
  std::mutex mutex;
  std::condition_variable changed;
  bool answered = false, connected = false;
  // A bus that takes its time and then turns out to have no notification service.
  auto connect = [&] {
    // Runs on the worker and blocks it until the test sets answered, which keeps the notifier in
    // its connecting state.
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return answered; });
    connected = true;
    changed.notify_all();
    return false;
  };
  DesktopNotifier notifier(service.Transport(), DesktopNotifier::kQueueLimit, connect);
  // The maker did not wait for the bus; what comes meanwhile is queued.
  EXPECT_TRUE(notifier.hasService());
  EXPECT_TRUE(notifier.Show(Numbered(1)));
  {
    // Waiting on the same lock hands control to connect and comes back once it has set connected.
    std::unique_lock lock(mutex);
    answered = true;
    changed.notify_all();
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [&] { return connected; }));
  }
  const auto start = Clock::now();
  // connected is set before connect returns, so the notifier may not know the result yet; its own
  // flag has to be polled.
  while (notifier.hasService() && Clock::now() - start < std::chrono::seconds(5))
    std::this_thread::sleep_for(milliseconds(1));
  EXPECT_FALSE(notifier.hasService());
  EXPECT_FALSE(notifier.Show(Numbered(2))) << "logged at once";
  notifier.Shutdown();
  EXPECT_TRUE(service.Sent().empty()) << "nothing reached a service that is not there";
  EXPECT_EQ(notifier.shown().size(), 2u);
}

TEST(DesktopNotifierTest, MadeToReachTheBusWhenAskedItQueuesUntilThenAndSendsInOrderAfter) {
  SlowService service;
  // The permits are granted ahead of time so that no send stalls and only the bus decides when
  // sending starts.
  service.Release(3);
  std::atomic<int> connects{0};
  auto connect = [&] {
    ++connects;
    return true;
  };
  DesktopNotifier notifier(service.Transport(), DesktopNotifier::kQueueLimit, connect,
                           DesktopNotifier::Reach::WhenAsked);
  EXPECT_TRUE(notifier.Show(Numbered(1)));
  EXPECT_TRUE(notifier.Show(Numbered(2)));
  // Leaves a worker that connected too early enough time to be noticed.
  std::this_thread::sleep_for(milliseconds(20));
  EXPECT_EQ(connects, 0) << "the bus is not reached before it is asked for";
  EXPECT_TRUE(service.Sent().empty());
  notifier.ReachBus();
  notifier.ReachBus();  // once
  ASSERT_TRUE(service.WaitSent(2));
  // With the bus reached, a new notification goes out without another ReachBus.
  EXPECT_TRUE(notifier.Show(Numbered(3)));
  ASSERT_TRUE(service.WaitSent(3));
  notifier.Shutdown();
  EXPECT_EQ(connects, 1);
  EXPECT_EQ(service.Sent(), (std::vector<int>{1, 2, 3}));
}

TEST(DesktopNotifierTest, AShutdownBeforeTheBusIsReachedDropsTheQueueAndNeverReachesIt) {
  SlowService service;
  std::atomic<int> connects{0};
  DesktopNotifier notifier(
      service.Transport(), DesktopNotifier::kQueueLimit,
      [&] {
        ++connects;
        return true;
      },
      DesktopNotifier::Reach::WhenAsked);
  EXPECT_TRUE(notifier.Show(Numbered(1)));
  // Must return although connect has not been called, and the queued notification is dropped
  // rather than sent.
  notifier.Shutdown();
  notifier.ReachBus();  // too late: nothing starts
  EXPECT_FALSE(notifier.Show(Numbered(2))) << "logged after the shutdown";
  std::this_thread::sleep_for(milliseconds(20));
  EXPECT_EQ(connects, 0);
  EXPECT_TRUE(service.Sent().empty());
  // Both count as shown: the one dropped from the queue and the one refused after the shutdown.
  EXPECT_EQ(notifier.shown().size(), 2u);
}

}  // namespace
}  // namespace platform
