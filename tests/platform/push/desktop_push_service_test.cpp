/*
 * Exercises the desktop push service, which treats JSON files dropped in a folder as incoming
 * pushes. Once started, it checks the folder about once a second on engine frames: a readable file
 * that is due goes to the opened or the foreground handler, a malformed one moves to a rejected
 * subfolder. A delivered file stays until Complete is called with its id, so an unfinished push
 * comes back at the next start. Code can also inject or post a push, which ends at the same
 * handlers. Due times follow the simulated clock, while file write times are real.
 */
#include "platform/push/desktop_push_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/time/wall_clock.h"
#include "platform/push/push_file.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

using std::chrono::seconds;

// 2027-01-15T08:00:00Z
const auto kStart = std::chrono::system_clock::time_point{} + seconds{1'800'000'000};

class DesktopPushServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::WallClock::Simulate(kStart);
    // The 1.0f is the number of seconds between folder checks and "me" the id this device answers
    // to. The service is configured but not started, so a test can drop files first.
    service.Configure({dir / "push", 1.0f, 2, "me"});
    service.SetOpenedHandler([this](const PushNotification& p) { opened.push_back(p); });
    service.SetReceivedInForegroundHandler([this](const PushNotification& p) { received.push_back(p); });
  }
  void TearDown() override { host::WallClock::UseRealTime(); }

  // Makes the folder if needed, as a file may be dropped before the service has started.
  void Drop(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(dir / "push");
    std::ofstream(dir / "push" / name) << text;
  }

  host::Engine engine;
  test_support::TempDir dir;
  DesktopPushService service;
  std::vector<PushNotification> opened;
  std::vector<PushNotification> received;
};

TEST_F(DesktopPushServiceTest, DroppedFileArrivesOnTheNextSecondsCheckAndStaysUntilItsPushIsComplete) {
  service.Start("app-id", false);
  engine.StepFrame();
  Drop("gift.json", R"({"title":"Gift","body":"Coins!","data":{"currency":100,"note":" 250 "}})");
  // This step and the next add up to 1.1 s, just past the one second interval that began with the
  // first frame's check of a still empty folder.
  engine.StepSeconds(0.5f);
  EXPECT_TRUE(opened.empty()) << "the folder is read once per second";
  engine.StepSeconds(0.6f);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].title, "Gift");
  EXPECT_EQ(opened[0].body, "Coins!");
  // Values in data arrive as strings: the number 100 becomes "100", and a text keeps its blanks.
  EXPECT_EQ(opened[0].additionalData.at("currency"), "100");
  EXPECT_EQ(opened[0].additionalData.at("note"), " 250 ");
  const std::filesystem::path gift = dir / "push" / "gift.json";
  EXPECT_TRUE(std::filesystem::exists(gift)) << "kept until the game is done with it";
  engine.StepSeconds(2.0f);
  EXPECT_EQ(opened.size(), 1u) << "delivered once a run";
  EXPECT_TRUE(received.empty());

  // Not complete when the game stops: the next start brings the same push again.
  DesktopPushService next({dir / "push", 1.0f, 2, "me"});
  std::vector<std::string> nextIds;
  next.SetOpenedHandler([&](const PushNotification& p) { nextIds.push_back(p.notificationId); });
  // The first check comes with the first frame, not a second later. The file has not changed, so
  // its push gets the same id again and a receiver can recognise it.
  next.Start("app-id", false);
  engine.StepFrame();
  EXPECT_EQ(nextIds, std::vector<std::string>{opened[0].notificationId});

  // Complete returns true here as well, so its result does not tell whether a file was removed.
  EXPECT_TRUE(service.Complete("../gift")) << "an id it never handed over touches nothing";
  EXPECT_TRUE(std::filesystem::exists(gift));
  EXPECT_TRUE(service.Complete(opened[0].notificationId));
  EXPECT_FALSE(std::filesystem::exists(gift));

  // Dropped again under the same name, a second later: a new push with an id of its own.
  Drop("gift.json", R"({"title":"Gift again"})");
  // A file written again within the file system's time resolution could carry the old write time,
  // so it is moved on by a second to make the two differ for certain.
  std::filesystem::last_write_time(gift, std::filesystem::last_write_time(gift) + std::chrono::seconds(1));
  engine.StepSeconds(1.1f);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1].title, "Gift again");
  EXPECT_NE(opened[1].notificationId, opened[0].notificationId);
}

