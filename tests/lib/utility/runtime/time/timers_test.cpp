#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <utility>

#include "host/engine/engine.h"
#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "lib/utility/runtime/components/library_log.h"
#include "lib/utility/runtime/time/pasr_timer.h"
#include "lib/utility/runtime/time/timers.h"

namespace Kovra::Timex {
namespace {

TEST(PasrTimer, NewTimerIsIdleAndReportsNothing) {
  PasrTimer timer(0, 0.5f, 0, 0.5f);
  EXPECT_TRUE(timer.isFinished());
  EXPECT_FALSE(timer.reachedFinished());
  EXPECT_EQ(timer.Tick(0.1f), 0.0f);
  EXPECT_FLOAT_EQ(timer.GetDuration(), 1.0f);
}

TEST(PasrTimer, AttackAndReleaseHandOverAtTheNextTick) {
  PasrTimer timer(0, 0.5f, 0, 0.5f);
  timer.Reset();
  const float expected[] = {0.5f, 1.0f, 0.5f, 0.0f, 0.0f};
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(timer.Tick(0.25f), expected[i]) << i;
    EXPECT_EQ(timer.isFinished(), i == 4) << i;
  }
  EXPECT_TRUE(timer.reachedFinished());
  EXPECT_FALSE(timer.reachedFinished());
}

TEST(PasrTimer, StageQueriesReportOnce) {
  PasrTimer timer(0, 0.5f, 0.5f, 0.5f);
  timer.Reset();
  timer.Tick(0.25f);
  EXPECT_FALSE(timer.reachedSustain());
  timer.Tick(0.25f);
  timer.Tick(0.25f);  // now in sustain
  EXPECT_TRUE(timer.reachedSustain());
  EXPECT_FALSE(timer.reachedSustain());
  timer.SetStage(3);
  EXPECT_TRUE(timer.reachedRelease());
  timer.Reset();
  EXPECT_FALSE(timer.reachedSustain());
  timer.SetStage(3);
  EXPECT_FALSE(timer.reachedRelease());  // once in the timer's life
  timer.Stop();
  EXPECT_TRUE(timer.reachedFinished());
  timer.Complete();
  EXPECT_TRUE(timer.reachedFinished());
}

TEST(PasrTimer, ZeroLengthStagesArePassedOver) {
  PasrTimer pauseOnly(0.5f, 0, 0, 0);
  pauseOnly.Reset();
  EXPECT_EQ(pauseOnly.Tick(1.0f), 0.0f);
  EXPECT_FALSE(pauseOnly.isFinished());
  pauseOnly.Tick(1.0f);
  EXPECT_TRUE(pauseOnly.isFinished());
  PasrTimerZ none(0, 0, 0, 0);
  none.Reset();
  EXPECT_EQ(none.Tick(0.1f), 0.0f);
  EXPECT_TRUE(none.isFinished());
}

using X5355::Timer;
using X5355::TimerRunner;

TEST(FrameTimers, OneShotAndRepeatingTicks) {
  int calls = 0;
  Timer once(1.0f, [&](X5355::BaseTimer&) { ++calls; });
  once.Update(0.4f);
  once.Update(0.4f);
  EXPECT_EQ(calls, 0);
  once.Update(0.4f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(once.Finished());

  int ticks = 0;
  Timer repeating(0.1f, [&](X5355::BaseTimer&) { ++ticks; }, true, 0);
  repeating.Update(0.35f);
  EXPECT_EQ(ticks, 3);
  EXPECT_NEAR(repeating.TimeToNextTick().count(), 0.05, 1e-5);

  int first = 0;
  Timer delayed(0.5f, [&](X5355::BaseTimer&) { ++first; }, true, 2.0f);
  delayed.Update(1.5f);
  EXPECT_EQ(first, 0);
  delayed.Update(0.5f);
  EXPECT_EQ(first, 1);
  delayed.Update(0.5f);
  EXPECT_EQ(first, 2);

  Timer two(2.0f, nullptr);
  two.Update(1.5f);
  EXPECT_NEAR(two.TimeSinceLastTick().count(), 1.5, 1e-6);
  EXPECT_NEAR(two.TimeToNextTick().count(), 0.5, 1e-6);
  EXPECT_THROW(two.ResetBase({}), System::NotImplementedException);
  EXPECT_THROW(Timer(0.0f, nullptr, true, 0), System::ArgumentOutOfRangeException);
}

TEST(FrameTimers, ATimerFarBehindTicksEveryCycleItOwes) {
  // A thousand cycles a second and two seconds a frame: every owed tick fires, however many.
  int ticks = 0;
  Timer timer(0.001f, [&](X5355::BaseTimer&) { ++ticks; }, true, 0);
  host::LogCapture log;
  // 0.001f lies a little above a thousandth, so the first update, which owes 1.999 s
  // after the first cycle, comes one tick short of 2000; the next ones tick 2000 each.
  timer.Update(2.0f);
  EXPECT_EQ(ticks, 1999);
  for (int update = 1; update <= 3; ++update) {
    timer.Update(2.0f);
    EXPECT_EQ(ticks, 1999 + 2000 * update);
  }
  EXPECT_EQ(timer.CyclesSinceBase(), 7999);
  EXPECT_FALSE(log.Contains(host::LogLevel::Warning, "cannot catch up"));
}

TEST(FrameTimers, ACycleTooShortToChangeTheTimeOwedTicksOnceAnUpdate) {
  // Against a frame's 0.016 s owed, a cycle below half a float step there (9.3e-10 s) is
  // lost: adding it changes nothing.
  for (const float cycle : {9e-10f, 1e-12f}) {
    SCOPED_TRACE(cycle);
    int ticks = 0;
    Timer timer(cycle, [&](X5355::BaseTimer&) { ++ticks; }, true, 0);
    host::LogCapture log;
    timer.Update(0.016f);
    EXPECT_EQ(ticks, 1);
    EXPECT_GT(timer.TimeToNextTick().count(), 0);
    EXPECT_LE(timer.TimeToNextTick().count(), cycle * 1.0001);
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "cannot catch up"));
    // The dropped ticks are not owed to the next update; the warning comes once.
    timer.Update(0.016f);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 1u);
  }
  // An endless frame ticks once and goes on from a whole cycle.
  int ticks = 0;
  Timer timer(0.5f, [&](X5355::BaseTimer&) { ++ticks; }, true, 0);
  host::LogCapture quiet;
  timer.Update(std::numeric_limits<float>::infinity());
  EXPECT_EQ(ticks, 1);
  EXPECT_FLOAT_EQ(timer.TimeToNextTick().count(), 0.5);
  // A one-shot timer that fires drops nothing and warns of nothing.
  host::LogCapture log;
  Timer once(1e-9f, nullptr);
  once.Update(0.016f);
  EXPECT_TRUE(once.Finished());
  EXPECT_EQ(log.Count(host::LogLevel::Warning), 0u);
}

