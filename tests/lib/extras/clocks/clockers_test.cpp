/*
 * Drives a Clocker and a CountDowner through simulated frames and compares the exact sequence of
 * events they raise. Each test subscribes handlers from Journal, starts the timer and steps the
 * engine. Journal turns every callback into a text entry, so one vector comparison checks order,
 * count and values together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/engine/engine.h"
#include "lib/extras/clocks/clockers.h"

namespace Morvane::Library::Async {
namespace {

using System::TimeSpan;

TimeSpan Seconds(double s) { return TimeSpan::FromSeconds(s); }

// Each handler getter builds a new delegate. The last test removes a listener with such a fresh
// one, so delegates must match by object and method.
struct Journal : host::Tracked {
  explicit Journal(host::Engine& e) : engine(e) {}
  host::Engine& engine;
  std::vector<std::string> entries;
  void Tick() { entries.push_back("tick@" + std::to_string(engine.Time().Time())); }
  void Value(TimeSpan left) { entries.push_back("v" + std::to_string(left.TotalSeconds())); }
  void Elapsed() { entries.push_back("elapsed"); }
  host::Delegate<void()> TickHandler() { return host::Delegate<void()>::Bind<&Journal::Tick>(this); }
  host::Delegate<void(TimeSpan)> ValueHandler() { return host::Delegate<void(TimeSpan)>::Bind<&Journal::Value>(this); }
  host::Delegate<void()> ElapsedHandler() { return host::Delegate<void()>::Bind<&Journal::Elapsed>(this); }
};

class ClockersTest : public ::testing::Test {
 protected:
  // Quarter seconds are exact in binary, so frame times add up without rounding and their texts
  // can be compared literally.
  static host::EngineOptions QuarterSecond() {
    host::EngineOptions options;
    options.frameSeconds = 0.25f;
    return options;
  }
  // Must stay before journal_, which keeps a reference to it.
  host::Engine engine_{QuarterSecond()};
  Journal journal_{engine_};
};

TEST_F(ClockersTest, ClockTicksAtTheFirstFrameAfterEachSliceMark) {
  Clocker clocker(1.0f);
  clocker.Clock().Add(journal_.TickHandler());
  clocker.Start();
  engine_.StepFrames(10);
  EXPECT_EQ(journal_.entries, (std::vector<std::string>{"tick@0.250000", "tick@1.250000", "tick@2.250000"}));
  clocker.Stop();
  // These frames run from 2.5 s to 4.5 s, past 3.25 and 4.25 s, where a running clock would tick
  // again.
  engine_.StepFrames(8);
  EXPECT_EQ(journal_.entries.size(), 3u);
  ASSERT_NE(engine_.GetScene().FindObjectByName("Clocker"), nullptr);
  clocker.Dispose();
  engine_.StepFrames(2);
  EXPECT_EQ(engine_.GetScene().FindObjectByName("Clocker"), nullptr);
}

TEST_F(ClockersTest, CountdownAnnouncesWholeSecondsThenElapses) {
  struct Case {
    double start;
    std::vector<std::string> expected;
  };
  for (const Case& c : {Case{3, {"v2.000000", "v1.000000", "v0.000000", "elapsed"}},
                        Case{2.5, {"v1.500000", "v0.500000", "elapsed"}}}) {
    journal_.entries.clear();
    CountDowner countdown;
    countdown.ValueChanged().Add(journal_.ValueHandler());
    countdown.TimerElapsed().Add(journal_.ElapsedHandler());
    countdown.StartCountDown(Seconds(c.start));
    // Twenty frames make 5 s, longer than both starts. From 2.5 the values fall to 1.5 and 0.5,
    // then the end comes without a zero value.
    engine_.StepFrames(20);
    EXPECT_EQ(journal_.entries, c.expected) << c.start;
    EXPECT_FALSE(countdown.IsAlive());
    EXPECT_EQ(countdown.getCurrentTime(), TimeSpan::Zero());
  }
}

TEST_F(ClockersTest, ValueChangesByHandAndRemovedListeners) {
  CountDowner countdown;
  countdown.ValueChanged().Add(journal_.ValueHandler());
  countdown.TimerElapsed().Add(journal_.ElapsedHandler());
  countdown.StartCountDown(Seconds(10));
  countdown.Pause();
  // A paused countdown still changes and reports at once: 10 + 5 = 15, with no frame stepped.
  countdown.IncreaseValue(Seconds(5));
  EXPECT_EQ(journal_.entries, std::vector<std::string>{"v15.000000"});
  EXPECT_FALSE(countdown.IsAlive());
  countdown.Resume();
  // 15 - 20 stops at zero and elapses immediately, again without a frame.
  countdown.DecreaseValue(Seconds(20));
  EXPECT_EQ(journal_.entries, (std::vector<std::string>{"v15.000000", "v0.000000", "elapsed"}));
  countdown.Resume();  // nothing left to run
  EXPECT_FALSE(countdown.IsAlive());

  journal_.entries.clear();
  EXPECT_TRUE(countdown.TimerElapsed().Remove(journal_.ElapsedHandler()));
  countdown.StartCountDown(Seconds(1));
  engine_.StepFrames(6);
  EXPECT_EQ(journal_.entries, std::vector<std::string>{"v0.000000"});
}

}  // namespace
}  // namespace Morvane::Library::Async
