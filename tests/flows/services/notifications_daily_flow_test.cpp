/*
 * Follows the daily reminder from pause to resume through the JSON file of pending notifications,
 * with a scripted clock so that the delay can be compared to the second. The clock is installed
 * before the game is built, so start-up sees it too, and is taken out at the end because it is a
 * local object.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include <nlohmann/json.hpp>

#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "host/loc/localization.h"
#include "meta/timers/trusted_time.h"
#include "platform/clock/trusted_clock.h"
#include "tests/flows/main_road/game_run.h"

namespace {

// Parsing is told not to throw: a missing or malformed file gives a discarded value, in which
// DailyEntries finds nothing.
nlohmann::json PendingFile(const GameRun& run) {
  std::ifstream in(run.DataDirectory() / "notifications" / "local_notifications.json");
  return nlohmann::json::parse(in, nullptr, false);
}

// The pending notifications in the file whose text is the daily one.
std::vector<nlohmann::json> DailyEntries(const nlohmann::json& file) {
  const std::string text = host::Localization::Shared().Translate("Notification/DailyRewardNotif");
  std::vector<nlohmann::json> found;
  // A lambda cannot name itself, so it is passed in as self; the recursion finds an entry at
  // whatever depth the file nests it.
  const auto visit = [&](const nlohmann::json& node, const auto& self) -> void {
    if (node.is_object() && node.value("subtitle", "") == text) found.push_back(node);
    if (node.is_structured()) {
      for (const nlohmann::json& child : node) self(child, self);
    }
  };
  visit(file, visit);
  return found;
}

TEST(DailyNotificationFlow, PausingWithTheNextDayAheadLeavesTheDailyNotificationPending) {
  platform::ScriptedTrustedClock clock;
  clock.Set(std::chrono::system_clock::time_point(std::chrono::sys_days(std::chrono::year(2026) / 3 / 2)));
  TrustedTime::Use(&clock);
  GameRun run;
  ASSERT_TRUE(run.WaitForScreen("HomeScreenUnit"));
  // The last day was taken five hours ago: the next one is due in thirteen.
  Morvane::Persistency::JData::SaveDateTime(PGKeys::xDailyChain::LastChainOpenedData,
                                            *TrustedTime::Now() - System::TimeSpan::FromSeconds(5 * 3600), true);
  run.Engine().SetApplicationPaused(true);
  run.Step();
  const std::vector<nlohmann::json> daily = DailyEntries(PendingFile(run));
  ASSERT_EQ(daily.size(), 1u) << PendingFile(run).dump(1);
  // Eighteen hours less the five already gone: 64800 - 18000 = 46800 seconds. A missing field
  // reads as -1 and fails.
  EXPECT_EQ(daily[0].value("secondsFromNow", int64_t{-1}), 13 * 3600);
  EXPECT_EQ(daily[0].value("title", ""), host::Localization::Shared().Translate("Notification/Title"));
  // The two fallbacks differ, so an id missing on both sides does not compare as equal.
  EXPECT_EQ(Morvane::Persistency::JData::LoadInt(PGKeys::xNotification::DailyChainId, -1), daily[0].value("id", -2));

  run.Engine().SetApplicationPaused(false);
  run.Step();
  EXPECT_TRUE(DailyEntries(PendingFile(run)).empty()) << "the player is back: nothing is pending";
  TrustedTime::Use(nullptr);
}

}  // namespace
