#include "platform/notify/LocalNotifications.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "platform/fs/AtomicFile.h"
#include "platform/fs/BackgroundWriter.h"
#include "platform/json/Json.h"

namespace platform {

PLATFORM_JSON_RECORD(LocalNotification, id, title, text, tickerText, smallIcon, largeIcon,
                     smallIconColor, sound, vibrate, lights, fireTime)

namespace {
constexpr const char* kFileName = "Notifications.json";
}

LocalNotifications::LocalNotifications(std::filesystem::path dataDir, Now now,
                                       BackgroundWriter* writer)
    : file_(std::move(dataDir) / kFileName), now_(std::move(now)), writer_(writer) {
  auto bytes = ReadFileBytes(file_);
  if (!bytes) return;
  std::string error;
  auto loaded = json::Parse<std::vector<LocalNotification>>(*bytes, &error);
  if (!loaded) {
    engine::Log::Error("Notification schedule ", file_.string(), " is unreadable (", error,
                       "); starting empty");
    MoveAside(file_, ".corrupt");
    return;
  }
  scheduled_ = std::move(*loaded);
}

void LocalNotifications::Schedule(LocalNotification notification) {
  calls_.push_back("schedule:" + std::to_string(notification.id));
  std::erase_if(scheduled_, [&](const LocalNotification& n) { return n.id == notification.id; });
  scheduled_.push_back(std::move(notification));
  Persist();
}

void LocalNotifications::ScheduleIn(LocalNotification notification, engine::TimeSpan delay) {
  notification.fireTime = now_() + delay;
  Schedule(std::move(notification));
}

void LocalNotifications::Cancel(int id) {
  calls_.push_back("cancel:" + std::to_string(id));
  if (std::erase_if(scheduled_, [&](const LocalNotification& n) { return n.id == id; }) > 0)
    Persist();
}

void LocalNotifications::CancelAll() {
  calls_.push_back("cancelAll");
  scheduled_.clear();
  Persist();
}

std::vector<LocalNotification> LocalNotifications::Scheduled() const {
  auto sorted = scheduled_;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
  return sorted;
}

std::vector<LocalNotification> LocalNotifications::TakeDue() {
  const engine::DateTime now = now_();
  std::vector<LocalNotification> due;
  // Asked every frame: most frames nothing is due, and nothing is copied.
  if (std::none_of(scheduled_.begin(), scheduled_.end(),
                   [&](const LocalNotification& n) { return n.fireTime <= now; }))
    return due;
  for (const auto& n : Scheduled())
    if (n.fireTime <= now) due.push_back(n);
  if (!due.empty()) {
    std::erase_if(scheduled_, [&](const LocalNotification& n) { return n.fireTime <= now; });
    Persist();
  }
  return due;
}

void LocalNotifications::Persist() const {
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  std::string text = json::ToText(scheduled_, 2);
  if (!writer_) {
    NoteWritten(keeper_->unwritable, file_, WriteFileAtomic(file_, text));
    return;
  }
  // Off the frame. A roll cancels and schedules again, often faster than the
  // disk keeps up: a change made while a write waits rides on that write,
  // which takes the newest schedule when it runs, so the last schedule is
  // always the one kept and the writer syncs the file once for the lot.
  bool post = false;
  {
    std::lock_guard lock(keeper_->mutex);
    post = !keeper_->unwritten.has_value();
    keeper_->unwritten = std::move(text);
  }
  if (!post) return;
  // The task holds what it needs, so it may run after this object is gone.
  writer_->Post([file = file_, keeper = keeper_] {
    std::string latest;
    {
      std::lock_guard lock(keeper->mutex);
      latest = std::move(*keeper->unwritten);
      keeper->unwritten.reset();
    }
    NoteWritten(keeper->unwritable, file, WriteFileAtomic(file, latest));
  });
}

void LocalNotifications::NoteWritten(std::atomic<bool>& unwritable,
                                     const std::filesystem::path& file, bool written) {
  // Said once while the folder stays unwritable, not at every change.
  if (!written && !unwritable.exchange(true))
    engine::Log::Error("Notification schedule could not be kept in ", file.string());
  if (written) unwritable = false;
}

}  // namespace platform
