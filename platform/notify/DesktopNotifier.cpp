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
  DBusConnection* connection = nullptr;
  ~Bus() {
    if (connection) dbus_connection_unref(connection);
  }
};

DesktopNotifier::DesktopNotifier(Mode mode, std::string appName) : appName_(std::move(appName)) {
  if (mode != Mode::SessionBus) return;
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* connection = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
  if (connection == nullptr) {
    engine::Log::Info("No desktop notification service (", error.message ? error.message : "",
                      "); notifications are logged");
    dbus_error_free(&error);
    return;
  }
  dbus_connection_set_exit_on_disconnect(connection, false);
  const bool present = dbus_bus_name_has_owner(connection, kService, &error);
  if (dbus_error_is_set(&error)) dbus_error_free(&error);
  if (!present) {
    engine::Log::Info(
        "No desktop notification service on the session bus; notifications are "
        "logged");
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
    return;
  }
  bus_ = std::make_unique<Bus>();
  bus_->connection = connection;
}

DesktopNotifier::~DesktopNotifier() {
  if (bus_ && bus_->connection) dbus_connection_close(bus_->connection);
}

bool DesktopNotifier::Show(const LocalNotification& notification) {
  shown_.push_back(notification);
  if (bus_ && SendOverBus(notification)) return true;
  engine::Log::Info("Notification ", notification.id, ": ", notification.title, " - ",
                    notification.text);
  return false;
}

bool DesktopNotifier::SendOverBus(const LocalNotification& notification) {
  DBusMessage* message = dbus_message_new_method_call(kService, kPath, kService, "Notify");
  if (message == nullptr) return false;
  DBusMessageIter args;
  dbus_message_iter_init_append(message, &args);
  const uint32_t replacesId = 0;
  const int32_t timeout = -1;
  const std::string icon =
      notification.largeIcon.empty() ? notification.smallIcon : notification.largeIcon;
  bool ok = AppendString(args, appName_) &&
            dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replacesId) &&
            AppendString(args, icon) && AppendString(args, notification.title) &&
            AppendString(args, notification.text);
  DBusMessageIter actions;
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
      dbus_connection_send_with_reply_and_block(bus_->connection, message, kReplyTimeoutMs, &error);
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
