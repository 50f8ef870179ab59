/*
 * Checks the two parsers that turn a tester's text into data. ParseOptions gives either Options or
 * a ParseError, and ParseInputScript gives either a list of events or a message, so the tests
 * first ask which alternative came back and only then look inside. Both parsers are given good
 * input, whose values are compared one by one, and bad input, which must come back as the error
 * alternative.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace app {
namespace {

TEST(OptionsTest, ParsesAFullHeadlessRun) {
  auto parsed = ParseOptions({"--headless", "--data-dir", "/tmp/x", "--seed", "7", "--seconds", "12.5",
                              "--device-time", "2026-12-26T08:00:00Z", "--build-state", "Development",
                              "--autoplay", "--screenshot", "3:/tmp/a.png", "--screenshot", "4.5:b.png"});
  ASSERT_TRUE(std::holds_alternative<Options>(parsed));
  const Options& o = std::get<Options>(parsed);
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.dataDirectory, "/tmp/x");
  EXPECT_EQ(o.seed, 7u);
  EXPECT_FLOAT_EQ(o.seconds.value_or(0), 12.5f);
  // Stops the test here on a wrong count, since the lines below index the second entry.
  ASSERT_EQ(o.screenshots.size(), 2u);
  EXPECT_FLOAT_EQ(o.screenshots[1].atSeconds, 4.5f);
  EXPECT_EQ(o.screenshots[1].file, "b.png");
  // The option was given with a trailing Z and is compared with the same time without it: both
  // spellings mean UTC. The number on the next line pins the result independently of the parser:
  // 20813 days of 86400 seconds, plus 28800 for eight o'clock.
  EXPECT_EQ(o.deviceTime, ParseUtcTime("2026-12-26T08:00:00"));
  EXPECT_EQ(std::chrono::system_clock::to_time_t(*o.deviceTime), 1798272000);
}

// A help flag after another option still yields Options with its field set, not a ParseError.
TEST(OptionsTest, HelpAndVersionAreRequestsNotErrors) {
  for (const char* flag : {"--help", "-h"}) {
    auto parsed = ParseOptions({"--headless", flag});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << flag;
    EXPECT_TRUE(std::get<Options>(parsed).help);
  }
  auto version = ParseOptions({"--version"});
  ASSERT_TRUE(std::holds_alternative<Options>(version));
  EXPECT_TRUE(std::get<Options>(version).version);
  // The usage documents the scripts' coordinates and every kind of line.
  for (const char* part : {"1080x1920", "bottom left", "wait UNIT", "focus lost", "autopilot on|off", "pause"}) {
    EXPECT_NE(Usage().find(part), std::string::npos) << part;
  }
}

// Besides unknown flags and missing values, this covers text that number parsers commonly accept,
// such as nan and inf, and values that are well formed but out of range, such as a time one second
// before 1970. A run length given both in seconds and in frames is refused too.
TEST(OptionsTest, RejectsBadInput) {
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},
      {"--seed"},
      {"--seed", "-1"},
      {"--seconds", "ten"},
      {"--seconds", "nan"},
      {"--seconds", "inf"},
      {"--screenshot", "nan:x.png"},
      {"--screenshot", "inf:x.png"},
      {"--seconds", "1", "--frames", "2"},
      {"--device-time", "yesterday"},
      {"--device-time", "2263-01-01T00:00:00Z"},
      {"--trusted-time", "1969-12-31T23:59:59Z"},
      {"--build-state", "Nightly"},
      {"--screenshot", "nocolon.png"},
      {"--screenshot", "-1:a.png"},
  };
  for (const auto& arguments : bad) {
    EXPECT_TRUE(std::holds_alternative<ParseError>(ParseOptions(arguments))) << arguments.front();
  }
}

}  // namespace
}  // namespace app

#include "app/input_script.h"

namespace app {
namespace {

// The script has six lines but four events, as the comment and the blank line add none. The line
// at 2.5 is written before the one at 1, yet the tap at 1 must come first.
TEST(InputScriptTest, ParsesTapsPressesAndBackInTimeOrder) {
  auto parsed = ParseInputScript("# warm up\n2.5 press PlayButton\n1 tap\n\n3 tap 100 200\n4 back\n");
  ASSERT_TRUE(std::holds_alternative<std::vector<ScriptedInput>>(parsed));
  const auto& events = std::get<std::vector<ScriptedInput>>(parsed);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, ScriptedInput::Kind::Tap);
  EXPECT_FLOAT_EQ(events[0].atSeconds, 1.0f);
  EXPECT_EQ(events[1].name, "PlayButton");
  EXPECT_EQ(events[2].point, (host::Vec2{100, 200}));
  EXPECT_EQ(events[3].kind, ScriptedInput::Kind::Back);
}

TEST(InputScriptTest, ParsesTheLifecycleTheAutopilotAndWaits) {
  struct Case {
    const char* line;
    ScriptedInput::Kind kind;
  };
  const Case cases[] = {
      {"1 pause", ScriptedInput::Kind::Pause},           {"1 resume", ScriptedInput::Kind::Resume},
      {"1 focus lost", ScriptedInput::Kind::FocusLost},  {"1 focus gained", ScriptedInput::Kind::FocusGained},
      {"1 autopilot on", ScriptedInput::Kind::Autopilot}, {"1 wait LoseScreenUnit 4.5", ScriptedInput::Kind::WaitForUnit},
  };
  for (const Case& c : cases) {
    auto parsed = ParseInputScript(c.line);
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptedInput>>(parsed)) << c.line;
    EXPECT_EQ(std::get<std::vector<ScriptedInput>>(parsed).at(0).kind, c.kind) << c.line;
  }
  // Copied, not bound by reference: the parsed list is a temporary that is gone at the end of this
  // statement.
  const auto wait = std::get<std::vector<ScriptedInput>>(ParseInputScript("2 wait LoseScreenUnit 4.5")).at(0);
  EXPECT_EQ(wait.name, "LoseScreenUnit");
  EXPECT_FLOAT_EQ(wait.timeoutSeconds, 4.5f);
  EXPECT_FLOAT_EQ(std::get<std::vector<ScriptedInput>>(ParseInputScript("2 wait X")).at(0).timeoutSeconds,
                  ScriptedInput::kDefaultWaitSeconds);
  // Switching off has the same kind as switching on; only this field tells them apart.
  EXPECT_FALSE(std::get<std::vector<ScriptedInput>>(ParseInputScript("1 autopilot off")).at(0).on);
}

// A good line comes first, so the bad one is the second and the message must count lines from one.
// The cases include a tap with a single coordinate, a negative time-out and a word left over after
// a complete command.
TEST(InputScriptTest, NamesTheBadLine) {
  for (const char* bad : {"x tap", "1 jump", "1 press", "1 tap 5", "-1 tap", "1 focus", "1 focus away",
                          "1 autopilot maybe", "1 wait", "1 wait X -2", "1 back now"}) {
    auto parsed = ParseInputScript(std::string("0 tap\n") + bad + "\n");
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << bad;
    EXPECT_NE(std::get<std::string>(parsed).find("line 2"), std::string::npos);
  }
}

}  // namespace
}  // namespace app
