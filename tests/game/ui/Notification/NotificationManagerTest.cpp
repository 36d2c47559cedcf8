/*
 * Checks when game notifications fire, what they carry and that each one due reaches the desktop
 * once. Adding one moves its time to the start of the next minute, puts it on the platform's
 * schedule and records its id under its type, and a reset uses those ids to cancel. The schedule
 * reads the engine's clock, so the tests pass hours or minutes by choosing dates and running
 * frames. Once an entry is due, a frame hands it to the desktop service and it leaves the
 * schedule.
 */
#include "game/ui/Notification/NotificationManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/app/Engine.h"
#include "platform/notify/DesktopNotifier.h"
#include "platform/notify/LocalNotifications.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::DateTime;
using game::NotificationIcon;
using game::NotificationManager;
using game::NotificationType;

// The manager over the platform's schedule in the test's data folder and a
// desktop service that logs (there is no session bus in tests).
class NotificationManagerTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The schedule gets its time from the engine's clock and not from the computer's, so RunFor
    // moves it along and the results do not depend on when the tests run.
    schedule = std::make_unique<platform::LocalNotifications>(
        dataDir(), [this] { return engine().clock().Now(); });
    desktop = std::make_unique<platform::DesktopNotifier>(platform::DesktopNotifier::Mode::LogOnly,
                                                          game::kGameDisplayName);
    manager = engine().CreateGameObject("NotificationManager")->AddComponent<NotificationManager>();
    // The manager keeps plain pointers to both services, which the fixture owns and has to keep
    // alive for as long as the manager exists.
    manager->service = schedule.get();
    manager->desktop = desktop.get();
    Frame();
  }
  void TearDown() override {
    // The manager goes first, while the engine and the two services it points to still exist.
    engine().DestroyImmediate(&manager->gameObject());
    EngineFixture::TearDown();
  }

  DateTime Now() { return engine().clock().Now(); }
  void Add(NotificationType type, DateTime at, bool largeIcon = true) {
    manager->AddNotification(type, "title", "message", NotificationIcon::Dice, at, largeIcon);
  }
  const platform::LocalNotification* Scheduled(int id) {
    for (const auto& n : schedule->Scheduled())
      if (n.id == id) scheduledCopy = n;
    return schedule->Scheduled().empty() ? nullptr : &scheduledCopy;
  }

  std::unique_ptr<platform::LocalNotifications> schedule;
  std::unique_ptr<platform::DesktopNotifier> desktop;
  NotificationManager* manager = nullptr;
  platform::LocalNotification scheduledCopy;
};

TEST_F(NotificationManagerTest, FiresAtTheStartOfTheMinuteAfterTheGivenTime) {
  // The seconds are dropped and one minute is added: 10:15:42 becomes 10:15:00 and then 10:16:00.
  // A time already on the minute moves on too, so 10:15:00 also gives 10:16:00, and 23:59:30 rolls
  // over into the next day.
  struct Case {
    DateTime date;
    DateTime fires;
  } cases[] = {
      {DateTime(2026, 1, 1, 10, 15, 42), DateTime(2026, 1, 1, 10, 16, 0)},
      {DateTime(2026, 1, 1, 10, 15, 0), DateTime(2026, 1, 1, 10, 16, 0)},
      {DateTime(2026, 1, 1, 23, 59, 30), DateTime(2026, 1, 2, 0, 0, 0)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NotificationManager::AddOneMinute(c.date), c.fires) << c.date.ToString();
    // Scheduled for a day later, so that none lies in the past.
    Add(NotificationType::BankTheft, c.date.AddDays(1));
    // The cases share one type, so its list grows with each of them and the newest id is the last.
    const int id = manager->SentNotifications[NotificationType::BankTheft].back();
    ASSERT_NE(Scheduled(id), nullptr);
    EXPECT_EQ(scheduledCopy.fireTime, c.fires.AddDays(1)) << c.date.ToString();
  }
}

TEST_F(NotificationManagerTest, OneResetCancelsEveryNotificationOfItsType) {
  Add(NotificationType::CityAttack, Now().AddHours(1));
  Add(NotificationType::CityAttack, Now().AddHours(2));
  Add(NotificationType::RentReceived, Now().AddHours(3));
  ASSERT_EQ(schedule->Scheduled().size(), 3u);
  // A copy of the ids, since the reset below removes the entry they are kept in.
  const auto ids = manager->SentNotifications[NotificationType::CityAttack];
  ASSERT_EQ(ids.size(), 2u);

  manager->ResetNotification(NotificationType::CityAttack);
  ASSERT_EQ(schedule->Scheduled().size(), 1u);
  EXPECT_EQ(schedule->Scheduled()[0].id,
            manager->SentNotifications[NotificationType::RentReceived][0]);
  // The whole entry has to go, not just its ids. The check uses contains because looking the type
  // up with square brackets would itself add an empty entry.
  EXPECT_FALSE(manager->SentNotifications.contains(NotificationType::CityAttack));
  // Nothing left of the type: a second reset does nothing.
  manager->ResetNotification(NotificationType::CityAttack);
  EXPECT_EQ(schedule->Scheduled().size(), 1u);
}