// The folder is read again only when its write time moves or a waiting push falls due;
// the write times are set back an hour so that they count as settled.
TEST_F(DesktopPushServiceTest, SettledFolderIsReadAgainWhenAFileComesOrAWaitingPushFallsDue) {
  const std::filesystem::path folder = dir / "push";
  // Adding or removing an entry moves a folder's write time. Setting it throws if the path is
  // missing, so the folder must exist by the time Start has returned.
  auto settle = [&] {
    std::filesystem::last_write_time(folder, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  };
  service.Start("app-id", false);
  settle();
  engine.StepSeconds(1.1f);

  Drop("a-later.json", R"({"title":"Later","deliverAfter":"2027-01-15T08:00:30Z"})");
  engine.StepSeconds(1.1f);
  EXPECT_TRUE(opened.empty()) << "not due yet";
  // Settling changes the write time once more, so a step follows to let the service take in the
  // new value. Only then does the 40 s skip, past 08:00:30, test a push falling due with no change
  // in the folder.
  settle();
  engine.StepSeconds(1.1f);
  host::WallClock::Skip(seconds{40});
  engine.StepSeconds(1.1f);
  ASSERT_EQ(opened.size(), 1u) << "due while the folder stayed as it was";
  EXPECT_EQ(opened[0].title, "Later");

  settle();
  engine.StepSeconds(1.1f);
  Drop("b-now.json", R"({"title":"Now"})");
  engine.StepSeconds(1.1f);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1].title, "Now");
}

TEST_F(DesktopPushServiceTest, MalformedFilesAreMovedAsideWithAWarningAndTheRestStillArrive) {
  host::LogCapture capture;
  // Each entry breaks one thing: the syntax, the type of the document or of a field, the date, the
  // size (71,680 letters), the bytes, the nesting (5000 arrays) or the range of the clock. The
  // binary text is given its length because a C string would end at the zero byte.
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"a-not-json.json", "{\"title\": "},
      {"b-array.json", "[1,2]"},
      {"c-data.json", R"({"data":"currency=100"})"},
      {"d-title.json", R"({"title":42})"},
      {"e-when.json", R"({"deliverAfter":"tomorrow"})"},
      {"f-opened.json", R"({"opened":"yes"})"},
      {"g-huge.json", "{\"body\":\"" + std::string(70 * 1024, 'x') + "\"}"},
      {"h-binary.json", std::string("\xff\x00\xfe", 3)},
      {"i-deep.json", R"({"data":{"x":)" + std::string(5000, '[') + std::string(5000, ']') + "}}"},
      {"j-far-future.json", R"({"deliverAfter":"2263-01-01T00:00:00Z"})"},
  };
  for (const auto& [name, text] : bad) Drop(name, text);
  Drop("z-good.json", R"({"data":{"currency":"5"}})");
  // Without the .json ending a file is neither delivered nor moved aside.
  Drop("ignored.txt", "not a push");
  service.Start("app-id", false);
  engine.StepFrame();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].additionalData.at("currency"), "5");
  for (const auto& [name, text] : bad) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(std::filesystem::exists(dir / "push" / name));
    EXPECT_TRUE(std::filesystem::exists(dir / "push" / "rejected" / name));
    EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, name));
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "push" / "ignored.txt"));
  // The name is free in the folder but taken under rejected, so the second reject gets the suffix
  // .1 instead of overwriting the first.
  Drop("a-not-json.json", "again");
  engine.StepSeconds(1.1f);
  EXPECT_TRUE(std::filesystem::exists(dir / "push" / "rejected" / "a-not-json.json.1")) << "earlier rejects are kept";
}

TEST_F(DesktopPushServiceTest, PushesWaitForTheStartAndForTheirHandler) {
  DesktopPushService fresh({dir / "push", 1.0f, 2, "me"});
  Drop("cold.json", R"({"title":"cold start","opened":true})");
  // Held until both the start and a handler are there, as is the file. Setting the handler
  // releases the two on the next frame, the injected push first.
  fresh.Inject({"", "injected", "", "Notification", {{"currency", "100"}}});
  engine.StepSeconds(2.0f);
  EXPECT_TRUE(std::filesystem::exists(dir / "push" / "cold.json")) << "nothing is read before the start";

  std::vector<std::string> titles;
  fresh.Start("app-id", false);
  engine.StepSeconds(2.0f);
  EXPECT_TRUE(titles.empty()) << "no opened handler yet";
  fresh.SetOpenedHandler([&](const PushNotification& p) { titles.push_back(p.title); });
  engine.StepFrame();
  EXPECT_EQ(titles, (std::vector<std::string>{"injected", "cold start"}));
}

