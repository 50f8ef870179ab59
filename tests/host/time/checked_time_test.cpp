/*
 * Checks that Unix seconds and milliseconds turn into system_clock time points only when the clock
 * can hold them: counts from 0 to its last whole second survive the round trip, while negative or
 * larger ones give no value.
 */
#include "host/time/checked_time.h"

#include <limits>

#include <gtest/gtest.h>

namespace {

using std::chrono::system_clock;

TEST(CheckedTime, CountsTheClockCannotHoldAreRefused) {
  // 2262-04-11T23:47:16Z is the clock's last whole second.
  constexpr int64_t kLastSecond = 9'223'372'036;
  struct Case {
    int64_t seconds;
    bool held;
  };
  for (const Case& c : {Case{0, true}, Case{1'800'000'030, true}, Case{kLastSecond, true}, Case{kLastSecond + 1, false},
                        Case{-1, false}, Case{std::numeric_limits<int64_t>::max(), false},
                        Case{std::numeric_limits<int64_t>::min(), false}}) {
    const auto time = host::TimePointFromUnixSeconds(c.seconds);
    ASSERT_EQ(time.has_value(), c.held) << c.seconds;
    if (time) {
      EXPECT_EQ(system_clock::to_time_t(*time), c.seconds);
    }
  }
  EXPECT_EQ(host::TimePointFromUnixMilliseconds(1'800'000'030'250),
            system_clock::time_point{} + std::chrono::milliseconds{1'800'000'030'250});
  // This asks for 9'223'372'037'000 ms, past the 9'223'372'036'854 whole milliseconds that 64-bit
  // nanoseconds can hold.
  EXPECT_FALSE(host::TimePointFromUnixMilliseconds(kLastSecond * 1000 + 1000));
}

}  // namespace
