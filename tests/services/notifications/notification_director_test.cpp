/*
 * Tests the path from application events to notifications: pausing makes the handlers under a hub
 * object schedule theirs, resuming cancels them, and the director decides when to ask for
 * permission and what to do with coins that arrive by push. Scripted clocks, push service and
 * notification plugin replace the platform. Much of the state is global (JData, the remembered
 * permission, the navigator, the trusted clock), so the fixture sets it up and lets go of it
 * around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "core/keeper/keeper.h"
#include "registry/pg_sig.h"
#include "core/signals/jsignall.h"
#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "host/engine/engine.h"
#include "host/loc/localization.h"
#include "host/log/log.h"
#include "host/resources/resources.h"
#include "host/schedule/scheduler.h"
#include "host/store/prefs.h"
#include "meta/daily/daily_chain_controller.h"
#include "meta/gifts/free_gift_screen_unit.h"
#include "meta/timers/next_free_gift_timer_model.h"
#include "meta/timers/trusted_time.h"
#include "platform/clock/trusted_clock.h"
#include "platform/native/local_notifications.h"
#include "platform/push/scripted_push_service.h"
#include "services/notifications/local_notification_manager.h"
#include "services/notifications/notification_director.h"
#include "services/notifications/pg_notifications.h"
#include "navigation/i_unit.h"
#include "navigation/juliet.h"

namespace {

using Morvane::Persistency::JData;

// A screen the navigator can stand on.
class StillUnit : public IUnit {
 public:
  explicit StillUnit(IDUI id) : id_(id) {}
  IDUI ID() const override { return id_; }
  // Show and Hide complete inside the call, so the navigator never waits for an animation.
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
    // The permission is remembered in static state, so an answer from an earlier test would
    // otherwise carry over.
    NotificationDirector::ForgetPermission();
    LocalNotificationManager::ResetCounts();
    timer.Postor();
  }
  void TearDown() override {
    // The shared pointers are cleared here because the clock and the plugin are fixture members,
    // destroyed right after TearDown.
    TrustedTime::Use(nullptr);
    FreeGiftScreenUnit::wasGiftOpened = false;
    platform::UseLocalNotifications(nullptr);
    host::Resources::ClearJsonOverrides();
    NotificationDirector::ForgetPermission();
    Juliet::Reinitialize();
  }

  // Builds the hub while it is inactive, with the handlers as children, and adds the director
  // last. When the hub is activated, every handler exists and the gift handler already has its
  // timer. The two frames let the components start before a test uses them.
  NotificationDirector& Hub() {
    host::SceneObject& hub = engine.GetScene().CreateObject("Hub");
    hub.SetActive(false);
    engine.GetScene().CreateObject("Gift", &hub).AddComponent<FreeGiftReadyNotificationHandler>().nextFreeGiftTimerModel =
        &timer;
    engine.GetScene().CreateObject("Comeback", &hub).AddComponent<ComebackNotificationHandlerMonos>();
    engine.GetScene().CreateObject("Daily", &hub).AddComponent<DailyChainNotificationHandler>();
    engine.GetScene().CreateObject("Test", &hub).AddComponent<TestLocalNotifo>();
    auto& director = hub.AddComponent<NotificationDirector>();
    hub.SetActive(true);
    engine.StepFrames(2);
    return director;
  }

  // Makes the permission start as NotNow instead of granted. The tests call it before Hub(), so
  // the director never sees the default settings.
  static void PlatformAsks() {
    ASSERT_TRUE(host::Resources::SetJsonOverride("settings/StandIns", {{"notifications", {{"grantedByPlatform", false}}}}));
  }

  host::Prefs prefs = host::Prefs::InMemory();
  host::Engine engine;
  // Takes the engine, so it must be declared after it; members are destroyed in reverse order and
  // the scheduler goes first.
  host::Scheduler scheduler{engine};
  platform::ScriptedLocalNotifications notifications;
  NextFreeGiftTimerModel timer;
};

// The request scheduled directly takes index 0, so the gift is at 1 and the comeback at 2. The
// gift's 1000.4 seconds lose their fraction and become 1000; the comeback is due after two days,
// 48 * 3600 = 172800 seconds.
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
  // One more than was scheduled through the manager, because cancelling everything also takes the
  // request it did not make.
  EXPECT_EQ(LocalNotificationManager::CancelledCount(), 3);

  hub.TestLocalNotifo();
  ASSERT_EQ(notifications.pending.size(), 1u);
  EXPECT_EQ(notifications.pending[0].request.secondsFromNow, 20);
}

// The daily chain on a trusted clock the test sets; nothing scheduled of the daily
// notification without the chain in the scene (the test above has none).
class DailyNotificationTest : public NotificationDirectorTest {
 protected:
  void SetUp() override {
    NotificationDirectorTest::SetUp();
    // Midnight UTC on a fixed day, so that the waits never depend on the machine's clock.
    clock.Set(std::chrono::system_clock::time_point(std::chrono::sys_days(std::chrono::year(2026) / 3 / 2)));
    TrustedTime::Use(&clock);
    // Created after the clock is in use, so the chain has a trusted time from its first moment.
    engine.GetScene().CreateObject("Chain").AddComponent<DailyChainController>();
  }
  // The one pending notification with the daily text, or null.
  const platform::ScheduledNotification* Daily() const {
    const std::string text = host::Localization::Shared().Translate("Notification/DailyRewardNotif");
    const platform::ScheduledNotification* found = nullptr;
    for (const auto& n : notifications.pending) {
      if (n.request.subtitle == text) {
        // The search goes on after a match, so a second notification left by a missed cancel is
        // reported too.
        EXPECT_EQ(found, nullptr) << "two daily notifications";
        found = &n;
      }
    }
    return found;
  }
  // The frame after the change lets the handlers act before the caller looks at the pending list.
  void Pause(bool paused) {
    engine.SetApplicationPaused(paused);
    engine.StepFrames(1);
  }

  platform::ScriptedTrustedClock clock;
};

TEST_F(DailyNotificationTest, ScheduledForTheNextDayOrOneChainWaitWhenThatMomentHasPassed) {
  Hub();
  struct Case {
    const char* what;
    std::optional<double> lastDaySecondsAgo;
    int64_t seconds;
  };
  // The next day is due 18 hours after the last one. Ten hours gone leave 8, half a second left is
  // cut to 0, and a last day two hours in the future gives 18 + 2 = 20. Once the moment has
  // passed, or when no day is stored, a full wait of 18 hours is used.
  const Case cases[] = {
      {"ten hours after the last day", 10 * 3600.0, 8 * 3600},
      {"half a second before the day is due", 18 * 3600.0 - 0.5, 0},
      {"a minute after the day became due", 18 * 3600.0 + 60, 18 * 3600},
      {"no day ever taken", std::nullopt, 18 * 3600},
      {"a last day two hours ahead of the clock", -2 * 3600.0, 20 * 3600},
  };
  for (const Case& c : cases) {
    // Clears the day saved by the previous case; the case without a day relies on the key being
    // absent.
    JData::Delete(PGKeys::xDailyChain::LastChainOpenedData);
    if (c.lastDaySecondsAgo) {
      JData::SaveDateTime(PGKeys::xDailyChain::LastChainOpenedData,
                          *TrustedTime::Now() - System::TimeSpan::FromSeconds(*c.lastDaySecondsAgo));
    }
    Pause(true);
    const platform::ScheduledNotification* daily = Daily();
    ASSERT_NE(daily, nullptr) << c.what;
    EXPECT_EQ(daily->request.secondsFromNow, c.seconds) << c.what;
    EXPECT_EQ(daily->request.title, host::Localization::Shared().Translate("Notification/Title"));
    EXPECT_EQ(daily->request.smallIcon, "small_notif_icon");
    EXPECT_EQ(JData::LoadInt(PGKeys::xNotification::DailyChainId, -1), daily->id) << c.what;
    // Cancels this case's notification, or the next call to Daily() would find two.
    Pause(false);
  }
  // A clock without a time it trusts cannot tell how far the next day is.
  clock.Set(std::nullopt);
  host::LogCapture capture;
  Pause(true);
  ASSERT_NE(Daily(), nullptr);
  // The stored day is still the one two hours ahead from the last case, which would give 20 hours
  // if it were used. The result of 18 shows that the fallback ignores it.
  EXPECT_EQ(Daily()->request.secondsFromNow, 18 * 3600);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "no trusted time"));
}

TEST_F(DailyNotificationTest, EachResumeCancelsItAndEachPauseSchedulesItAfresh) {
  Hub();
  // One hour gone leaves 17 at the first pause. After the clock moves on by another hour, the
  // second pause must give 16.
  JData::SaveDateTime(PGKeys::xDailyChain::LastChainOpenedData,
                      *TrustedTime::Now() - System::TimeSpan::FromSeconds(3600));
  Pause(true);
  ASSERT_NE(Daily(), nullptr);
  const int first = Daily()->id;
  Pause(false);
  EXPECT_EQ(Daily(), nullptr);
  EXPECT_NE(std::find(notifications.cancelled.begin(), notifications.cancelled.end(), first),
            notifications.cancelled.end())
      << "the stored id is cancelled on its own too";

  // An hour in the background: the next pause counts from the new now.
  clock.Advance(std::chrono::hours(1));
  Pause(true);
  ASSERT_NE(Daily(), nullptr);
  // A different id shows that this is a new notification and not the first one still pending.
  EXPECT_NE(Daily()->id, first);
  EXPECT_EQ(Daily()->request.secondsFromNow, 16 * 3600);
  EXPECT_EQ(JData::LoadInt(PGKeys::xNotification::DailyChainId, -1), Daily()->id);
}

TEST_F(NotificationDirectorTest, TheMetaLayerReachesTheHubThroughItsInterface) {
  PlatformAsks();
  NotificationDirector& hub = Hub();
  INotificationHub* published = Morvane::Library::Keeper::Keeper::Get<INotificationHub>();
  // The cast gives the address of the interface part of the director, which is what the registry
  // should hold.
  ASSERT_EQ(published, static_cast<INotificationHub*>(&hub));
  EXPECT_EQ(published->CurrentPermission(), NotificationPermission::NotNow);
  EXPECT_FLOAT_EQ(published->AskPermissionPopupDelay(), hub.defalyForShowingAskPop);
  // Asking needs both a gift just opened and a fitting counter; the first gift is one that fits.
  JData::SaveInt(PGKeys::OpenedGifts, 1);
  FreeGiftScreenUnit::wasGiftOpened = true;
  EXPECT_TRUE(published->ShouldIAskPermission());
  hub.AppOpenedFromPushNotificationAndDataReceived = true;
  published->PushDataUsed();
  EXPECT_FALSE(hub.AppOpenedFromPushNotificationAndDataReceived);
}

TEST_F(NotificationDirectorTest, WithoutThePermissionNothingIsScheduled) {
  PlatformAsks();
  NotificationDirector& hub = Hub();
  EXPECT_EQ(NotificationDirector::Permission(), NotificationPermission::NotNow);
  engine.SetApplicationPaused(true);
  engine.StepFrames(1);
  EXPECT_TRUE(notifications.pending.empty());

  // Every answer is stored and committed at once: a kill a moment later keeps it.
  for (NotificationPermission answer : {NotificationPermission::Deny, NotificationPermission::Authorized}) {
    // The answer arrives as a signal, not as a call on the director, and must be saved before Fire
    // returns.
    Morvane::Library::JSignal::JSignall<NotificationPermissionChangedSignal>::Fire({answer});
    EXPECT_EQ(JData::LoadInt(PGKeys::NotificationPermission, -1), static_cast<int32_t>(answer));
    EXPECT_FALSE(prefs.HasUnsavedChanges());
  }
  // After yes, the next pause schedules.
  engine.SetApplicationPaused(false);
  engine.StepFrames(1);
  // The app was still paused from the first half of the test, so it had to resume before this
  // could count as a new pause.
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
    FreeGiftScreenUnit::wasGiftOpened = true;
    EXPECT_EQ(hub.ShouldIAskPermission(), expected[opened - 1]) << opened;
    FreeGiftScreenUnit::wasGiftOpened = false;
    // The counter is unchanged, so only the cleared flag can turn the answer to no.
    EXPECT_FALSE(hub.ShouldIAskPermission());
  }
  // A platform that grants notifications itself is never asked about them.
  host::Resources::ClearJsonOverrides();
  // The overrides alone are not enough: the remembered NotNow must go as well, so that the
  // permission is worked out again from the settings.
  NotificationDirector::ForgetPermission();
  FreeGiftScreenUnit::wasGiftOpened = true;
  // A count that led to a question above, so the refusal below comes from the granted permission.
  JData::SaveInt(PGKeys::OpenedGifts, 1);
  EXPECT_FALSE(hub.ShouldIAskPermission());
  EXPECT_EQ(NotificationDirector::Permission(), NotificationPermission::Authorized);
  EXPECT_FALSE(JData::Exists(PGKeys::NotificationPermission)) << "nothing stored";
}

TEST_F(NotificationDirectorTest, PushCoinsAreTakenOnHomeWhenTheyAreAWholeNumber) {
  NotificationDirector& hub = Hub();
  struct Case {
    const char* currency;
    bool onHome;
    bool taken;
    int32_t coins;
  };
  // Spaces around the number are accepted, and so are zero and negative amounts. "abc" is no
  // number, and 99999999999 is above the int32_t maximum of 2147483647. A good amount off the home
  // screen is not taken.
  const Case cases[] = {
      {" 250 ", true, true, 250}, {"100", false, false, 0}, {"abc", true, false, 0},
      {"-50", true, true, -50},   {"5000", true, true, 5000}, {"0", true, true, 0},
      {"99999999999", true, false, 0},
  };
  for (const Case& c : cases) {
    Juliet::Reinitialize();
    StillUnit screen(c.onHome ? IDUI::M::S1Home : IDUI::M::S4Lose);
    Juliet::SetInitialUnit(screen.ID(), screen);
    // One hub serves all the cases, so what the previous push left in it is reset.
    hub.AppOpenedFromPushNotificationAndDataReceived = false;
    hub.coinsFromNotificaiton = 0;
    host::LogCapture capture;
    hub.OnNotificationOpened("title", "body", {{"currency", c.currency}});
    EXPECT_EQ(hub.AppOpenedFromPushNotificationAndDataReceived, c.taken) << c.currency;
    EXPECT_EQ(hub.coinsFromNotificaiton, c.coins) << c.currency;
    // Off home no warning is required, because there the amount itself is fine.
    if (c.onHome && !c.taken) {
      EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "Notification opened error: ")) << c.currency;
    }
    // Lets go of the wait for home, so the next case starts fresh.
    pgSIG::UI().HomeFirstEnter.Fire();
    // The screen is local to this turn of the loop, so the navigator must drop it before it is
    // destroyed.
    Juliet::ForgetUnit(screen);
  }
}

// A push leaves the service once nothing more can come of it: at once when it brings no
// coins to pay, after the popup's commit when it does; a paid one that comes again (a kill
// before it left) pays nothing.
TEST_F(NotificationDirectorTest, APushIsLetGoOnceItsCoinsAreStoredAndNeverPaysTwice) {
  platform::ScriptedPushService service;
  // The service is local to this test and TearDown does not clear it, so the test resets the
  // pointer itself at the end.
  platform::UsePushService(&service);
  NotificationDirector& hub = Hub();
  using Ids = std::vector<std::string>;
  const auto open = [&hub](const char* id, const char* coins) {
    hub.OnAppOpenedFromPushNotification({id, "title", "body", "Notification", {{"currency", coins}}});
  };
  // The stored ids of pushes whose coins were paid while the service may still hold them; empty
  // when nothing is saved.
  const auto paid = [] { return JData::Load(NotificationDirector::PaidPushesKey, Ids{}); };

  StillUnit lose(IDUI::M::S4Lose);
  Juliet::SetInitialUnit(lose.ID(), lose);
  open("elsewhere", "100");
  hub.OnAppOpenedFromPushNotification({"plain", "title", "body", "Notification", {}});
  EXPECT_EQ(service.completed, (Ids{"elsewhere", "plain"})) << "off home, or without coins, nothing is to come";

  Juliet::Reinitialize();
  StillUnit home(IDUI::M::S1Home);
  Juliet::SetInitialUnit(home.ID(), home);
  open("coins", "100");
  open("more", "5");
  // The second push is neither completed nor added to the first: the coins stay at 100 and do not
  // become 105.
  EXPECT_EQ(service.completed.size(), 2u) << "one waits for the popup, the next one for the next start";
  EXPECT_EQ(hub.coinsFromNotificaiton, 100);
  // Paying and finishing are two steps. The first stores the id as paid while the service still
  // has the push; the second completes it there and then drops the mark. A stop between them
  // leaves the mark, so the push is not paid again.
  hub.PushCoinsPaid();
  EXPECT_EQ(paid(), Ids{"coins"});
  hub.PushCoinsDone();
  EXPECT_EQ(service.completed.back(), "coins");
  EXPECT_TRUE(paid().empty()) << "gone from the service, the mark is no longer needed";

  // Stands for an earlier run that paid this push but ended before the service let go of it.
  JData::Save(NotificationDirector::PaidPushesKey, Ids{"old"});
  // The service still records the attempt but does not complete it, so the mark has to stay until
  // a later attempt succeeds.
  service.completes = false;
  open("old", "70");
  EXPECT_EQ(service.completed.back(), "old");
  EXPECT_EQ(paid(), Ids{"old"}) << "kept while the service still holds the push";
  service.completes = true;
  open("old", "70");
  EXPECT_TRUE(paid().empty());
  // The 100 is left from the first push; neither arrival of the 70 coins changed it.
  EXPECT_EQ(hub.coinsFromNotificaiton, 100) << "a paid push brings no coins";
  platform::UsePushService(nullptr);
  Juliet::ForgetUnit(home);
}

}  // namespace
