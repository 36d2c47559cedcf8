/*
 * Exercises a notification schedule that is kept in a JSON file and must survive the object that
 * made it. A temporary folder and a clock driven by now_ replace the real storage and time, and
 * tests check persistence by opening a second LocalNotifications on the same folder. Without a
 * BackgroundWriter the file can be read back straight after a change; with one, Flush must come
 * first. The permission counter is tested separately at the end.
 */
#include "platform/notify/LocalNotifications.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>

#include "platform/fs/BackgroundWriter.h"
#include "platform/notify/NotificationPermission.h"
#include "tests/support/TempDir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class LocalNotificationsTest : public ::testing::Test {
 protected:
  // The clock reads now_ through the fixture on every call, so changing now_ moves time for each
  // instance made with it.
  LocalNotifications::Now Clock() {
    return [this] { return now_; };
  }
  // Fills the fields with distinct values and sets vibrate apart from sound and lights, so a field
  // lost or swapped in the file shows up.
  static LocalNotification Full(int id) {
    LocalNotification n;
    n.id = id;
    n.title = "تاس رایگان";
    n.text = "تاس‌ها پر شدند!";
    n.tickerText = "ticker";
    n.smallIcon = "icon_small";
    n.largeIcon = "icon_large";
    n.smallIconColor = "#FFAA00FF";
    n.sound = true;
    n.vibrate = false;
    n.lights = true;
    return n;
  }

  testsupport::TempDir dir_;
  engine::DateTime now_ = engine::DateTime(2025, 3, 1, 10, 0, 0, 0, engine::DateTimeKind::Local);
};

TEST_F(LocalNotificationsTest, KeepsTheScheduleAcrossRestarts) {
  {
    LocalNotifications notifications(dir_.path(), Clock());
    notifications.ScheduleIn(Full(7), engine::TimeSpan::FromHours(2));
    auto later = Full(3);
    later.fireTime = engine::DateTime(2025, 3, 2, 9, 30, 0, 0, engine::DateTimeKind::Local);
    notifications.Schedule(later);
  }
  LocalNotifications reloaded(dir_.path(), Clock());
  auto scheduled = reloaded.Scheduled();
  ASSERT_EQ(scheduled.size(), 2u);
  // The order is not by id: 7 fires at 12:00 the same day, ahead of 3 at 9:30 the next day.
  EXPECT_EQ(scheduled[0].id, 7);
  EXPECT_EQ(scheduled[0].fireTime, now_.AddHours(2));
  EXPECT_EQ(scheduled[0].title, "تاس رایگان");
  EXPECT_EQ(scheduled[0].text, "تاس‌ها پر شدند!");
  EXPECT_EQ(scheduled[0].tickerText, "ticker");
  EXPECT_EQ(scheduled[0].smallIcon, "icon_small");
  EXPECT_EQ(scheduled[0].largeIcon, "icon_large");
  EXPECT_EQ(scheduled[0].smallIconColor, "#FFAA00FF");
  EXPECT_TRUE(scheduled[0].sound);
  EXPECT_FALSE(scheduled[0].vibrate);
  EXPECT_TRUE(scheduled[0].lights);
  EXPECT_EQ(scheduled[1].id, 3);
}

TEST_F(LocalNotificationsTest, ReplacesCancelsAndDelivers) {
  LocalNotifications notifications(dir_.path(), Clock());
  notifications.ScheduleIn(Full(1), engine::TimeSpan::FromMinutes(5));
  notifications.ScheduleIn(Full(2), engine::TimeSpan::FromMinutes(10));
  auto replaced = Full(1);
  replaced.title = "new";
  // Scheduling an id again replaces its entry. Id 1 moves from 10:05 to 10:30, so there are still
  // two entries and it now stands behind id 2 at 10:10.
  notifications.ScheduleIn(replaced, engine::TimeSpan::FromMinutes(30));
  ASSERT_EQ(notifications.Scheduled().size(), 2u);
  EXPECT_EQ(notifications.Scheduled()[1].title, "new");

  now_ = now_.AddMinutes(15);
  // At 10:15 only id 2 is due. Had the old 10:05 entry of id 1 survived, it would be taken here as
  // well.
  auto due = notifications.TakeDue();
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].id, 2);
  notifications.Cancel(1);
  // An unknown id changes nothing in the schedule but is still recorded among the calls.
  notifications.Cancel(99);
  EXPECT_TRUE(notifications.Scheduled().empty());
  notifications.ScheduleIn(Full(4), engine::TimeSpan::FromMinutes(1));
  notifications.CancelAll();
  // A fresh instance reads the folder, which proves that the empty schedule was stored and not
  // just cleared in memory.
  EXPECT_TRUE(LocalNotifications(dir_.path(), Clock()).Scheduled().empty());
  // Calls are listed in the order made, the replacement as a plain second schedule; TakeDue leaves
  // no entry.
  EXPECT_EQ(notifications.Calls(),
            (std::vector<std::string>{"schedule:1", "schedule:2", "schedule:1", "cancel:1",
                                      "cancel:99", "schedule:4", "cancelAll"}));
}

