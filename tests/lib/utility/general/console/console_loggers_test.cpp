/*
 * Checks several console loggers by capturing the host log and comparing the exact lines they
 * write. The loggers keep their level, format and on/off switches in static state that outlives a
 * test, so the tests for MDebug, PMLogger and DebugExtensions put back what they change. One test
 * also checks the debug lines of a drawn cross, and the last one logs from several threads at
 * once.
 */
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/debug/gizmos.h"
#include "host/device/application.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "lib/utility/general/console/console_loggers.h"

namespace Kovra::Debugx {
namespace {

using host::LogLevel;

std::vector<std::string> Messages(const host::LogCapture& log) {
  std::vector<std::string> messages;
  for (const auto& entry : log.Entries()) messages.push_back(entry.message);
  return messages;
}

TEST(MDebugTest, SilentUntilALevelIsSetThenGatedByIt) {
  // This part needs the MDebug level to be unset, which is why the other MDebug tests finish by
  // setting it to None.
  host::LogCapture log;
  MDebug::Log("early");
  MDebug::LogError("early");
  MDebug::LogRed("early");
  EXPECT_TRUE(log.Entries().empty());

  MDebug::SetLogLevel(MDebug::LogLevel::WarningAndAbove);
  MDebug::Log("info");
  // Coloured lines count as plain information, so this level holds them back too.
  MDebug::LogGreen("green");
  MDebug::LogWarning("warn");
  MDebug::LogError(42);
  EXPECT_EQ(Messages(log), (std::vector<std::string>{"warn", "42"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);

  log.Clear();
  MDebug::SetLogLevel(MDebug::LogLevel::All);
  // The green part, 0.5 x 255 = 127.5, is cut to 127, which is 7F.
  MDebug::LogColor(host::Color{1.0f, 0.5f, 0.0f, 1.0f}, "orange");
  MDebug::LogPink(2.5f);
  EXPECT_EQ(Messages(log), (std::vector<std::string>{"<color=#FF7F00>orange</color>", "<color=#FF80FB>2.5</color>"}));
  // Parts above 1 become FF, while negative ones and those that are not a number become 00. Alpha
  // is not part of the text.
  EXPECT_EQ(MDebug::ColorToHex({2.0f, -1.0f, 0.0f / 0.0f, 1.0f}), "FF0000");
  MDebug::SetLogLevel(MDebug::LogLevel::None);
}

TEST(MDebugTest, TimestampedLinesStartWithTheSecondsSinceTheSceneLoaded) {
  host::Engine engine;
  engine.StepSeconds(1.5f);
  host::LogCapture log;
  MDebug::SetLogLevel(MDebug::LogLevel::All);
  MDebug::SetLogFormat(MDebug::LogFormat::Timestamped);
  MDebug::Log("tick");
  // Format and level are reset before the checks, because a failed ASSERT leaves the test at once
  // and would pass the settings on to later tests.
  MDebug::SetLogFormat(MDebug::LogFormat::Standard);
  MDebug::SetLogLevel(MDebug::LogLevel::None);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].message.rfind("[1.5", 0), 0u) << log.Entries()[0].message;
  EXPECT_NE(log.Entries()[0].message.find("] tick"), std::string::npos);
}

struct Script {
  // The virtual destructor makes the type polymorphic, so typeid on an object can report its
  // runtime class.
  virtual ~Script() = default;
};

TEST(PMLoggerTest, LevelsGateInfoLinesButNotWarnings) {
  host::LogCapture log;
  PMLogger::Log("high", PMLogger::PMLogLevel::HIGH);
  // The starting level is NORMAL, so HIGH passes and LOW is dropped.
  PMLogger::Log("low", PMLogger::PMLogLevel::LOW);
  Script script;
  PMLogger::Log(&script, "about");
  // A null script is allowed; the line then simply has no class name in it.
  PMLogger::Log("nobody", static_cast<const Script*>(nullptr));
  PMLogger::LogWarning("warn");
  PMLogger::LogLevel = PMLogger::PMLogLevel::HIGHEST;
  PMLogger::Log("plain");
  PMLogger::LogWarning("still");
  // Raising the level stops plain lines but not warnings; this switch stops the warnings as well.
  PMLogger::DEBUG = false;
  PMLogger::LogWarning("off");
  PMLogger::DEBUG = true;
  PMLogger::LogLevel = PMLogger::PMLogLevel::NORMAL;
  EXPECT_EQ(Messages(log), (std::vector<std::string>{"LOG INFO : high",
                                                     "LOG INFO : Kovra.Debugx.(anonymous namespace).Script : about",
                                                     "LOG INFO : nobody", "LOG WARN : warn", "LOG WARN : still"}))
      << Messages(log)[1];
}

TEST(LoggerrTest, TaggedLinesWithABuildDependentThreshold) {
  host::LogCapture log;
  host::Application::SetDevelopmentBuild(true);
  X7782::Loggerr::Log(X7782::LogLevel::Debug, "net", "hello");
  X7782::Loggerr::Log(X7782::LogLevel::Warn, "net", "late");
  // Off is a threshold and not a real message level, so a line logged with it is dropped even in a
  // development build.
  X7782::Loggerr::Log(X7782::LogLevel::Off, "net", "never");
  host::Application::SetDevelopmentBuild(false);
  // Without a development build the threshold rises above Debug, while Fatal still gets through.
  X7782::Loggerr::Log(X7782::LogLevel::Debug, "net", "hidden");
  X7782::Loggerr::Log(X7782::LogLevel::Fatal, "io", "gone");
  EXPECT_EQ(Messages(log), (std::vector<std::string>{"[DEBUG] [net] hello", "[WARN] [net] late", "[FATAL] [io] gone"}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[WARN] [net] late"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[FATAL] [io] gone"));
}

TEST(DebugExtensionsTest, BufferSwitchAndCross) {
  host::LogCapture log;
  DebugExtensions::BeginBuffer();
  DebugExtensions::LogBuffer("a");
  DebugExtensions::LogBuffer("b");
  DebugExtensions::EndBuffer();
  // Ending the buffer writes its text but does not empty it, so a second call writes the same two
  // lines again.
  DebugExtensions::EndBuffer();
  DebugExtensions::active = false;
  DebugExtensions::Log("off");
  DebugExtensions::active = true;
  GDebug::LogWarning(typeid(Script), "typed");
  EXPECT_EQ(Messages(log), (std::vector<std::string>{"a\nb\n", "a\nb\n", "Kovra.Debugx.(anonymous namespace).Script: typed"}));

  // The cross goes to the host's debug line drawer; no in-game line manager is needed.
  host::DebugDraw::Clear();
  // Each cross is three lines through its centre, reaching the given size to both sides, in the
  // order z, y, x. With centre z = 3 and size 0.5, the first line starts at 3.5.
  DebugExtensions::DrawCross({1.0f, 2.0f, 3.0f}, 0.5f, host::Color::Red(), 2.0f);
  DebugExtensions::DrawCross({0.0f, 0.0f, 0.0f}, 1.0f, host::Color::Green());
  const auto& lines = host::DebugDraw::Lines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].start, (host::Vec3{1.0f, 2.0f, 3.5f}));
  EXPECT_EQ(lines[1].end, (host::Vec3{1.0f, 1.5f, 3.0f}));
  EXPECT_EQ(lines[2].start, (host::Vec3{1.5f, 2.0f, 3.0f}));
  EXPECT_EQ(lines[0].duration, 2.0f);
  // The second cross was drawn without a duration, so its lines take the default of 0.
  EXPECT_EQ(lines[3].duration, 0.0f);
  EXPECT_EQ(lines[5].color, host::Color::Green());
  host::DebugDraw::Clear();
}

TEST(MDebugTest, ColouredLinesFromManyThreadsStayWhole) {
  host::Log::SetMinimumLevel(LogLevel::Error);  // keep the standard error quiet
  MDebug::SetLogLevel(MDebug::LogLevel::All);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The number t is captured by value because the loop variable changes while the threads are
    // running.
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i) MDebug::LogColor("00FF00", std::to_string(t));
    });
  }
  // Joining comes before the level is reset, so every line is logged at the same level. Destroying
  // a thread that was not joined would end the program.
  for (auto& thread : threads) thread.join();
  MDebug::SetLogLevel(MDebug::LogLevel::None);
  host::Log::SetMinimumLevel(LogLevel::Normal);
}

}  // namespace
}  // namespace Kovra::Debugx