TEST_F(NotificationManagerTest, CarriesItsIconsAndLeavesOutTheLargeOneWhenNotAsked) {
  Add(NotificationType::FilledDice, Now().AddHours(1), true);
  Add(NotificationType::ShopFreeReward, Now().AddHours(2), false);
  const auto all = schedule->Scheduled();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].largeIcon, "anp_dice");
  // Without the large icon the name is left empty, though an icon was passed in. The small icon is
  // set either way.
  EXPECT_EQ(all[1].largeIcon, "");
  for (const auto& n : all) {
    EXPECT_EQ(n.smallIcon, "anp_icon");
    EXPECT_EQ(n.smallIconColor, "#FFFFFFFF");
    EXPECT_EQ(n.tickerText, n.text);
    EXPECT_TRUE(n.sound && n.vibrate && n.lights);
  }
}

TEST_F(NotificationManagerTest, APastTimeIsDueNowAndShownOnce) {
  Add(NotificationType::QuickWinDailyTasks, Now().AddHours(-3));
  ASSERT_EQ(schedule->Scheduled().size(), 1u);
  // A time in the past is replaced by the present moment and not moved to the next minute, so the
  // very next frame can show it.
  EXPECT_EQ(schedule->Scheduled()[0].fireTime, Now());
  Frame();
  ASSERT_EQ(desktop->shown().size(), 1u);
  // More frames pass with the time still due. Showing an entry has to take it off the schedule, or
  // it would come up again on each of them.
  RunFor(2);
  EXPECT_EQ(desktop->shown().size(), 1u);
  EXPECT_TRUE(schedule->Scheduled().empty());
}

TEST_F(NotificationManagerTest, ANotificationAMinuteAheadIsShownOnceWhenDue) {
  manager->AddNotification(NotificationType::ShieldsBroken, "وضعیت قرمز", "message",
                           NotificationIcon::Shield, Now().AddMinutes(1), true);
  const DateTime fires = NotificationManager::AddOneMinute(Now().AddMinutes(1));
  // The wait ends a second before the firing time. If it is 12:00:10 now, the given time is
  // 12:01:10 and the notification fires at 12:02:00, which is 110 s away: nothing may show after
  // 109 s, and 2 s later it must be there.
  RunFor((fires - Now()).TotalSeconds() - 1);
  EXPECT_TRUE(desktop->shown().empty());
  RunFor(2);
  ASSERT_EQ(desktop->shown().size(), 1u);
  EXPECT_EQ(desktop->shown()[0].title, "وضعیت قرمز");
  EXPECT_TRUE(LogContains("Notification " + std::to_string(desktop->shown()[0].id)));
  RunFor(120);
  EXPECT_EQ(desktop->shown().size(), 1u);
}

TEST_F(NotificationManagerTest, ANewIdNeverReplacesOneScheduledAlready) {
  // The id the next draw gives is taken already (by an earlier run).
  engine::Random peek = engine().random();
  platform::LocalNotification earlier;
  // Drawn from a copy of the generator, so the engine's own will give this same number next. The
  // test depends on the manager drawing its ids from that generator over the same range; with
  // another range it would pass without a clash.
  earlier.id = peek.Range(0, std::numeric_limits<int32_t>::max());
  earlier.title = "earlier";
  schedule->ScheduleIn(earlier, engine::TimeSpan::FromHours(5));

  Add(NotificationType::BankTheft, Now().AddHours(1));
  const int id = manager->SentNotifications[NotificationType::BankTheft][0];
  EXPECT_NE(id, earlier.id);
  // Both entries are still scheduled, so the new one was given another id and did not overwrite
  // the earlier one.
  EXPECT_EQ(schedule->Scheduled().size(), 2u);
}

TEST_F(NotificationManagerTest, SetUpCancelsEverythingAndSchedulesTheComebackReminder) {
  Add(NotificationType::BankTheft, Now().AddHours(1));
  // With its record empty the manager no longer knows the id of the entry above. Set-up must
  // therefore clear the schedule itself instead of cancelling the ids it remembers.
  manager->SentNotifications.clear();  // as after a restart
  manager->SetUpNotifications();
  const auto all = schedule->Scheduled();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].title, game::kGameDisplayName);
  EXPECT_EQ(all[0].text, NotificationManager::kTwentyFourHoursText);
  EXPECT_EQ(all[0].largeIcon, "anp_comeback");
  // The reminder goes through the same rounding as the others, so it comes a day ahead plus the
  // step to the next minute.
  EXPECT_EQ(all[0].fireTime, NotificationManager::AddOneMinute(Now().AddDays(1)));
  ASSERT_EQ(manager->SentNotifications[NotificationType::TwentyFourHours].size(), 1u);
}

TEST_F(NotificationManagerTest, TheDeveloperSamplesAreAMinuteApart) {
  manager->TestNotif();
  const auto all = schedule->Scheduled();
  ASSERT_EQ(all.size(), 6u);
  // No frame runs inside the loop, so the present time is the same for each entry. Entry 0 is set
  // for one minute ahead and entry 5 for six, each then moved to the next full minute.
  for (std::size_t i = 0; i < all.size(); ++i)
    EXPECT_EQ(all[i].fireTime, NotificationManager::AddOneMinute(Now().AddMinutes(double(i + 1))));
  EXPECT_EQ(all[3].text, "کبرا از بانکت 8569 سرقت کرد!");
}

}  // namespace
