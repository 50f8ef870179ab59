#include <fcntl.h>
#include <signal.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/host/net/loopback_server.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"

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
  // The game as a player starts it, in a process of its own whose exit handlers run whole.
  const std::string data = (dir / "data").string();
  const std::string settingsPath = settings.string();
  // Far longer than the test: the run ends when it is told to, once its request is out.
  std::vector<std::string> arguments = {VEMTO_GAME_EXECUTABLE, "--headless", "--seconds", "1000000",
                                        "--data-dir", data, "--settings", settingsPath};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  ASSERT_EQ(spawned, 0) << "cannot start " << argv[0];
  // The quit comes while the handshake is under way, never before it began.
  EXPECT_TRUE(test_support::WaitUntil([&] { return stalling.Connections() >= 1; }));
  const auto quit = std::chrono::steady_clock::now();
  ASSERT_EQ(kill(child, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - quit, 120s) << "the exit waited for the request";
}

}  // namespace
}  // namespace app
