#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/game_runner.h"
#include "app/options.h"
#include "tests/host/net/loopback_server.h"
#include "tests/support/temp_dir.h"

// The end of the process itself: the run's own end is not enough, the exit handlers that
// follow it (the TLS library's clean-up among them) must find no request still running.
namespace app {
namespace {

using namespace std::chrono_literals;

TEST(GameExit, QuittingWithAnHttpsRequestInFlightExitsAtOnceWithStatusZero) {
  LoopbackServer stalling(200, "", /*hang=*/true);
  test_support::TempDir dir("vemto-exit");
  const auto settings = dir / "settings.json";
  // A time-out far beyond the test's bound: an exit that waited for the request would show.
  std::ofstream(settings) << nlohmann::json{{"ConnectivitySettings",
                                             {{"testAddressSite1", stalling.Url("https")},
                                              {"testAddressSite2", stalling.Url("https")},
                                              {"requestTimeoutMilliseconds", 600'000}}}}
                                 .dump();
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(4);
    Options options;
    options.headless = true;
    options.seconds = 2.0f;
    options.dataDirectory = dir / "data";
    options.settingsFile = settings;
    // exit, not _exit: the process's exit handlers are what this is about.
    std::exit(RunGame(options));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
  EXPECT_LT(took, 120s);
  // The handshake was under way when the game quit: its connection closed with the process.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (stalling.Requests() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
  EXPECT_GE(stalling.Requests(), 1);
}

}  // namespace
}  // namespace app
