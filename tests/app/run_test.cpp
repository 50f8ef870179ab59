#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/game_runner.h"
#include "app/input_script.h"
#include "app/options.h"
#include "host/log/log.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"

// Runs of the executable's game loop as a tester drives them from the command line.
namespace app {
namespace {

class RunTest : public ::testing::Test {
 protected:
  Options Headless(float seconds) {
    Options options;
    options.headless = true;
    options.seconds = seconds;
    options.dataDirectory = dir / "data";
    return options;
  }

  Options WithScript(Options options, const std::string& lines) {
    const auto file = dir / "script.txt";
    std::ofstream(file) << lines;
    options.inputScript = file;
    return options;
  }

  // The run's status and the summary it printed.
  std::pair<int, nlohmann::json> Run(const Options& options) {
    testing::internal::CaptureStdout();
    const int status = RunGame(options);
    const std::string out = testing::internal::GetCapturedStdout();
    // The summary is the last line.
    const size_t end = out.find_last_not_of('\n');
    const size_t line = end == std::string::npos ? std::string::npos : out.rfind('\n', end);
    const std::string last = end == std::string::npos ? "" : out.substr(line == std::string::npos ? 0 : line + 1);
    return {status, nlohmann::json::parse(last, nullptr, /*allow_exceptions=*/false)};
  }

  test_support::TempDir dir{"vemto-run"};
};

TEST_F(RunTest, AutoplayWithoutTheAutopilotIsRefused) {
  Options options = Headless(1);
  options.autoplay = true;
  options.buildState = "Production";
  EXPECT_EQ(RunGame(options), 2);
}

TEST_F(RunTest, TheSummaryReportsEachGameAndTheNavigationStack) {
  Options options = Headless(40);
  options.autoplay = true;
  options.buildState = "Development";
  // The autopilot parks until it is switched off; then the walk past a zone ends the game.
  const auto [status, summary] = Run(WithScript(options, "20 autopilot off\n"));
  ASSERT_EQ(status, 0);
  ASSERT_FALSE(summary["games"].empty());
  const auto& game = summary["games"][0];
  EXPECT_LT(game["startFrame"].get<int>(), game["endFrame"].get<int>());
  EXPECT_EQ(game["end"], "Miss");
  EXPECT_GT(game["parks"]["perfect"].get<int>() + game["parks"]["good"].get<int>(), 0);
  EXPECT_EQ(game["score"], summary["lastScore"]);
  EXPECT_FALSE(summary["gameInPlay"].get<bool>());
  EXPECT_EQ(summary["navigationStack"].back(), summary["currentUnit"]);
}

TEST_F(RunTest, AGameInPlayIsInTheSummary) {
  Options options = Headless(8);
  options.autoplay = true;
  options.buildState = "Development";
  const auto [status, summary] = Run(options);
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(summary["gameInPlay"].get<bool>());
  EXPECT_GT(summary["currentScore"].get<int>(), 0);
}

TEST_F(RunTest, AMetWaitLetsTheScriptGoOnAndAnUnmetOneFailsTheRunAtItsTimeOut) {
  const auto [status, summary] =
      Run(WithScript(Headless(6), "0 wait HomeScreenUnit 5\n3 press OptionsButton\n"));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(summary["currentUnit"], "OptionsScreenUnit");

  host::LogCapture quiet;
  const auto [failed, stopped] = Run(WithScript(Headless(20), "0 wait LoseScreenUnit 1\n"));
  EXPECT_EQ(failed, 1);
  EXPECT_LT(stopped["gameSeconds"].get<float>(), 2.0f) << "the run stops at the time-out";
}

// A press is a finger's: of a button a player could tap there and then. One that no
// finger could reach fails the run with a line saying why, instead of tapping whatever
// lies at that point.
TEST_F(RunTest, APressOfAButtonAPlayerCouldNotTapFailsTheRun) {
  struct Case {
    const char* script;
    const char* why;
    const char* unitAfter;  // what was in front stays: nothing behind was tapped
  };
  const Case cases[] = {
      {"0 wait HomeScreenUnit 5\n3 press NoSuchButton\n", "no active button has that name", "HomeScreenUnit"},
      // Home's Play behind the options screen, where the language button is.
      {"0 wait HomeScreenUnit 5\n3 press OptionsButton\n5 press PlayButton\n",
       "cannot tap: OptionsScreen/Visu/LanguageButton is in front of it", "OptionsScreenUnit"},
      // The language popup closed: its close button's place is the language button's again.
      {"0 wait HomeScreenUnit 5\n3 press OptionsButton\n4.5 press LanguageButton\n6 press LanguageCloseButton\n"
       "7.5 press LanguageCloseButton\n",
       "cannot tap: OptionsScreen/Visu/LanguageButton is in front of it", "OptionsScreenUnit"},
  };
  host::LogCapture quiet;
  int run = 0;
  for (const Case& c : cases) {
    Options options = WithScript(Headless(9), c.script);
    options.dataDirectory = dir / ("fresh-" + std::to_string(++run));  // each a first start
    testing::internal::CaptureStderr();
    const auto [status, summary] = Run(options);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1) << c.script;
    EXPECT_NE(said.find("the script presses"), std::string::npos) << said;
    EXPECT_NE(said.find(c.why), std::string::npos) << said;
    EXPECT_LT(summary["gameSeconds"].get<float>(), 8.0f) << "the run stops at the press";
    EXPECT_EQ(summary["currentUnit"], c.unitAfter) << c.script;
  }
}

TEST_F(RunTest, TheLifecycleLinesReachTheGame) {
  // Going to the background in play pauses the game, which waits there for the player.
  // The first game is the tutorial, which never pauses by itself; the second one does. It
  // starts after the return home has brought the first daily reward, which the autopilot
  // takes.
  Options options = Headless(35);
  options.autoplay = true;
  options.buildState = "Development";
  const auto [status, summary] = Run(WithScript(options, "20 autopilot off\n21 autopilot on\n32 pause\n32.5 resume\n"));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(summary["currentUnit"], "PauseScreenUnit");
}

TEST_F(RunTest, AScreenshotAfterTheEndIsAWarning) {
  host::LogCapture capture;
  Options options = Headless(1);
  options.screenshots.push_back({5.0f, dir / "late.png"});
  EXPECT_EQ(Run(options).first, 0);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "comes after the run's end"));
}

