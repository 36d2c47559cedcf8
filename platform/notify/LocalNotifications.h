#pragma once
// Local notifications (stand-in for the phone's notification service): schedule
// by id for a time or after a delay, cancel by id, cancel all. The schedule is
// kept in the data folder (Notifications.json), so it survives a restart, and
// every call is recorded for tests.

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace platform {

class BackgroundWriter;

struct LocalNotification {
  int id = 0;
  std::string title;
  std::string text;
  std::string tickerText;
  std::string smallIcon;  // app resource names
  std::string largeIcon;
  std::string smallIconColor;  // "#RRGGBB" or "#RRGGBBAA"; empty: the system's
  bool sound = true;
  bool vibrate = true;
  bool lights = true;
  engine::DateTime fireTime;  // local time
};

class LocalNotifications {
 public:
  using Now = std::function<engine::DateTime()>;  // local time now

  // Loads the schedule kept in `dataDir` (an unreadable file is moved aside).
  // With a writer, the schedule is kept by it, off the caller's thread, and
  // changes made while a write of it waits go out in that one write; the
  // writer must outlive this object.
  LocalNotifications(std::filesystem::path dataDir, Now now, BackgroundWriter* writer = nullptr);

  // Replaces a notification with the same id.
  void Schedule(LocalNotification notification);
  void ScheduleIn(LocalNotification notification, engine::TimeSpan delay);
  void Cancel(int id);
  void CancelAll();

  // Pending notifications, earliest first.
  std::vector<LocalNotification> Scheduled() const;
  // Removes and returns those due by now (the stand-in's "delivery").
  std::vector<LocalNotification> TakeDue();

  // What was asked, in order: "schedule:<id>", "cancel:<id>", "cancelAll".
  const std::vector<std::string>& Calls() const { return calls_; }

 private:
  void Persist() const;
  // What the writer's tasks share with this object (they may outlive it).
  struct Keeper {
    std::mutex mutex;
    // The newest schedule not yet taken by a write; a write is posted while set.
    std::optional<std::string> unwritten;
    std::atomic<bool> unwritable{false};
  };
  static void NoteWritten(std::atomic<bool>& unwritable, const std::filesystem::path& file,
                          bool written);
  std::filesystem::path file_;
  Now now_;
  std::vector<LocalNotification> scheduled_;
  std::vector<std::string> calls_;
  BackgroundWriter* writer_ = nullptr;
  std::shared_ptr<Keeper> keeper_ = std::make_shared<Keeper>();
};

}  // namespace platform
