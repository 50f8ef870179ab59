/*
 * Drives the desktop notification service against a simulated wall clock and a JSON store in a
 * temporary folder. A scheduled request is saved, waits in the pending list and is announced
 * through Delivered on an engine frame once its time has come. Several tests build a second
 * service on the same file, which plays out a restart, and some edit the file in between to reach
 * rare states. The last test instead keeps one service alive across several engines and runs on
 * the real clock.
 */
#include "platform/native/local_notifications.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/time/wall_clock.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

using std::chrono::seconds;

const auto kStart = std::chrono::system_clock::time_point{} + seconds{1'800'000'000};

// The wall clock is process-wide, so it is simulated before each test and handed back afterwards;
// otherwise later tests would run on simulated time.
class LocalNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override { host::WallClock::Simulate(kStart); }
  void TearDown() override { host::WallClock::UseRealTime(); }

  // Each call names the same file, so two services built from it share what the first one stored.
  // The second value is the answer given when permission is asked for, not the state the service
  // begins with.
  DesktopLocalNotifications::Settings Store() const {
    return {dir / "notifications.json", NotificationPermissionState::Authorized};
  }

  static LocalNotificationRequest Request(int64_t seconds, const std::string& title) {
    LocalNotificationRequest request;
    request.secondsFromNow = seconds;
    request.title = title;
    request.subtitle = "Your gift is ready";
    return request;
  }

  // Titles are kept in order of delivery, so comparing the whole list shows a repeat or a wrong
  // order as well as a missing one.
  void Listen(DesktopLocalNotifications& notifications) {
    notifications.Delivered.Add(host::Delegate<void(const ScheduledNotification&)>::FromCallable(
        this, &delivered, [this](const ScheduledNotification& n) { delivered.push_back(n.request.title); }));
  }

  host::Engine engine;
  test_support::TempDir dir;
  std::vector<std::string> delivered;
};

TEST_F(LocalNotificationsTest, DeliveredWhenTheWallClockReachesTheirTimeAndNotBefore) {
  DesktopLocalNotifications notifications(Store());
  Listen(notifications);
  notifications.Init();
  const int gift = notifications.Schedule(Request(1000, "gift"));
  const int comeback = notifications.Schedule(Request(172800, "comeback"));
  EXPECT_NE(gift, comeback);

  // Engine steps move the simulated clock too: 1 s stepped and 997 s skipped make 998 of the 1000
  // needed, and 2.1 s more pass the mark. The frame after a skip gives the service its turn to
  // check.
  engine.StepSeconds(1.0f);
  host::WallClock::Skip(seconds{997});
  engine.StepFrame();
  EXPECT_TRUE(delivered.empty()) << "two seconds early";
  engine.StepSeconds(2.1f);
  ASSERT_EQ(delivered, std::vector<std::string>{"gift"});
  ASSERT_EQ(notifications.Pending().size(), 1u);
  EXPECT_EQ(notifications.Pending()[0].id, comeback);

  // The clock is already about 1000 s in, so this lands near 173800 s, past the 172800 s of the
  // second request.
  host::WallClock::Skip(seconds{172800});
  engine.StepFrame();
  EXPECT_EQ(delivered, (std::vector<std::string>{"gift", "comeback"}));
  EXPECT_TRUE(notifications.Pending().empty());
}

TEST_F(LocalNotificationsTest, DefaultRequestFiresAtOnceWithTheDocumentedLook) {
  DesktopLocalNotifications notifications(Store());
  Listen(notifications);
  // A request left at its defaults is due the moment it is made, yet it still waits for a frame:
  // it is pending straight after the call and delivered by the next step.
  const int id = notifications.Schedule(LocalNotificationRequest{});
  const auto pending = notifications.Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].id, id);
  EXPECT_EQ(pending[0].request.smallIcon, "small_notif_icon");
  EXPECT_TRUE(pending[0].request.sound);
  EXPECT_TRUE(pending[0].request.vibrate);
  EXPECT_EQ(pending[0].request.color, 0xFF888888u);
  engine.StepFrame();
  EXPECT_EQ(delivered.size(), 1u);
}

