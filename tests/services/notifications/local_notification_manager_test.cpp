/*
 * Checks how notification configs become plugin requests and how the manager counts what it
 * schedules and cancels. A scripted plugin stands behind the manager's static methods and keeps
 * each accepted request in a pending list with its id. The plugin pointer and the counters are
 * shared by the whole process, so the fixture sets them before each test.
 */
#include <gtest/gtest.h>

#include "platform/native/local_notifications.h"
#include "platform/push/push_service.h"
#include "services/notifications/local_notification_manager.h"
#include "services/notifications/push_service_manager.h"

namespace {

class LocalNotificationManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseLocalNotifications(&plugin);
    LocalNotificationManager::ResetCounts();
  }
  // The plugin is a member of the fixture and dies with it, so the shared pointer is cleared
  // first.
  void TearDown() override { platform::UseLocalNotifications(nullptr); }

  platform::ScriptedLocalNotifications plugin;
};

TEST_F(LocalNotificationManagerTest, AnUnchangedConfigFiresAtOnceGreyWithSoundAndVibration) {
  const NotificationConfig config = LocalNotificationManager::BuildNotification();
  EXPECT_EQ(config.largeIcon, "app_icon");
  EXPECT_EQ(config.applicationIconBadgeNumber, 1);
  const int id = LocalNotificationManager::ScheduleNotification(config);
  ASSERT_EQ(plugin.pending.size(), 1u);
  // Refers into the pending list, so it holds only while nothing more is scheduled or cancelled.
  const platform::LocalNotificationRequest& sent = plugin.pending[0].request;
  EXPECT_EQ(plugin.pending[0].id, id);
  EXPECT_EQ(sent.secondsFromNow, 0);
  EXPECT_EQ(sent.smallIcon, "small_notif_icon");
  EXPECT_TRUE(sent.sound);
  EXPECT_TRUE(sent.vibrate);
  EXPECT_EQ(sent.color, 0xFF888888u);
  EXPECT_EQ(sent.requestCode, -1);
  EXPECT_EQ(sent.cancelsNotificationId, -1);
}

// Each field gets a value of its own, so that two swapped or forgotten fields show up. The
// conversion is called directly and nothing reaches the plugin.
TEST_F(LocalNotificationManagerTest, ThePluginGetsEveryFieldItTakes) {
  NotificationConfig config(90, "title", "text");
  config.tickerText = "ticker";
  config.extraData = "extra";
  config.smallIcon = "icon";
  config.requestCode = 7;
  config.groupKey = "group";
  // The alpha byte is 0x80 and not 0xFF, which shows that the colour is passed on whole.
  config.color = 0x80112233u;
  config.isGroupSummary = true;
  config.cancelsNotificationId = 4;
  config.sound = false;
  config.vibrate = false;
  config.useExactTiming = true;
  // No check below reads this back: it is the one field set here that the request is not expected
  // to carry.
  config.largeIcon = "ignored";
  const platform::LocalNotificationRequest sent = AndroidNotificationManager::ToPluginRequest(config);
  EXPECT_EQ(sent.secondsFromNow, 90);
  EXPECT_EQ(sent.title, "title");
  EXPECT_EQ(sent.subtitle, "text");
  EXPECT_EQ(sent.tickerText, "ticker");
  EXPECT_EQ(sent.extraData, "extra");
  EXPECT_EQ(sent.smallIcon, "icon");
  EXPECT_EQ(sent.requestCode, 7);
  EXPECT_EQ(sent.groupKey, "group");
  EXPECT_EQ(sent.color, 0x80112233u);
  EXPECT_TRUE(sent.isGroupSummary);
  EXPECT_EQ(sent.cancelsNotificationId, 4);
  EXPECT_FALSE(sent.sound);
  EXPECT_FALSE(sent.vibrate);
  EXPECT_TRUE(sent.useExactTiming);
}

TEST_F(LocalNotificationManagerTest, CancelsOneOrAllAndCountsOnlyWhatWasPending) {
  const int a = LocalNotificationManager::ScheduleNotification(60, "a", "first");
  LocalNotificationManager::ScheduleNotification(120, "b", "second");
  ASSERT_EQ(plugin.pending.size(), 2u);
  EXPECT_EQ(plugin.pending[1].request.secondsFromNow, 120);
  LocalNotificationManager::CancelNotification(a);
  LocalNotificationManager::CancelNotification(a);  // gone already: not counted again
  EXPECT_EQ(LocalNotificationManager::CancelledCount(), 1);
  // One notification is left by now, so cancelling all adds one to the count: 1 + 1 = 2, while the
  // scheduled count stays at 2.
  LocalNotificationManager::CancelAllNotification();
  EXPECT_TRUE(plugin.pending.empty());
  EXPECT_EQ(LocalNotificationManager::ScheduledCount(), 2);
  EXPECT_EQ(LocalNotificationManager::CancelledCount(), 2);

  // With the permission denied, the call returns -1 in place of an id.
  plugin.permission = platform::NotificationPermissionState::Denied;
  EXPECT_EQ(LocalNotificationManager::ScheduleNotification(LocalNotificationManager::BuildNotification()), -1);
  EXPECT_EQ(LocalNotificationManager::ScheduledCount(), 2) << "a refused notification is not counted";
}

}  // namespace
