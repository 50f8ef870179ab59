#include "host/time/wall_clock.h"

#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/time/checked_time.h"

namespace {

using std::chrono::system_clock;

// A simulated clock started at its very end goes on reading its end: adding the game's
// time, an away time or the local offset never wraps it round to 1677.
TEST(WallClock, ASimulatedClockHoldsAtItsEndInsteadOfWrapping) {
  host::Engine engine;
  const system_clock::time_point last = *host::TimePointFromUnixSeconds(9'223'372'036);
  host::WallClock::Simulate(last, std::chrono::hours{2});
  engine.StepSeconds(2.0f);
  EXPECT_EQ(host::WallClock::Now(), system_clock::time_point::max());
  EXPECT_EQ(host::WallClock::LocalNow(), system_clock::time_point::max());
  host::WallClock::Skip(std::chrono::hours{24 * 365});
  EXPECT_EQ(host::WallClock::Now(), system_clock::time_point::max());
  host::WallClock::UseRealTime();
}

TEST(CheckedTime, SaturatingAddHoldsAtBothEnds) {
  const auto max = system_clock::time_point::max();
  const auto min = system_clock::time_point::min();
  const auto some = system_clock::time_point{} + std::chrono::seconds{1'800'000'000};
  EXPECT_EQ(host::SaturatingAdd(some, std::chrono::seconds{5}), some + std::chrono::seconds{5});
  EXPECT_EQ(host::SaturatingAdd(some, -std::chrono::seconds{5}), some - std::chrono::seconds{5});
  EXPECT_EQ(host::SaturatingAdd(max, std::chrono::nanoseconds{1}), max);
  EXPECT_EQ(host::SaturatingAdd(min, -std::chrono::nanoseconds{1}), min);
  EXPECT_EQ(host::SaturatingAdd(max, system_clock::duration::min()), max + system_clock::duration::min());
}

}  // namespace