TEST_F(LocalNotificationsTest, StoreSurvivesARestartAndIdsNeverRepeat) {
  int firstId = 0;
  {
    DesktopLocalNotifications before(Store());
    firstId = before.Schedule(Request(60, "daily"));
    // This request uses up the id after firstId and is gone from the pending list at the restart.
    // The next id can only avoid it if the counter itself was saved; working it out from the
    // highest pending id would hand the number out again.
    const int cancelled = before.Schedule(Request(30, "cancelled"));
    before.Cancel(cancelled);
    // An empty callback is accepted. The answer is stored all the same, so the second service
    // reports Authorized without asking.
    before.RequestPermission({});
  }
  DesktopLocalNotifications after(Store());
  const auto pending = after.Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].id, firstId);
  EXPECT_EQ(pending[0].request.title, "daily");
  EXPECT_EQ(pending[0].fireAt, kStart + seconds{60});
  EXPECT_EQ(after.Permission(), NotificationPermissionState::Authorized);
  EXPECT_GT(after.Schedule(Request(5, "next")), firstId + 1) << "an id is never handed out twice";
}

// Past the largest int the ids start again at 1, skipping one still pending, and the
// store they leave reads back at the next start.
TEST_F(LocalNotificationsTest, IdsStayPositiveAfterTheLargestInt) {
  {
    DesktopLocalNotifications first(Store());
    first.Schedule(Request(600, "kept"));  // id 1, still pending below
  }
  nlohmann::json store = nlohmann::json::parse(std::ifstream(dir / "notifications.json"));
  // The counter is moved in the file while no service is open. The output stream is a temporary
  // that closes at the end of its statement, so the next service finds the whole text.
  store["nextId"] = std::numeric_limits<int>::max();
  std::ofstream(dir / "notifications.json", std::ios::trunc) << store.dump();
  {
    DesktopLocalNotifications notifications(Store());
    EXPECT_EQ(notifications.Schedule(Request(60, "last")), std::numeric_limits<int>::max());
    EXPECT_EQ(notifications.Schedule(Request(60, "wrapped")), 2) << "1 is still pending";
  }
  // Installed before the service is built, so a warning raised while loading cannot be missed. The
  // three entries carry the ids 1, 2 and 2147483647.
  host::LogCapture capture;
  DesktopLocalNotifications reopened(Store());
  EXPECT_EQ(reopened.Pending().size(), 3u);
  EXPECT_FALSE(capture.Contains(host::LogLevel::Warning, "set aside"));
}

TEST_F(LocalNotificationsTest, CancellingOneAllOrByReplacement) {
  DesktopLocalNotifications notifications(Store());
  Listen(notifications);
  const int a = notifications.Schedule(Request(10, "a"));
  notifications.Schedule(Request(10, "b"));
  // Replacing is a cancel and a schedule in one call: the old entry goes and the new one joins at
  // the end, which is why the list reads b, a2.
  LocalNotificationRequest replacement = Request(10, "a2");
  replacement.cancelsNotificationId = a;
  notifications.Schedule(replacement);
  std::vector<std::string> titles;
  for (const auto& n : notifications.Pending()) titles.push_back(n.request.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"b", "a2"}));

  notifications.CancelAll();
  notifications.Cancel(12345);  // unknown ids are ignored
  // Twenty seconds is past the ten each request asked for, so an entry CancelAll had left behind
  // would be delivered on this frame.
  host::WallClock::Skip(seconds{20});
  engine.StepFrame();
  EXPECT_TRUE(delivered.empty());
  EXPECT_TRUE(DesktopLocalNotifications(Store()).Pending().empty()) << "cancelling is stored too";
}

