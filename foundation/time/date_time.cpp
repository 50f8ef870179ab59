#include "foundation/time/date_time.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

namespace System {

namespace {

// Ticks between 1 January 0001 and the Unix epoch.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

std::chrono::year_month_day CivilDay(int64_t ticks) {
  const auto days = std::chrono::sys_days{} +
                    std::chrono::days(ticks / TimeSpan::TicksPerDay - kUnixEpochTicks / TimeSpan::TicksPerDay);
  return std::chrono::year_month_day(days);
}

int64_t TicksSinceEpoch(std::chrono::system_clock::duration sinceEpoch) {
  return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch).count();
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
  return TimeSpan(static_cast<int64_t>(std::llround(seconds * static_cast<double>(TicksPerSecond))));
}

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
  return TimeSpan(static_cast<int64_t>(std::llround(milliseconds * static_cast<double>(TicksPerMillisecond))));
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : kind_(kind) {
  const std::chrono::year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                        std::chrono::day(static_cast<unsigned>(day))};
  if (year < 1 || year > 9999 || !ymd.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
      second > 59) {
    throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
  }
  const int64_t days = std::chrono::sys_days(ymd).time_since_epoch().count() + kUnixEpochTicks / TimeSpan::TicksPerDay;
  ticks_ = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond;
}

DateTime DateTime::UtcNow() {
  return DateTime(TicksSinceEpoch(std::chrono::system_clock::now().time_since_epoch()), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto offset = std::chrono::seconds(local.tm_gmtoff);
  return DateTime(TicksSinceEpoch(now.time_since_epoch() + offset), DateTimeKind::Local);
}

DateTime DateTime::Today() { return Now().Date(); }

int DateTime::Year() const { return static_cast<int>(CivilDay(ticks_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilDay(ticks_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilDay(ticks_).day())); }

}  // namespace System
