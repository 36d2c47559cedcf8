#pragma once
// The local notifications the features schedule and cancel. Every operation does nothing by
// default.

#include <cstdint>
#include <string>

#include "engine/core/DateTime.h"

namespace game {

// The kinds of local notification, each cancelled as a group.
enum class NotificationType : int32_t {
  TwentyFourHours = 0,
  FilledDice = 1,
  ShieldsBroken = 2,
  BankTheft = 3,
  CityAttack = 4,
  RentReceived = 5,
  ShopFreeReward = 6,
  FinishLeaderboardTournament = 7,
  QuickWinDailyTasks = 8
};

// The pictures a local notification shows.
enum class NotificationIcon : int32_t {
  Icon = 0,
  Comeback = 1,
  Dice = 2,
  Shield = 3,
  Heist = 4,
  Shutdown = 5,
  Collected = 6,
  RewardBox = 7,
  QuickWin = 8
};

// The game's display name: the title of its own reminders (comeback, full dice).
inline constexpr const char* kGameDisplayName = "BoardGame";

class INotificationManager {
 public:
  virtual ~INotificationManager() = default;
  // Cancels everything scheduled, then schedules the comeback reminder.
  virtual void SetUpNotifications() {}
  // Schedules a local notification for one minute after `date` (local time),
  // recorded under `type`.
  virtual void AddNotification(NotificationType /*type*/, const std::string& /*title*/,
                               const std::string& /*message*/, NotificationIcon /*icon*/,
                               const engine::DateTime& /*date*/, bool /*withLargeIcon*/) {}
  // Cancels every notification recorded under `type`.
  virtual void ResetNotification(NotificationType /*type*/) {}
  // Cancels everything the app has scheduled.
  virtual void CancelAll() {}
};

}  // namespace game
