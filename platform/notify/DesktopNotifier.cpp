/*
 * Hands notifications from the calling thread to one worker thread, which sends them as blocking
 * D-Bus calls. Show puts an entry in a queue guarded by a mutex, and Work takes entries out one at
 * a time and sends them through a pluggable function, so the same loop serves both the session bus
 * and a caller's own transport. The stop flag shares that mutex, while the counters and the
 * no-service flag are atomic so they can be read without it. Whatever cannot be queued or
 * delivered falls back to a log line, except entries still waiting at shutdown, which are only
 * counted there.
 */
#include "platform/notify/DesktopNotifier.h"

#include <dbus/dbus.h>

#include <cstdint>

#include "engine/core/Log.h"

namespace platform {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr int kReplyTimeoutMs = 2000;

bool AppendString(DBusMessageIter& iter, const std::string& text) {
  const char* value = text.c_str();
  return dbus_message_iter_append_basic(&iter, DBUS_TYPE_STRING, &value);
}

}  // namespace

struct DesktopNotifier::Bus {
  std::string appName;
  DBusConnection* connection = nullptr;
  ~Bus() {
    // A private connection has to be closed before its last reference is dropped; libdbus does not
    // do that by itself.
    if (connection) {
      dbus_connection_close(connection);
      dbus_connection_unref(connection);
    }
  }
  // False (logged) when there is no session bus or no notification service on it.
  bool Open();
  bool Send(const LocalNotification& notification);
};

bool DesktopNotifier::Bus::Open() {
  // The connection is used on the worker but released by whichever thread destroys the notifier,
  // so libdbus needs its locks set up first.
  dbus_threads_init_default();
  DBusError error;
  dbus_error_init(&error);
  connection = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
  if (connection == nullptr) {
    engine::Log::Info("No desktop notification service (", error.message ? error.message : "",
                      "); notifications are logged");
    dbus_error_free(&error);
    return false;
  }
  // libdbus by default ends the whole process when a bus connection drops.
  dbus_connection_set_exit_on_disconnect(connection, false);
  // A failed query also returns false, so it counts as no service.
  const bool present = dbus_bus_name_has_owner(connection, kService, &error);
  if (dbus_error_is_set(&error)) dbus_error_free(&error);
  if (!present) {
    engine::Log::Info(
        "No desktop notification service on the session bus; notifications are "
        "logged");
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
    // Cleared so that the destructor does not close and release it a second time.
    connection = nullptr;
    return false;
  }
  return true;
}

DesktopNotifier::DesktopNotifier(Mode mode, std::string appName, Reach reach) {
  if (mode != Mode::SessionBus) return;
  // Reaching the bus may first start one (a process of its own): the worker
  // connects, so the program's start does not wait for it.
  bus_ = std::make_unique<Bus>();
  bus_->appName = std::move(appName);
  // The raw pointer stays valid for the worker because the destructor joins the thread before the
  // members are destroyed.
  Bus* bus = bus_.get();
  connect_ = [bus] { return bus->Open(); };
  send_ = [bus](const LocalNotification& notification) { return bus->Send(notification); };
  if (reach == Reach::Now) StartWorker();
}

DesktopNotifier::DesktopNotifier(Send send, std::size_t queueLimit, std::function<bool()> connect,
                                 Reach reach)
    : connect_(std::move(connect)), send_(std::move(send)), queueLimit_(queueLimit) {
  if (send_ && reach == Reach::Now) StartWorker();
}

DesktopNotifier::~DesktopNotifier() {
  Shutdown();
}

void DesktopNotifier::StartWorker() {
  worker_ = std::thread([this] { Work(); });
}

void DesktopNotifier::LogInstead(const LocalNotification& notification) {
  engine::Log::Info("Notification ", notification.id, ": ", notification.title, " - ",
                    notification.text);
}

bool DesktopNotifier::Show(const LocalNotification& notification) {
  shown_.push_back(notification);
  if (send_) {
    std::lock_guard lock(mutex_);
    // The entry being sent has already left the queue and does not count: with a limit of 16, one
    // can be in flight and 16 waiting before the next is logged.
    if (!stopping_ && !noService_ && queue_.size() < queueLimit_) {
      queue_.push_back(notification);
      wake_.notify_one();
      return true;
    }
    if (!stopping_ && !noService_)
      engine::Log::Warning("The desktop notification service is behind; notification ",
                           notification.id, " is logged instead");
  }
  LogInstead(notification);
  return false;
}

void DesktopNotifier::ReachBus() {
  // A joined thread is no longer joinable, so this test alone would let a worker start again after
  // Shutdown; the stop flag below prevents that.
  if (!send_ || worker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
  }
  StartWorker();
}

void DesktopNotifier::Shutdown() {
  {
    std::lock_guard lock(mutex_);
    // Lets the destructor follow an explicit Shutdown without repeating the work.
    if (stopping_ && !worker_.joinable()) return;
    stopping_ = true;
    if (!queue_.empty())
      engine::Log::Info(queue_.size(), " notification(s) not sent to the desktop at shutdown");
    queue_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void DesktopNotifier::Work() {
  if (connect_ && !connect_()) {
    // No service after all: what waits is logged, and so is all that follows.
    std::deque<LocalNotification> waiting;
    {
      std::lock_guard lock(mutex_);
      // Set under the same lock as the swap, so a concurrent Show either gets its entry into this
      // batch or sees the flag and logs it itself; none is lost or logged twice.
      noService_ = true;
      waiting.swap(queue_);
    }
    for (const LocalNotification& notification : waiting) LogInstead(notification);
    return;
  }
  while (true) {
    LocalNotification next;
    {
      std::unique_lock lock(mutex_);
      // The condition is checked before sleeping, so entries queued before the worker got here are
      // picked up without a wake-up.
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      next = std::move(queue_.front());
      queue_.pop_front();
    }
    // Called with the mutex released, so Show never waits for a slow service.
    if (send_(next)) {
      ++delivered_;
    } else {
      ++failed_;
      LogInstead(next);
    }
  }
}

bool DesktopNotifier::Bus::Send(const LocalNotification& notification) {
  DBusMessage* message = dbus_message_new_method_call(kService, kPath, kService, "Notify");
  if (message == nullptr) return false;
  DBusMessageIter args;
  dbus_message_iter_init_append(message, &args);
  // Zero asks for a new notification rather than replacing one, and the timeout of -1 leaves the
  // display time to the service.
  const uint32_t replacesId = 0;
  const int32_t timeout = -1;
  const std::string icon =
      notification.largeIcon.empty() ? notification.smallIcon : notification.largeIcon;
  bool ok = AppendString(args, appName) &&
            dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replacesId) &&
            AppendString(args, icon) && AppendString(args, notification.title) &&
            AppendString(args, notification.text);
  DBusMessageIter actions;
  // Empty arrays still have to be appended, since the method's signature includes them; each step
  // is skipped once an earlier one has failed.
  ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
       dbus_message_iter_close_container(&args, &actions);
  DBusMessageIter hints;
  ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
       dbus_message_iter_close_container(&args, &hints);
  ok = ok && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);
  if (!ok) {
    dbus_message_unref(message);
    return false;
  }
  DBusError error;
  dbus_error_init(&error);
  DBusMessage* reply =
      dbus_connection_send_with_reply_and_block(connection, message, kReplyTimeoutMs, &error);
  dbus_message_unref(message);
  if (reply == nullptr) {
    engine::Log::Warning("The desktop notification service refused a notification (",
                         error.message ? error.message : "", ")");
    dbus_error_free(&error);
    return false;
  }
  dbus_message_unref(reply);
  return true;
}

}  // namespace platform
