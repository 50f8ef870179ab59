#include "host/time/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using host::FramePacer;
using namespace std::chrono_literals;

// A clock that only moves when the loop works or sleeps.
FramePacer::Clock::time_point fakeNow{};
void FakeSleepUntil(FramePacer::Clock::time_point deadline) {
  if (deadline > fakeNow) fakeNow = deadline;
}
FramePacer::Clock::time_point FakeNow() { return fakeNow; }

// Runs frames whose work takes the given times; gives back when each frame began.
std::vector<FramePacer::Clock::time_point> RunFrames(FramePacer& pacer, const std::vector<std::chrono::microseconds>& work) {
  std::vector<FramePacer::Clock::time_point> starts;
  for (auto spent : work) {
    pacer.WaitForNextFrame();
    starts.push_back(fakeNow);
    fakeNow += spent;
  }
  return starts;
}

TEST(FramePacerTest, FramesBeginAtAFixedIntervalWhateverTheirWorkTakes) {
  fakeNow = {};
  FramePacer pacer(60, {&FakeNow, &FakeSleepUntil});
  const std::vector<std::chrono::microseconds> work{3ms, 12ms, 1ms, 16ms, 0ms, 9ms, 5ms, 14ms};
  const auto starts = RunFrames(pacer, work);
  for (size_t i = 1; i < starts.size(); ++i) EXPECT_EQ(starts[i] - starts[i - 1], pacer.Interval()) << i;
  // Sixty frames take a second, not a second plus the work.
  fakeNow = {};
  pacer.SetFrameRate(60);
  const auto second = RunFrames(pacer, std::vector<std::chrono::microseconds>(61, 7ms));
  EXPECT_NEAR(std::chrono::duration<double>(second.back() - second.front()).count(), 1.0, 1e-6);
}

TEST(FramePacerTest, LateFramesAreMadeUpSoTheRateHoldsOnAverage) {
  fakeNow = {};
  FramePacer pacer(60, {&FakeNow, &FakeSleepUntil});
  // Every fifth frame overruns its interval by a few milliseconds, as a busy machine's do.
  std::vector<std::chrono::microseconds> work;
  for (int i = 0; i < 61; ++i) work.push_back(i % 5 == 2 ? 21ms : 8ms);
  const auto starts = RunFrames(pacer, work);
  EXPECT_NEAR(std::chrono::duration<double>(starts.back() - starts.front()).count(), 1.0, 1e-6);
  // The frame after a late one follows at once, and the one after it is on time again.
  EXPECT_EQ(starts[3] - starts[2], 21ms);
  EXPECT_EQ(starts[4] - starts[0], 4 * pacer.Interval());
}

TEST(FramePacerTest, AStallStartsANewScheduleInsteadOfABurstOfFrames) {
  fakeNow = {};
  FramePacer pacer(60, {&FakeNow, &FakeSleepUntil});
  const auto starts = RunFrames(pacer, {2ms, 200ms, 2ms, 2ms});
  // After the stall the next frames are a whole interval apart again.
  EXPECT_EQ(starts[3] - starts[2], pacer.Interval());
  EXPECT_GE(starts[2] - starts[1], 200ms);
}

TEST(FramePacerTest, NoRateMeansNoWaiting) {
  fakeNow = {};
  FramePacer pacer(0, {&FakeNow, &FakeSleepUntil});
  const auto starts = RunFrames(pacer, {1ms, 1ms});
  EXPECT_EQ(starts[1] - starts[0], 1ms);
}

}  // namespace
