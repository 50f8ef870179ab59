/*
 * Schedules delayed, next-frame and repeating calls and checks the frame in which each runs. The
 * fixture's engine advances 0.1 s a frame, so a delay of 0.3 s is due in frame 3. Calls append to
 * vectors or counters local to the test, and the returned handles pause, resume or kill them. Time
 * moves only when a test steps the engine, so each expected frame number follows from the steps
 * before it.
 */
#include "host/schedule/scheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/engine/engine.h"

namespace host {
namespace {

EngineOptions TenthOfASecond() {
  EngineOptions options;
  options.frameSeconds = 0.1f;
  return options;
}

struct Owner : Tracked {};

class SchedulerTest : public ::testing::Test {
 protected:
  // Frame number (1 = the first frame) at which each call ran.
  InplaceFunction<void()> Note(std::vector<uint64_t>& into) {
    // Holds the vector by reference, so it must outlive the scheduled call.
    return [this, &into] { into.push_back(engine.Time().FrameCount()); };
  }

  Engine engine{TenthOfASecond()};
  Scheduler scheduler{engine};
};

TEST_F(SchedulerTest, AfterRunsOnceWhenItsDelayHasPassed) {
  std::vector<uint64_t> ran;
  // Due in frame 3: nothing may run in the first two frames, and the frames after the third show
  // that it does not run again.
  ScheduledCall call = scheduler.After(0.3f, Note(ran));
  EXPECT_TRUE(call.IsScheduled());
  engine.StepFrames(2);
  EXPECT_TRUE(ran.empty());
  engine.StepFrames(4);
  EXPECT_EQ(ran, (std::vector<uint64_t>{3}));
  EXPECT_FALSE(call.IsScheduled());
}

// Makes a delayed call from inside its first frame and notes the frame it runs in.
class SchedulesOnFirstUpdate : public Component {
 public:
  SchedulesOnFirstUpdate(Scheduler& scheduler, float delay) : scheduler_(scheduler), delay_(delay) {}
  std::vector<uint64_t> ran;

 protected:
  void OnUpdate() override {
    // OnUpdate runs every frame, and without this guard each frame would schedule another call.
    if (scheduled_) return;
    scheduled_ = true;
    // Passing this as the owner ties the call to the component, whose members the lambda uses.
    scheduler_.After(
        delay_, [this] { ran.push_back(Engine::Current().Time().FrameCount()); }, this);
  }

