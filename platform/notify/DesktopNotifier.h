#pragma once
// Shows a due local notification on the desktop through the freedesktop
// notification service (org.freedesktop.Notifications on the session bus).
// Without a session bus or service (headless, tests) it logs the
// notification instead. Every notification handed to it is recorded.
//
// A send waits for the service's reply (up to 2 s when the service is slow),
// so sends run on a worker thread of their own: Show only queues. The worker
// also reaches the bus first, so the program's start does not wait for it;
// what was queued before it finds no service is logged then. Made with
// Reach::WhenAsked, the worker starts only at ReachBus(): reaching the bus
// may first start one, by forking the program, which stalls every thread of
// a program still starting (a window's first frame waits for the fork). The queue is
// bounded (a notification beyond it is logged and dropped), and Shutdown
// (also run by the destructor) waits for the send in progress, drops what
// still waits and joins the worker; nothing is sent after it.
//
//   platform::DesktopNotifier notifier(platform::DesktopNotifier::Mode::SessionBus, "Game");
//   notifier.Show(notification);   // queued for the desktop, or a log line

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/notify/LocalNotifications.h"

namespace platform {

class DesktopNotifier {
 public:
  enum class Mode { LogOnly, SessionBus };
  // Hands one notification to the desktop; true when the service took it.
  // Runs on the worker thread.
  using Send = std::function<bool(const LocalNotification&)>;
  static constexpr std::size_t kQueueLimit = 16;
  // When the worker starts (and first reaches the bus): as it is made, or at ReachBus().
  enum class Reach { Now, WhenAsked };

  DesktopNotifier(Mode mode, std::string appName, Reach reach = Reach::Now);
  // Over a transport of the caller's (a fake service in tests); `connect`,
  // when set, runs first on the worker and says whether there is a service.
  DesktopNotifier(Send send, std::size_t queueLimit = kQueueLimit,
                  std::function<bool()> connect = {}, Reach reach = Reach::Now);
  ~DesktopNotifier();
  DesktopNotifier(const DesktopNotifier&) = delete;
  DesktopNotifier& operator=(const DesktopNotifier&) = delete;

  // True when it was queued for the desktop's service; false when it was
  // logged (no service, a full queue, or after Shutdown).
  bool Show(const LocalNotification& notification);
  // Starts the worker of a notifier made with Reach::WhenAsked (once; not
  // after Shutdown). What was shown meanwhile waits in the queue for it.
  void ReachBus();
  void Shutdown();

  // False once the session bus turned out to have no notification service.
  bool hasService() const { return send_ && !noService_; }
  const std::vector<LocalNotification>& shown() const { return shown_; }
  // Sends the service took, and sends it refused or that failed.
  int delivered() const { return delivered_; }
  int failed() const { return failed_; }

 private:
  void StartWorker();
  void Work();
  static void LogInstead(const LocalNotification& notification);

  struct Bus;
  std::unique_ptr<Bus> bus_;
  std::function<bool()> connect_;  // run first by the worker
  Send send_;
  std::atomic<bool> noService_{false};
  std::size_t queueLimit_ = kQueueLimit;
  std::vector<LocalNotification> shown_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<LocalNotification> queue_;
  bool stopping_ = false;
  std::thread worker_;
  std::atomic<int> delivered_{0};
  std::atomic<int> failed_{0};
};

}  // namespace platform
