/*
 * Converts between tick counts and calendar dates through std::chrono, whose day count starts at
 * the Unix epoch, so both directions shift by the epoch's distance from year 1. Clock readings
 * become ticks on the same scale. The calendar getters derive their answer from the ticks on each
 * call, which leaves no cached date to keep in step.
 */
#include "foundation/time/date_time.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

#include "host/time/wall_clock.h"

namespace System {

namespace {

// Ticks between 1 January 0001 and the Unix epoch.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// Whole-day division drops the time of day before the epoch's day number, 719162, is subtracted.
// Tick 0 thus becomes day -719162, which chrono reads as 1 January 0001.
std::chrono::year_month_day CivilDay(int64_t ticks) {
  const auto days = std::chrono::sys_days{} +
                    std::chrono::days(ticks / TimeSpan::TicksPerDay - kUnixEpochTicks / TimeSpan::TicksPerDay);
  return std::chrono::year_month_day(days);
}

// The clock's own resolution may be finer than 100 ns; duration_cast then cuts the rest off. One
// second after the epoch gives 621355968010000000.
int64_t TicksSinceEpoch(std::chrono::system_clock::duration sinceEpoch) {
  return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch).count();
}

}  // namespace

// Rounds to the nearest tick instead of truncating, so a product that lands just below a whole
// number loses no tick; 1.5 gives 15,000,000.
TimeSpan TimeSpan::FromSeconds(double seconds) {
  return TimeSpan(static_cast<int64_t>(std::llround(seconds * static_cast<double>(TicksPerSecond))));
}

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
  return TimeSpan(static_cast<int64_t>(std::llround(milliseconds * static_cast<double>(TicksPerMillisecond))));
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : kind_(kind) {
  const std::chrono::year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                        std::chrono::day(static_cast<unsigned>(day))};
  // The chrono fields accept impossible values and only ok() reports them, so this test must come
  // before the conversion to sys_days. 29 February passes for 2024 and fails for 2023.
  if (year < 1 || year > 9999 || !ymd.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
      second > 59) {
    throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
  }
  const int64_t days = std::chrono::sys_days(ymd).time_since_epoch().count() + kUnixEpochTicks / TimeSpan::TicksPerDay;
  ticks_ = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond;
}

// The device's clock, which a run may set, owns every date the game reads.
DateTime DateTime::UtcNow() { return DateTime(TicksSinceEpoch(host::WallClock::Now().time_since_epoch()), DateTimeKind::Utc); }

DateTime DateTime::Now() {
  return DateTime(TicksSinceEpoch(host::WallClock::LocalNow().time_since_epoch()), DateTimeKind::Local);
}

DateTime DateTime::Today() { return Now().Date(); }

int DateTime::Year() const { return static_cast<int>(CivilDay(ticks_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilDay(ticks_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilDay(ticks_).day())); }

}  // namespace System
