#include <gtest/gtest.h>

#include <string>

#include "core/registry/pg_sig.h"
#include "core/signals/jsignall.h"
#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/resources/resources.h"
#include "host/schedule/scheduler.h"
#include "host/store/prefs.h"
#include "meta/timers/next_free_gift_timer_model.h"
#include "platform/native/local_notifications.h"
#include "services/notifications/local_notification_manager.h"
#include "services/notifications/notification_director.h"
#include "services/notifications/pg_notifications.h"
#include "ui/navigation/i_unit.h"
#include "ui/navigation/juliet.h"

namespace {

using Morvane::Persistency::JData;

// A screen the navigator can stand on.
class StillUnit : public IUnit {
 public:
  explicit StillUnit(IDUI id) : id_(id) {}
  IDUI ID() const override { return id_; }
  void Show(const OnCompleted& onCompleted, Animode) override { onCompleted(); }
  void Hide(const OnCompleted& onCompleted, Animode) override { onCompleted(); }
  void EnableBridges() override {}
  void DisableBridges() override {}

 private:
  IDUI id_;
};

class NotificationDirectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JData::UsePrefs(prefs);
    platform::UseLocalNotifications(&notifications);
    NotificationDirector::ForgetPermission();
    LocalNotificationManager::ResetCounts();
    timer.Postor();
  }
  void TearDown() override {
    platform::UseLocalNotifications(nullptr);
    host::Resources::ClearJsonOverrides();
    NotificationDirector::ForgetPermission();
    Juliet::Reinitialize();
  }

  NotificationDirector& Hub() {
    host::SceneObject& hub = engine.GetScene().CreateObject("Hub");
    hub.SetActive(false);
    engine.GetScene().CreateObject("Gift", &hub).AddComponent<FreeGiftReadyNotificationHandler>().nextFreeGiftTimerModel =
        &timer;
    engine.GetScene().CreateObject("Comeback", &hub).AddComponent<ComebackNotificationHandlerMonos>();
    engine.GetScene().CreateObject("Test", &hub).AddComponent<TestLocalNotifo>();
    auto& director = hub.AddComponent<NotificationDirector>();
    hub.SetActive(true);
    engine.StepFrames(2);
    return director;
  }

  static void PlatformAsks() {
    ASSERT_TRUE(host::Resources::SetJsonOverride("settings/StandIns", {{"notifications", {{"grantedByPlatform", false}}}}));
  }

  host::Prefs prefs = host::Prefs::InMemory();
  host::Engine engine;
  host::Scheduler scheduler{engine};
  platform::ScriptedLocalNotifications notifications;
  NextFreeGiftTimerModel timer;
};

TEST_F(NotificationDirectorTest, PauseSchedulesGiftAndComebackResumeCancelsEverything) {
  NotificationDirector& hub = Hub();
  timer.Start(System::TimeSpan::FromSeconds(1000.4));
  notifications.Schedule({});  // one the handlers know nothing of
  engine.SetApplicationPaused(true);
  engine.StepFrames(1);
  ASSERT_EQ(notifications.pending.size(), 3u);
  EXPECT_EQ(notifications.pending[1].request.secondsFromNow, 1000);
  EXPECT_EQ(notifications.pending[2].request.secondsFromNow, 172800);
  EXPECT_EQ(notifications.pending[2].request.smallIcon, "small_notif_icon");
  EXPECT_EQ(JData::LoadInt(PGKeys::xNotification::FreeGiftId, -1), notifications.pending[1].id);
  EXPECT_EQ(JData::LoadInt(PGKeys::xNotification::ComebackId, -1), notifications.pending[2].id);

  engine.SetApplicationPaused(false);
  engine.StepFrames(1);
  EXPECT_TRUE(notifications.pending.empty());
  EXPECT_EQ(notifications.cancelAlls, 1);
  EXPECT_EQ(LocalNotificationManager::ScheduledCount(), 2);
  EXPECT_EQ(LocalNotificationManager::CancelledCount(), 3);

  hub.TestLocalNotifo();
  ASSERT_EQ(notifications.pending.size(), 1u);
  EXPECT_EQ(notifications.pending[0].request.secondsFromNow, 20);
}

TEST_F(NotificationDirectorTest, WithoutThePermissionNothingIsScheduled) {
  PlatformAsks();
  NotificationDirector& hub = Hub();
  EXPECT_EQ(NotificationDirector::Permission(), NotificationPermission::NotNow);
  engine.SetApplicationPaused(true);
  engine.StepFrames(1);
  EXPECT_TRUE(notifications.pending.empty());

  // The player says yes: stored, and the next pause schedules.
  Morvane::Library::JSignal::JSignall<NotificationPermissionChangedSignal>::Fire({NotificationPermission::Authorized});
  EXPECT_EQ(JData::LoadInt(PGKeys::NotificationPermission, 0), 2);
  engine.SetApplicationPaused(false);
  engine.StepFrames(1);
  engine.SetApplicationPaused(true);
  engine.StepFrames(1);
  EXPECT_FALSE(notifications.pending.empty());
  (void)hub;
}

TEST_F(NotificationDirectorTest, AsksAfterTheFirstAndEveryThirdGiftWhileNotNow) {
  PlatformAsks();
  NotificationDirector& hub = Hub();
  // The counter already holds the gift just opened.
  const bool expected[] = {true, false, true, false, false, true, false, false, true};
  for (int opened = 1; opened <= 9; ++opened) {
    JData::SaveInt(PGKeys::OpenedGifts, opened);
    EXPECT_EQ(hub.ShouldIAskPermission(true), expected[opened - 1]) << opened;
    EXPECT_FALSE(hub.ShouldIAskPermission(false));
  }
}

TEST_F(NotificationDirectorTest, PushCoinsAreTakenOnlyOnHomeAndWithinRange) {
  NotificationDirector& hub = Hub();
  struct Case {
    const char* currency;
    bool onHome;
    bool taken;
    int32_t coins;
  };
  const Case cases[] = {
      {" 250 ", true, true, 250}, {"100", false, false, 0}, {"abc", true, false, 0},
      {"-50", true, false, 0},    {"5000", true, false, 0}, {"0", true, false, 0},
  };
  for (const Case& c : cases) {
    Juliet::Reinitialize();
    StillUnit screen(c.onHome ? IDUI::M::S1Home : IDUI::M::S4Lose);
    Juliet::SetInitialUnit(screen.ID(), screen);
    hub.AppOpenedFromPushNotificationAndDataReceived = false;
    hub.coinsFromNotificaiton = 0;
    host::LogCapture capture;
    hub.OnNotificationOpened("title", "body", {{"currency", c.currency}});
    EXPECT_EQ(hub.AppOpenedFromPushNotificationAndDataReceived, c.taken) << c.currency;
    EXPECT_EQ(hub.coinsFromNotificaiton, c.coins) << c.currency;
    if (c.onHome && !c.taken) {
      EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "Notification opened error: ")) << c.currency;
    }
    // Lets go of the wait for home, so the next case starts fresh.
    pgSIG::UI().HomeFirstEnter.Fire();
    Juliet::ForgetUnit(screen);
  }
}

}  // namespace
