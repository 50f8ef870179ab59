#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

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
  // The game as a player starts it, in a process of its own whose exit handlers run whole.
  const std::string data = (dir / "data").string();
  const std::string settingsPath = settings.string();
  std::vector<std::string> arguments = {VEMTO_GAME_EXECUTABLE, "--headless", "--seconds", "2",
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
