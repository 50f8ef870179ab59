/*
 * Pauses and resumes a game and checks that the pause schedules notifications and the resume
 * cancels them all, holding the game's own counters against the file on disk and the platform's
 * pending list.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/scene/game_scene.h"
#include "platform/native/local_notifications.h"
#include "tests/flows/main_road/game_run.h"

namespace {

// A file that cannot be opened gives an empty string, so the search in it fails as an ordinary
// expectation.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(NotificationsFlowTest, PauseSchedulesTheCallBacksAndResumeCancelsThem) {
  GameRun run;
  ASSERT_TRUE(run.WaitForScreen("HomeScreenUnit"));
  run.Engine().SetApplicationPaused(true);
  run.Step();
  const app::GameSummary paused = app::ReadGameSummary();
  EXPECT_GE(paused.notificationsScheduled, 1);
  EXPECT_EQ(paused.notificationsCancelled, 0);
  // The tester's view: the pending notifications in the data directory.
  const std::string pending = ReadFile(run.DataDirectory() / "notifications" / "local_notifications.json");
  EXPECT_NE(pending.find("172800"), std::string::npos) << pending;
  // The counter and the list agree here because nothing has been cancelled yet; after the resume
  // the counter keeps its value while the list is empty.
  EXPECT_EQ(platform::LocalNotifications().Pending().size(), static_cast<size_t>(paused.notificationsScheduled));

  run.Engine().SetApplicationPaused(false);
  run.Step();
  const app::GameSummary resumed = app::ReadGameSummary();
  EXPECT_EQ(resumed.notificationsCancelled, paused.notificationsScheduled);
  EXPECT_TRUE(platform::LocalNotifications().Pending().empty());
}

}  // namespace