TEST_F(RunTest, AWindowWithoutADisplayIsAnErrorNotAnInvisibleRun) {
  const char* display = std::getenv("DISPLAY");
  const std::optional<std::string> saved = display ? std::optional<std::string>(display) : std::nullopt;
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const std::optional<std::string> savedWayland = wayland ? std::optional<std::string>(wayland) : std::nullopt;
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  Options options = Headless(1);
  options.headless = false;
  EXPECT_EQ(RunGame(options), 1);
  if (saved) setenv("DISPLAY", saved->c_str(), 1);
  if (savedWayland) setenv("WAYLAND_DISPLAY", savedWayland->c_str(), 1);
}

TEST_F(RunTest, AScriptLineSetsADeveloperValueReadAsItsKind) {
  Options options = Headless(3);
  options.buildState = "Development";
  const auto [status, summary] = Run(WithScript(options, "1 debug CurrentCoins = 500\n"));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(summary["coins"], 500);
  EXPECT_EQ(Run(WithScript(options, "1 debug CurrentCoins = lots\n")).first, 1);
  for (const char* line : {"1 debug CurrentCoins =\n", "1 debug CurrentCoins 500\n"}) {
    EXPECT_TRUE(std::holds_alternative<std::string>(ParseInputScript(line))) << line;
  }
}

// Whether the run's quit hooks ran: the game logs how long it ran as it quits, as it saves.
bool QuitHooksRan(const std::filesystem::path& data) {
  std::ifstream analytics(data / "engine_analytics.jsonl");
  const std::string text((std::istreambuf_iterator<char>(analytics)), std::istreambuf_iterator<char>());
  return text.find("App Running time") != std::string::npos;
}

TEST_F(RunTest, ASignalEndsTheRunTheWayQuittingDoes) {
  Options options = Headless(100000);
  // Sent once the run is in its frame loop, which the loop's own screenshot shows, not
  // after a fixed time a loaded machine may still spend starting up.
  const auto shot = dir / "under-way.png";
  options.screenshots.push_back({0.1f, shot});
  std::thread stopper([&shot] {
    test_support::WaitUntil([&] {
      std::error_code ignored;
      return std::filesystem::exists(shot, ignored);
    });
    kill(getpid(), SIGTERM);
  });
  const auto [status, summary] = Run(options);
  stopper.join();
  EXPECT_EQ(status, 0);
  EXPECT_LT(summary["gameSeconds"].get<double>(), 100000.0);
  EXPECT_TRUE(QuitHooksRan(options.dataDirectory));
}

// Another X client destroying the window (a window manager's kill, xdotool's windowclose)
// or the server cutting the game's connection off (xkill, xdotool's windowkill) must end
// the run the way closing the window does, never with Xlib's exit on the X error that
// follows, nor with a teardown that waits for good on a server whose window is gone.
TEST_F(RunTest, AWindowDestroyedFromOutsideEndsTheRunTheWayClosingItDoes) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0' || std::system("command -v xdotool > /dev/null") != 0) {
    GTEST_SKIP() << "needs an X display and xdotool";
  }
  for (const char* how : {"windowclose", "windowkill"}) {
    SCOPED_TRACE(how);
    // Far longer than any wait below: only the window's end ends this run.
    Options options = Headless(600);
    options.headless = false;
    options.dataDirectory = dir / how;
    // A run that never ends would hang the program past any report; it stops it instead,
    // saying whether the window had been reached.
    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false;
    std::atomic<int> closed{-1};  // xdotool's status once it has returned
    std::thread closer([how, &closed] {
      // Both conditions (--all): by default a search matches windows that meet either, so
      // another game's window on the same display (a copy of this program) could be the
      // one closed. A search that meets a window going away meanwhile (another program's)
      // fails before it acts, and is tried again.
      const std::string command = "timeout 60 xdotool search --all --sync --pid " + std::to_string(getpid()) +
                                  " --name vemto " + how + " > /dev/null 2>&1";
      const auto giveUp = std::chrono::steady_clock::now() + test_support::kPatience;
      int status = -1;
      do {
        status = std::system(command.c_str());
      } while (status != 0 && std::chrono::steady_clock::now() < giveUp);
      closed = status;
      EXPECT_EQ(closed.load(), 0);
    });
    std::thread watchdog([&] {
      std::unique_lock lock(mutex);
      if (!ended.wait_for(lock, 2 * test_support::kPatience, [&] { return finished; })) {
        std::fprintf(stderr, "stuck: the run after %s never ended (xdotool %s)\n", how,
                     closed < 0 ? "still looking for the window" : closed == 0 ? "had closed it" : "failed");
        std::_Exit(1);
      }
    });
    const auto [status, summary] = Run(options);
    {
      std::lock_guard lock(mutex);
      finished = true;
    }
    ended.notify_one();
    watchdog.join();
    closer.join();
    EXPECT_EQ(status, 0);
    EXPECT_LT(summary["gameSeconds"].get<double>(), 599.0);
    EXPECT_TRUE(QuitHooksRan(options.dataDirectory));
  }
}

}  // namespace
}  // namespace app
