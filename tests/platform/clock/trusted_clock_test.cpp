/*
 * Checks host::WallClock and GuardedSystemClock against simulated time, moved by stepping the
 * engine or by setting the clock anew.
 */
#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/time/wall_clock.h"
#include "platform/clock/trusted_clock.h"

namespace platform {
namespace {

using std::chrono::seconds;

// The simulated clock is static state, so real time is restored even when an assertion ends a test
// early.
class ClockTest : public ::testing::Test {
 protected:
  void TearDown() override { host::WallClock::UseRealTime(); }
};

TEST_F(ClockTest, SimulatedWallClockFollowsUnscaledGameTime) {
  host::Engine engine;
  const auto start = std::chrono::system_clock::time_point{} + seconds{1'800'000'000};
  host::WallClock::Simulate(start, seconds{3600});
  // A time scale of zero stops scaled time; the two stepped seconds must still reach the wall
  // clock.
  engine.Time().SetTimeScale(0.0f);
  engine.StepSeconds(2.0f);
  EXPECT_EQ(std::chrono::duration_cast<seconds>(host::WallClock::Now() - start).count(), 2);
  EXPECT_EQ(host::WallClock::LocalNow() - host::WallClock::Now(), seconds{3600});
  host::WallClock::Skip(seconds{86400});
  EXPECT_EQ(std::chrono::duration_cast<seconds>(host::WallClock::Now() - start).count(), 86402);
}

TEST_F(ClockTest, GuardedClockNeverRunsBackwards) {
  host::Engine engine;
  const auto start = std::chrono::system_clock::time_point{} + seconds{1'800'000'000};
  host::WallClock::Simulate(start);
  GuardedSystemClock clock;
  const auto first = clock.Now();
  ASSERT_TRUE(first.has_value());
  host::WallClock::Simulate(start - seconds{3600});  // the player winds the device back
  EXPECT_EQ(clock.Now(), first);
  engine.StepSeconds(1.0f);
  host::WallClock::Simulate(start + seconds{10});
  // The new simulation replaces the stepped second, and being later than the first reading it is
  // passed on unchanged.
  EXPECT_EQ(clock.Now(), start + seconds{10});
}

}  // namespace
}  // namespace platform