TEST_F(LocalNotificationsTest, AWriterKeepsTheLastScheduleInOrder) {
  BackgroundWriter writer;
  {
    LocalNotifications notifications(dir_.path(), Clock(), &writer);
    // A roll cancels and schedules again: every change goes to the writer,
    // and the one kept is the last.
    for (int minutes = 1; minutes <= 20; ++minutes) {
      notifications.Cancel(1);
      notifications.ScheduleIn(Full(1), engine::TimeSpan::FromMinutes(minutes));
    }
    notifications.ScheduleIn(Full(2), engine::TimeSpan::FromHours(1));
    now_ = now_.AddHours(2);
    // At 12:00 both are due: the last version of id 1 fires at 10:20 and id 2 at 11:00.
    EXPECT_EQ(notifications.TakeDue().size(), 2u);
    notifications.ScheduleIn(Full(3), engine::TimeSpan::FromMinutes(7));
  }
  // The notifications object is already gone, so the writes it left with the writer must finish
  // without it. Reading before the flush could find an older file.
  ASSERT_TRUE(writer.Flush());
  auto scheduled = LocalNotifications(dir_.path(), Clock()).Scheduled();
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].id, 3);
  EXPECT_EQ(scheduled[0].fireTime, now_.AddMinutes(7));
}

TEST_F(LocalNotificationsTest, ChangesMadeWhileAWriteWaitsGoOutInThatWrite) {
  BackgroundWriter writer;
  std::promise<void> release;
  // A shared future can be copied into the task below, which a plain future cannot.
  std::shared_future<void> released = release.get_future().share();
  // The writer is busy (a slow disk): the schedule's writes wait behind it.
  writer.Post([released] { released.wait(); });
  LocalNotifications notifications(dir_.path(), Clock(), &writer);
  // These are 41 changes in all: 20 cancels, 20 schedules and the one after the loop. Only one
  // write may be pending for them, beside the blocking task.
  for (int minutes = 1; minutes <= 20; ++minutes) {
    notifications.Cancel(1);
    notifications.ScheduleIn(Full(1), engine::TimeSpan::FromMinutes(minutes));
  }
  notifications.ScheduleIn(Full(2), engine::TimeSpan::FromHours(1));
  // One write waits for all of them, after the task ahead of it.
  EXPECT_EQ(writer.Pending(), 2u);
  EXPECT_FALSE(fs::exists(dir_.path() / "Notifications.json"));
  // Has to come before Flush, because the writer is stuck in the first task until then.
  release.set_value();
  ASSERT_TRUE(writer.Flush());
  auto scheduled = LocalNotifications(dir_.path(), Clock()).Scheduled();
  ASSERT_EQ(scheduled.size(), 2u);
  EXPECT_EQ(scheduled[0].id, 1);
  // 10:20 is the last of the twenty times, so the write must take the schedule as it stands when
  // it runs, not as it was when first queued.
  EXPECT_EQ(scheduled[0].fireTime, now_.AddMinutes(20));
  EXPECT_EQ(scheduled[1].id, 2);

  // A change after that write went out is written again.
  notifications.Cancel(2);
  // Guards the merging of writes: once the waiting write has run, the next change must queue a new
  // one or it would be lost.
  ASSERT_TRUE(writer.Flush());
  scheduled = LocalNotifications(dir_.path(), Clock()).Scheduled();
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].id, 1);
}

TEST_F(LocalNotificationsTest, AnUnreadableScheduleIsKeptAsideAndEmpty) {
  // An array cut off in the middle. The temporary stream closes the file before the schedule is
  // loaded from it.
  std::ofstream(dir_ / "Notifications.json") << "[{\"id\":";
  LocalNotifications notifications(dir_.path(), Clock());
  EXPECT_TRUE(notifications.Scheduled().empty());
  EXPECT_TRUE(fs::exists(dir_ / "Notifications.json.corrupt"));
  // After the damaged file was set aside, scheduling must store a readable one in its place.
  notifications.ScheduleIn(Full(5), engine::TimeSpan::FromSeconds(1));
  EXPECT_EQ(LocalNotifications(dir_.path(), Clock()).Scheduled().size(), 1u);
}

TEST(NotificationPermission, IsGrantedAndCounted) {
  NotificationPermission permission;
  EXPECT_FALSE(permission.Granted());
  bool answer = false;
  // The answer is checked without pumping a queue, so the callback has to run before Request
  // returns. It may also be left out, and both requests count.
  permission.Request([&](bool granted) { answer = granted; });
  permission.Request();
  EXPECT_TRUE(answer);
  EXPECT_TRUE(permission.Granted());
  EXPECT_EQ(permission.Requests(), 2);
}

}  // namespace
}  // namespace platform