TEST(FrameTimers, RunnerDropsFinishedTimersAndSurvivesAThrowingCallback) {
  host::Engine engine({.frameSeconds = 0.4f});
  auto& runner = engine.GetScene().CreateObject("timers").AddComponent<TimerRunner>();
  int calls = 0;
  runner.FireTimer(0.1f, [](X5355::BaseTimer&) { throw std::runtime_error("boom"); });
  runner.FireTimer(1.0f, [&](X5355::BaseTimer&) { ++calls; });
  host::LogCapture capture;
  engine.StepFrames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(runner.Count(), 0u);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "boom"));
}

TEST(CyclicTimers, PassiveTimerCountsFromTheClock) {
  X5355::PassiveCyclicTimer timer(90, 60);
  EXPECT_EQ(timer.CyclesSinceBase(), 1);
  EXPECT_NEAR(timer.TimeSinceLastTick().count(), 30, 0.5);
  EXPECT_NEAR(timer.TimeToNextTick().count(), 30, 0.5);
  EXPECT_THROW(X5355::PassiveCyclicTimer(0, 0), System::ArgumentOutOfRangeException);
  // Counts past the int range saturate; the remainder is still the cycle's.
  const std::pair<double, int> far[] = {{1e10, std::numeric_limits<int>::max()}, {-1e10, std::numeric_limits<int>::min()}};
  for (auto [ago, cycles] : far) {
    X5355::PassiveCyclicTimer timer(ago, 1);
    EXPECT_EQ(timer.CyclesSinceBase(), cycles) << ago;
    EXPECT_NEAR(timer.SecondsSinceBase(), ago, 1.0) << ago;
  }
}

TEST(Stopwatches, LapsAndProcessTime) {
  Pemdra::MMStopwatch watch(true);
  const int64_t first = watch.ElapsedSinceLastCheck();
  const int64_t second = watch.ElapsedSinceLastCheck();
  EXPECT_GE(first, 0);
  EXPECT_LE(second, 5);
  Pemdra::MMTime::Instance().Reset();
  EXPECT_LT(Pemdra::MMTime::SecondsSinceStart(), 0.5f);
}

// The lines go through the library logger: its switch and its level decide.
TEST(TimeMesurement, LogsThroughTheLibraryLogger) {
  using Debugx::LibraryLog;
  host::Engine engine({.frameSeconds = 0.25f});
  engine.StepSeconds(3725.5f);
  struct Case {
    bool debug;
    LibraryLog::Level level;
    bool logs;
  };
  for (const Case c : {Case{true, LibraryLog::Level::NORMAL, true}, Case{true, LibraryLog::Level::LOW, true},
                       Case{true, LibraryLog::Level::HIGH, false}, Case{false, LibraryLog::Level::LOW, false}}) {
    LibraryLog::debug = c.debug;
    LibraryLog::level = c.level;
    host::LogCapture capture;
    TimeMesurement::Log("moment");
    EXPECT_EQ(capture.Contains(host::LogLevel::Normal, "LOG INFO : TIME :: 1:2:5.5 | moment"), c.logs);
    EXPECT_EQ(capture.Contains(host::LogLevel::Normal, "LOG INFO : PERIOD TIME :: 0 | moment"), c.logs);
    EXPECT_EQ(capture.Entries().empty(), !c.logs);
  }
  LibraryLog::debug = true;
  LibraryLog::level = LibraryLog::Level::NORMAL;
}

}  // namespace
}  // namespace Kovra::Timex
