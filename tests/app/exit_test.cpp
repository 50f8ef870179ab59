#include <signal.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/host/net/loopback_server.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"

// The end of the process itself: the run's own end is not enough, the exit handlers that
// follow it (the TLS library's clean-up among them) must find no request still running,
// and nothing may hold the exit after the last frame. The game runs as a player starts
// it, in a process of its own whose exit handlers run whole.
namespace app {
namespace {

// A settings file whose connectivity checks go to `address`, with a time-out far beyond
// the test's bound: an exit that waited for a request would show.
std::string ChecksGoTo(const test_support::TempDir& dir, const std::string& address) {
  const auto settings = dir / "settings.json";
  std::ofstream(settings) << nlohmann::json{{"ConnectivitySettings",
                                             {{"testAddressSite1", address},
                                              {"testAddressSite2", address},
                                              {"requestTimeoutMilliseconds", 600'000}}}}
                                 .dump();
  return settings.string();
}

std::vector<std::string> HeadlessRun(const test_support::TempDir& dir, const std::string& settings,
                                     const std::string& seconds) {
  return {VEMTO_GAME_EXECUTABLE, "--headless", "--seconds", seconds, "--data-dir", (dir / "data").string(),
          "--settings", settings};
}

TEST(GameExit, QuittingWithAnHttpsRequestInFlightExitsAtOnceWithStatusZero) {
  LoopbackServer stalling(200, "", /*hang=*/true);
  test_support::TempDir dir("vemto-exit");
  // Far longer than the test: the run ends when it is told to, once its request is out.
  const pid_t child = test_support::StartProgram(HeadlessRun(dir, ChecksGoTo(dir, stalling.Url("https")), "1000000"));
  ASSERT_GT(child, 0) << "cannot start " << VEMTO_GAME_EXECUTABLE;
  // The quit comes while the handshake is under way, never before it began.
  EXPECT_TRUE(test_support::WaitUntil([&] { return stalling.Connections() >= 1; }));
  ASSERT_EQ(kill(child, SIGTERM), 0);
  const test_support::ProcessEnd end = test_support::WaitForEnd(child, test_support::kPatience);
  EXPECT_TRUE(end.ExitedWith(0)) << end.Describe() << ": the exit waited for the request, or failed";
}

// The run ends by itself while the checks' name lookups are still under way, and a name
// server that never answers holds neither its last frame nor its exit.
TEST(GameExit, ARunEndingDuringANameLookupExitsAtOnce) {
  test_support::TempDir dir("vemto-exit");
  const auto mark = dir / "lookup-began";
  // A sanitizer build wants its runtime loaded first; the preloaded lookup comes first.
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  const std::string sanitizerOptions = std::string(sanitizer != nullptr ? sanitizer : "") + ":verify_asan_link_order=0";
  const pid_t child = test_support::StartProgram(
      HeadlessRun(dir, ChecksGoTo(dir, "https://lookup.stalls.invalid/"), "20"),
      {std::string("LD_PRELOAD=") + VEMTO_STALLED_LOOKUP_LIBRARY,
       "ASAN_OPTIONS=" + sanitizerOptions, "VEMTO_STALLED_LOOKUP_MARK=" + mark.string()});
  ASSERT_GT(child, 0) << "cannot start " << VEMTO_GAME_EXECUTABLE;
  const test_support::ProcessEnd end = test_support::WaitForEnd(child, test_support::kPatience);
  EXPECT_TRUE(end.ExitedWith(0)) << end.Describe() << ": the exit waited for the name lookup";
  EXPECT_TRUE(std::filesystem::exists(mark)) << "no lookup was under way at the end";
}

}  // namespace
}  // namespace app