TEST_F(LocalNotificationsTest, PermissionIsAskedOnceAndDenialBlocksScheduling) {
  DesktopLocalNotifications notifications({dir / "notifications.json", NotificationPermissionState::Denied});
  EXPECT_EQ(notifications.Permission(), NotificationPermissionState::NotDetermined);
  std::vector<NotificationPermissionState> answers;
  // The callback runs inside RequestPermission, with no frame in between. A refused Schedule
  // returns -1, which cannot be mistaken for an id, as those start at 1.
  notifications.RequestPermission([&](NotificationPermissionState s) { answers.push_back(s); });
  EXPECT_EQ(answers, std::vector<NotificationPermissionState>{NotificationPermissionState::Denied});
  EXPECT_EQ(notifications.Schedule(Request(10, "x")), -1);
  EXPECT_TRUE(notifications.Pending().empty());
}

TEST_F(LocalNotificationsTest, UnreadableStoreIsSetAsideAndTheGameCarriesOn) {
  // The texts fail at different depths: broken syntax, an entry whose id is a string, an unknown
  // permission name, and valid JSON that is not an object. Each gets its own folder, so the file
  // found under rejected belongs to this text and not an earlier one. Numbering then starts afresh
  // at 1.
  for (const char* text : {"{not json", R"({"nextId":1,"permission":"Authorized","pending":[{"id":"x"}]})",
                           R"({"nextId":1,"permission":"Maybe","pending":[]})", "[]"}) {
    SCOPED_TRACE(text);
    test_support::TempDir folder;
    std::ofstream(folder / "notifications.json") << text;
    host::LogCapture capture;
    DesktopLocalNotifications notifications({folder / "notifications.json", NotificationPermissionState::Authorized});
    EXPECT_TRUE(notifications.Pending().empty());
    EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "set aside"));
    EXPECT_TRUE(std::filesystem::exists(folder / "rejected" / "notifications.json"));
    EXPECT_EQ(notifications.Schedule(Request(1, "fresh")), 1);
  }
}

TEST_F(LocalNotificationsTest, AStoredTimeTheClockCannotHoldSetsTheStoreAside) {
  test_support::TempDir folder;
  const auto file = folder / "notifications.json";
  DesktopLocalNotifications({file, NotificationPermissionState::Authorized}).Schedule(Request(60, "later"));
  nlohmann::json store = nlohmann::json::parse(std::ifstream(file));
  // In nanoseconds this is 9.3e18, above the 9.22e18 that a signed 64-bit count can hold, so
  // converting it without a check would overflow.
  store["pending"][0]["fireAtMs"] = int64_t{9'300'000'000'000};  // the year 2264, past the clock's end
  std::ofstream(file, std::ios::trunc) << store.dump();
  host::LogCapture capture;
  DesktopLocalNotifications reopened({file, NotificationPermissionState::Authorized});
  EXPECT_TRUE(reopened.Pending().empty());
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "set aside"));
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(MainThreadServiceTest, AServiceThatOutlivesItsEngineServesTheNextOne) {
  test_support::TempDir dir;
  DesktopLocalNotifications notifications({dir / "n.json", NotificationPermissionState::Authorized});
  int delivered = 0;
  notifications.Delivered.Add(host::Delegate<void(const ScheduledNotification&)>::FromCallable(
      &delivered, &delivered, [&](const ScheduledNotification&) { ++delivered; }));
  // The count must equal the pass number: a lower one means the service did not hook into the new
  // engine, a higher one that a request was announced twice.
  for (int run = 1; run <= 3; ++run) {
    SCOPED_TRACE(run);
    host::Engine engine;  // each run's engine usually takes the last one's place in memory
    notifications.Schedule(LocalNotificationRequest{});
    engine.StepFrames(2);
    EXPECT_EQ(delivered, run);
  }
}

}  // namespace
}  // namespace platform