TEST_F(DesktopPushServiceTest, ForegroundPushesAndTimedPushesFollowTheirFile) {
  // Without an opened field a push counts as opened; false sends it to the foreground handler
  // instead. Stepping 29 s stays short of 08:00:30, and 2 s more reach about 31 s, which leaves a
  // full second for the next folder check.
  Drop("later.json", R"({"title":"later","deliverAfter":"2027-01-15T08:00:30Z"})");
  Drop("front.json", R"({"title":"front","opened":false})");
  service.Start("app-id", false);
  engine.StepFrame();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].title, "front");
  EXPECT_TRUE(opened.empty());
  engine.StepSeconds(29.0f);
  EXPECT_TRUE(opened.empty());
  engine.StepSeconds(2.0f);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].title, "later");
}

TEST_F(DesktopPushServiceTest, TestPostReachesThisDeviceAfterItsDelay) {
  std::vector<nlohmann::json> failures;
  auto onFailure = [&](const nlohmann::json& r) { failures.push_back(r); };
  std::string token = "unset";
  // GetIds and PostNotification answer before they return, so the results are read with no step in
  // between.
  service.GetIds([&](const std::string&, const std::string& t) { token = t; });
  EXPECT_EQ(token, "") << "not registered before the start";
  service.PostNotification({{"include_player_ids", {"me"}}}, {}, onFailure);
  EXPECT_EQ(failures.size(), 1u);

  service.Start("app-id", false);
  std::string userId;
  service.GetIds([&](const std::string& u, const std::string& t) {
    userId = u;
    token = t;
  });
  EXPECT_FALSE(token.empty());
  // In the JSON library's braces a list of pairs becomes an object and a single string becomes an
  // array, so contents and data are objects while include_player_ids is a list of one.
  const nlohmann::json request = {{"contents", {{"en", "Here 100 coins for you! Print for a new character now!"}}},
                                  {"data", {{"currency", "100"}}},
                                  {"include_player_ids", {userId}},
                                  {"send_after", "Friday, 15 January 2027 08:00:30"}};
  std::vector<nlohmann::json> successes;
  service.PostNotification(
      request, [&](const nlohmann::json& r) { successes.push_back(r); }, onFailure);
  // Success means the post was accepted, not that it has arrived: the push is due at 08:00:30,
  // which the 25 s step below does not reach and the 7 s step passes.
  ASSERT_EQ(successes.size(), 1u);
  nlohmann::json stranger = request;
  stranger["include_player_ids"] = {"someone-else"};
  service.PostNotification(stranger, {}, onFailure);
  EXPECT_EQ(failures.size(), 2u);

  engine.StepSeconds(25.0f);
  EXPECT_TRUE(opened.empty());
  engine.StepSeconds(7.0f);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].body, "Here 100 coins for you! Print for a new character now!");
  EXPECT_EQ(opened[0].additionalData.at("currency"), "100");
}

TEST(PushFileTest, UtcTimesInBothWrittenForms) {
  // This is 30 s after kStart. A time written without the Z is read as UTC too, not as local time.
  const auto expected = std::chrono::system_clock::time_point{} + seconds{1'800'000'030};
  EXPECT_EQ(ParseUtcTime("2027-01-15T08:00:30Z"), expected);
  EXPECT_EQ(ParseUtcTime("2027-01-15T08:00:30"), expected);
  EXPECT_EQ(ParseUtcTime("Friday, 15 January 2027 08:00:30"), expected);
  // The clock ends in April 2262; a later time must not wrap into the past.
  EXPECT_TRUE(ParseUtcTime("2262-04-11T00:00:00Z").has_value());
  // A signed 64-bit count of nanoseconds ends on 11 April 2262 at 23:47:16 UTC, so the midnight
  // that begins that day fits and the next one does not. The other texts show that a date needs
  // its time, that nothing may follow the Z, and that month numbers and names are checked.
  for (const char* bad : {"", "soon", "2027-01-15", "2027-01-15T08:00:30Z trailing", "2027-13-15T08:00:30Z",
                          "Friday, 15 Smarch 2027 08:00:30", "2262-04-12T00:00:00Z", "2263-01-01T00:00:00Z",
                          "9999-12-31T23:59:59Z", "Monday, 1 January 2300 00:00:00"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseUtcTime(bad).has_value());
  }
}

}  // namespace
}  // namespace platform
