#pragma once
// The local notifications: every one has a game type and a picture, is kept
// by the platform's schedule (a file in the data folder on the desktop) and,
// when it falls due while the game runs, is shown through the desktop's
// notification service (or logged without one). The ids scheduled under each
// type in this process are remembered so a feature can replace its own.
//
// A time already past is scheduled for now, and every id is unique among
// those scheduled.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/Features/Ui/INotificationManager.h"

namespace platform {
class DesktopNotifier;
class LocalNotifications;
}  // namespace platform

namespace game {

class NotificationManager : public engine::Component, public INotificationManager {
 public:
  static constexpr const char* kTwentyFourHoursText = "وقتشه شهرت رو کامل کنی! بیا تو بازی";
  static constexpr const char* kSmallIconColor = "#FFFFFFFF";

  // The platform's schedule and the desktop's service (none: nothing is
  // scheduled, nothing shown).
  platform::LocalNotifications* service = nullptr;
  platform::DesktopNotifier* desktop = nullptr;

  // The ids scheduled under each type by this process, in order.
  std::map<NotificationType, std::vector<int32_t>> SentNotifications;

  void SetUpNotifications() override;
  void SetTwentyFourHoursNotification();
  void AddNotification(NotificationType type, const std::string& title, const std::string& message,
                       NotificationIcon notificationIcon, const engine::DateTime& date,
                       bool withLargeIcon) override;
  void ResetNotification(NotificationType type) override;
  void CancelAll() override;
  // A developer aid: one sample of each of the first six types, a minute apart.
  void TestNotif();

  // One minute after `dt`, without its seconds: the firing time of `dt`.
  static engine::DateTime AddOneMinute(const engine::DateTime& dt);
  // "anp_" and the icon's name in lower case.
  static std::string IconResource(NotificationIcon icon);

 protected:
  void Update() override;

 private:
  int32_t NewId();
};

}  // namespace game