 private:
  Scheduler& scheduler_;
  float delay_;
  bool scheduled_ = false;
};

TEST_F(SchedulerTest, DelaysCountFromTheMomentOfTheCall) {
  SceneObject& object = engine.GetScene().CreateObject("a");
  auto& soon = object.AddComponent<SchedulesOnFirstUpdate>(scheduler, 0.0f);
  auto& later = object.AddComponent<SchedulesOnFirstUpdate>(scheduler, 0.2f);
  engine.StepFrames(4);
  // Scheduled in frame 1: a zero delay runs in that frame's pass, 0.2 s two frames on.
  EXPECT_EQ(soon.ran, (std::vector<uint64_t>{1}));
  EXPECT_EQ(later.ran, (std::vector<uint64_t>{3}));
}

TEST_F(SchedulerTest, NextFrameAndUnscaledTime) {
  std::vector<uint64_t> next;
  std::vector<uint64_t> unscaled;
  std::vector<uint64_t> scaled;
  // Starts from frame 1, so the next frame is 2 and 0.2 s of unscaled time ends in 3. The time
  // scale drops to 0 after scheduling, which holds back the scaled call already waiting.
  engine.StepFrame();
  scheduler.NextFrame(Note(next));
  scheduler.AfterUnscaled(0.2f, Note(unscaled));
  scheduler.After(0.2f, Note(scaled));
  engine.Time().SetTimeScale(0);
  engine.StepFrames(3);
  EXPECT_EQ(next, (std::vector<uint64_t>{2}));
  EXPECT_EQ(unscaled, (std::vector<uint64_t>{3}));
  EXPECT_TRUE(scaled.empty());
}

TEST_F(SchedulerTest, KillPauseAndResume) {
  std::vector<uint64_t> killed;
  std::vector<uint64_t> paused;
  ScheduledCall k = scheduler.After(0.2f, Note(killed));
  ScheduledCall p = scheduler.After(0.2f, Note(paused));
  // Uses up 0.1 s of the 0.2 s. The paused call keeps the rest through frames 2 to 4 and runs in
  // frame 5.
  engine.StepFrame();
  k.Kill();
  p.Pause();
  EXPECT_TRUE(p.IsPaused());
  engine.StepFrames(3);
  p.Resume();
  engine.StepFrames(2);
  EXPECT_TRUE(killed.empty());
  EXPECT_EQ(paused, (std::vector<uint64_t>{5}));
  k.Kill();  // a dead handle does nothing
}

TEST_F(SchedulerTest, CallsOfADeadOwnerAreDropped) {
  auto owner = std::make_unique<Owner>();
  auto kept = std::make_unique<Owner>();
  int ran = 0;
  scheduler.After(
      0.1f, [&] { ++ran; }, owner.get());
  scheduler.NextFrame([&] { ++ran; }, owner.get());
  scheduler.Repeat(
      {.firstDelay = 0.1f, .interval = 0.1f}, [&](int) { ++ran; }, owner.get());
  // Adds 10 where the others add 1, so a stray run can be told apart. Its 0.5 s are not over after
  // three frames, which leaves one call for KillAll to count.
  ScheduledCall other = scheduler.After(
      0.5f, [&] { ran += 10; }, kept.get());
  owner.reset();
  engine.StepFrames(3);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(scheduler.KillAll(*kept), 1);
  EXPECT_FALSE(other.IsScheduled());
  EXPECT_EQ(scheduler.ScheduledCount(), 0);
}

TEST_F(SchedulerTest, RepeatCountsRunsAndCompletesOnce) {
  std::vector<int> runs;
  int completed = 0;
  // The argument is the number of runs already completed: 0, 1, 2. With no first delay, run 0
  // happens inside Repeat, and the others follow in frames 2 and 4.
  ScheduledCall job = scheduler.Repeat(
      {.firstDelay = 0, .interval = 0.2f, .count = 3}, [&](int done) { runs.push_back(done); }, nullptr,
      [&] { ++completed; });
  EXPECT_EQ(runs, (std::vector<int>{0}));  // the first run happens at once
  EXPECT_EQ(job.CompletedRuns(), 1);
  engine.StepFrames(2);
  EXPECT_EQ(runs, (std::vector<int>{0, 1}));
  engine.StepFrames(5);
  EXPECT_EQ(runs, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(job.IsScheduled());
}

// Without a count the job goes on until killed, and killing it does not call the completion
// callback. Paused after frame 8 with 0.1 s to go, it holds through frame 12 and runs in 13.
TEST_F(SchedulerTest, RepeatWithoutEndAfterAFirstDelay) {
  std::vector<uint64_t> frames;
  int completed = 0;
  ScheduledCall job = scheduler.Repeat(
      {.firstDelay = 0.3f, .interval = 0.2f}, [&](int) { frames.push_back(engine.Time().FrameCount()); },
      nullptr, [&] { ++completed; });
  engine.StepFrames(8);
  EXPECT_EQ(frames, (std::vector<uint64_t>{3, 5, 7}));
  job.Pause();
  engine.StepFrames(4);
  job.Resume();
  engine.StepFrames(2);
  EXPECT_EQ(frames.back(), 13u);
  job.Kill();
  engine.StepFrames(4);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(frames.size(), 4u);
}

// Ten intervals fit into one frame, yet the job runs once per frame and does not catch up: frames
// 1 to 5 give 5 runs.
TEST_F(SchedulerTest, IntervalsShorterThanAFrameRunOnceAFrame) {
  int runs = 0;
  scheduler.Repeat({.firstDelay = 0.1f, .interval = 0.01f}, [&](int) { ++runs; });
  engine.StepFrames(5);
  EXPECT_EQ(runs, 5);
}

TEST_F(SchedulerTest, RunsMayKillThemselvesAndScheduleMore) {
  Scheduler::Current();  // the engine's scheduler is reachable from anywhere
  std::vector<int> order;
  // Declared ahead of the call so that the lambda can capture it; the handle is assigned before
  // the run that kills it, in frame 2.
  ScheduledCall job;
  job = scheduler.Repeat({.firstDelay = 0.1f, .interval = 0.1f}, [&](int done) {
    order.push_back(done);
    if (done == 1) {
      // The lines after this still use the lambda's captures, so the callable has to stay alive
      // until its run returns. The new call then adds 100 in frame 3.
      job.Kill();
      scheduler.NextFrame([&] { order.push_back(100); });
    }
  });
  engine.StepFrames(5);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 100}));
}

TEST_F(SchedulerTest, CallsMadeBeforeConfigureAreKept) {
  int ran = 0;
  scheduler.After(0.1f, [&] { ++ran; });
  scheduler.Configure(50, 40);
  // Together with the earlier call this makes 61, more than either number given to Configure, and
  // all of them must run in the first frame.
  for (int i = 0; i < 60; ++i) scheduler.After(0.1f, [&] { ++ran; });
  engine.StepFrame();
  EXPECT_EQ(ran, 61);
}

}  // namespace
}  // namespace host
