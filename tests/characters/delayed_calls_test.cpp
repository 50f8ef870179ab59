/*
 * Checks that a delayed call runs only as the engine is stepped, can be cancelled, and needs a
 * scheduler to exist.
 */
#include <gtest/gtest.h>

#include <string>

#include "characters/schedule/delayed_calls.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/schedule/scheduler.h"

namespace {

TEST(DelayedCalls, RunInGameTimeThroughTheEnginesScheduler) {
  // With frames of 0.1 s, a delay of 0.25 s is still pending at 0.2 s and has passed by 0.4 s.
  host::Engine engine{{.frameSeconds = 0.1f}};
  host::Scheduler scheduler(engine);
  std::string ran;
  DelayedCalls::After(0.25f, [&] { ran += 'b'; });
  DelayedCalls::Handle cancelled = DelayedCalls::After(0.25f, [&] { ran += 'x'; });
  DelayedCalls::Cancel(cancelled);
  // A cancelled call leaves the queue at once.
  EXPECT_EQ(DelayedCalls::PendingCount(), 1u);
  engine.StepSeconds(0.2f);
  EXPECT_EQ(ran, "");
  engine.StepSeconds(0.2f);
  EXPECT_EQ(ran, "b");
}

TEST(DelayedCalls, WithoutASchedulerACallIsDroppedWithAWarning) {
  host::Engine engine;
  host::LogCapture capture;
  bool ran = false;
  EXPECT_FALSE(DelayedCalls::After(0.1f, [&] { ran = true; }).IsScheduled());
  engine.StepSeconds(0.5f);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "no scheduler"));
}

}  // namespace
