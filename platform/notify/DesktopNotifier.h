#pragma once
// Shows a due local notification on the desktop through the freedesktop
// notification service (org.freedesktop.Notifications on the session bus).
// Without a session bus or service (headless, tests) it logs the
// notification instead. Every notification handed to it is recorded.
//
//   platform::DesktopNotifier notifier(platform::DesktopNotifier::Mode::SessionBus, "Game");
//   notifier.Show(notification);   // on the desktop, or a log line

#include <memory>
#include <string>
#include <vector>

#include "platform/notify/LocalNotifications.h"

namespace platform {

class DesktopNotifier {
 public:
  enum class Mode { LogOnly, SessionBus };

  DesktopNotifier(Mode mode, std::string appName);
  ~DesktopNotifier();
  DesktopNotifier(const DesktopNotifier&) = delete;
  DesktopNotifier& operator=(const DesktopNotifier&) = delete;

  // True when it reached the desktop's service; false when it was logged.
  bool Show(const LocalNotification& notification);

  bool hasService() const { return bus_ != nullptr; }
  const std::vector<LocalNotification>& shown() const { return shown_; }

 private:
  bool SendOverBus(const LocalNotification& notification);

  std::string appName_;
  struct Bus;
  std::unique_ptr<Bus> bus_;
  std::vector<LocalNotification> shown_;
};

}  // namespace platform
