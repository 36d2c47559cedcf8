/*
 * Schedules local notifications through the platform service and shows those that fall due while
 * the game runs. `AddNotification` draws a free id, rounds the firing time to a whole minute,
 * hands the notification over and remembers the id under its type. `ResetNotification` uses those
 * remembered ids to cancel one type without touching the others. `Update` takes the due ones from
 * the service each time it runs and passes them to the desktop, or to the log.
 */
#include "game/ui/Notification/NotificationManager.h"

#include <algorithm>
#include <array>
#include <limits>
#include <set>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "platform/notify/DesktopNotifier.h"
#include "platform/notify/LocalNotifications.h"

namespace game {

namespace {

// Indexed by the numeric value of `NotificationIcon`, so the order must match the enum's.
constexpr std::array<const char*, 9> kIconNames = {"icon",      "comeback",  "dice",
                                                   "shield",    "heist",     "shutdown",
                                                   "collected", "rewardbox", "quickwin"};

}  // namespace

// Adds the minute first and then drops the seconds, so the result is always later than `dt`:
// 10:15:42 becomes 10:16:42 and then 10:16:00.
engine::DateTime NotificationManager::AddOneMinute(const engine::DateTime& dt) {
  const engine::DateTime later = dt.AddMinutes(1);
  const int64_t ticks = later.Ticks() - later.Ticks() % engine::TimeSpan::TicksPerMinute;
  return engine::DateTime::FromTicks(ticks, later.Kind());
}

// A value beyond the table falls back to "anp_icon" instead of reading past its end.
std::string NotificationManager::IconResource(NotificationIcon icon) {
  const auto i = static_cast<std::size_t>(icon);
  return std::string("anp_") + (i < kIconNames.size() ? kIconNames[i] : "icon");
}

// Clears the whole schedule before adding the reminder, so repeated calls do not pile up
// reminders; each call moves it to a day from now.
void NotificationManager::SetUpNotifications() {
  if (service) service->CancelAll();
  SetTwentyFourHoursNotification();
}

void NotificationManager::SetTwentyFourHoursNotification() {
  AddNotification(NotificationType::TwentyFourHours, kGameDisplayName, kTwentyFourHoursText,
                  NotificationIcon::Comeback, engine().clock().Now().AddDays(1), true);
}

// Checks both the ids remembered here and those in the service's schedule, since the schedule can
// hold notifications that this process did not add.
int32_t NotificationManager::NewId() {
  std::set<int32_t> taken;
  for (const auto& [type, ids] : SentNotifications) taken.insert(ids.begin(), ids.end());
  if (service) {
    for (const auto& n : service->Scheduled()) taken.insert(n.id);
  }
  // A new id is drawn until it is free, so no notification replaces another.
  while (true) {
    const int32_t id = engine().random().Range(0, std::numeric_limits<int32_t>::max());
    if (!taken.contains(id)) return id;
  }
}

void NotificationManager::AddNotification(NotificationType type, const std::string& title,
                                          const std::string& message,
                                          NotificationIcon notificationIcon,
                                          const engine::DateTime& date, bool withLargeIcon) {
  const int32_t id = NewId();
  const engine::DateTime now = engine().clock().Now();
  engine::DateTime fireTime = AddOneMinute(date);
  // Tested after the rounding, so a date just past can still lie ahead: at 10:15:50 a date of
  // 10:15:20 fires at 10:16:00. A date of 10:10:00 gives 10:11:00 and is moved to now, a delay of
  // zero.
  if (fireTime < now) {
    engine::Log::Debug("Notification for ", date.ToString(), " is past; it is due now");
    fireTime = now;
  }
  platform::LocalNotification notification;
  notification.id = id;
  notification.title = title;
  notification.text = message;
  notification.tickerText = message;
  notification.smallIcon = IconResource(NotificationIcon::Icon);
  notification.smallIconColor = kSmallIconColor;
  // The small icon is the same for every notification; the picture chosen by the caller appears
  // only as the large one.
  notification.largeIcon = withLargeIcon ? IconResource(notificationIcon) : "";
  notification.sound = true;
  notification.vibrate = true;
  notification.lights = true;
  // The service takes a delay, not a clock time, so `fireTime` is measured against the same `now`
  // used in the check above.
  if (service) service->ScheduleIn(std::move(notification), fireTime - now);
  // Recorded even without a service, which keeps the id reserved in `NewId`.
  SentNotifications[type].push_back(id);
}

// Cancels every id remembered for the type, then forgets them. A type with nothing recorded is
// left alone, so a feature can call this before its first notification.
void NotificationManager::ResetNotification(NotificationType type) {
  auto it = SentNotifications.find(type);
  if (it == SentNotifications.end()) return;
  if (service) {
    for (int32_t id : it->second) service->Cancel(id);
  }
  SentNotifications.erase(it);
}

// Empties only the service's schedule; the remembered ids stay, and `NewId` goes on avoiding them.
void NotificationManager::CancelAll() {
  if (service) service->CancelAll();
}

// The dates still pass through `AddOneMinute`: started at 10:15:42, the first sample is dated
// 10:16:42 and fires at 10:17:00.
void NotificationManager::TestNotif() {
  const engine::DateTime now = engine().clock().Now();
  AddNotification(NotificationType::TwentyFourHours, kGameDisplayName, kTwentyFourHoursText,
                  NotificationIcon::Comeback, now.AddMinutes(1), true);
  AddNotification(NotificationType::FilledDice, kGameDisplayName,
                  "تاس هات پر شده، وقتشه بازی رو ادامه بدی!", NotificationIcon::Dice,
                  now.AddMinutes(2), true);
  AddNotification(NotificationType::ShieldsBroken, "وضعیت قرمز",
                  "همه سپر ها شکسته شدن! برگرد و از شهر محافظت کن.", NotificationIcon::Shield,
                  now.AddMinutes(3), true);
  AddNotification(NotificationType::BankTheft, "سرقت بانک", "کبرا از بانکت 8569 سرقت کرد!",
                  NotificationIcon::Heist, now.AddMinutes(4), true);
  AddNotification(NotificationType::CityAttack, "حمله به شهر",
                  "کبرا به شهر حمله کرده، شهرت بهت نیاز داره!", NotificationIcon::Shutdown,
                  now.AddMinutes(5), true);
  AddNotification(NotificationType::RentReceived, "پرداخت اجاره", "کبرا 6985 ازت اجاره گرفت!",
                  NotificationIcon::Collected, now.AddMinutes(6), true);
}

// Without a desktop service the due notifications are still taken from the schedule and go to the
// log.
void NotificationManager::Update() {
  if (service == nullptr) return;
  for (const auto& due : service->TakeDue()) {
    if (desktop) {
      desktop->Show(due);
    } else {
      engine::Log::Info("Notification ", due.id, ": ", due.title, " - ", due.text);
    }
  }
}

}  // namespace game
