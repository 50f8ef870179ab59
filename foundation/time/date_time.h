/*
 * Represents moments and durations as plain 64-bit tick counts, so arithmetic and comparison are
 * integer operations and calendar fields are worked out on demand. Subtracting two dates yields a
 * span, and adding a span to a date yields a date of the same kind. Public ways to make a date
 * from numbers check the range, so a date in hand lies within the years 1 to 9999.
 */
#pragma once

#include <compare>
#include <cstdint>
#include <stdexcept>

// Dates and time spans counted in ticks of 100 ns, the unit the store keeps them in.
// A date counts from 00:00:00 on 1 January of the year 1 (proleptic Gregorian calendar)
// and carries whether it is local, universal or unspecified.
namespace System {

// A signed duration; negative spans are valid and come from subtracting a later date from an
// earlier one.
struct TimeSpan {
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  int64_t ticks = 0;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t tickCount) : ticks(tickCount) {}

  static constexpr TimeSpan Zero() { return TimeSpan(0); }
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMilliseconds(double milliseconds);

  constexpr int64_t Ticks() const { return ticks; }
  constexpr int32_t Days() const { return static_cast<int32_t>(ticks / TicksPerDay); }
  // This getter and the three below give one field of the span, not its total, and Days() gives
  // the whole days. Division truncates toward zero, so minus 90 minutes reads as Hours -1 and
  // Minutes -30.
  constexpr int32_t Hours() const { return static_cast<int32_t>(ticks / TicksPerHour % 24); }
  constexpr int32_t Minutes() const { return static_cast<int32_t>(ticks / TicksPerMinute % 60); }
  constexpr int32_t Seconds() const { return static_cast<int32_t>(ticks / TicksPerSecond % 60); }
  constexpr int32_t Milliseconds() const { return static_cast<int32_t>(ticks / TicksPerMillisecond % 1000); }
  // The Total getters express the whole span in one unit with its fraction: 90 seconds is 1.5 in
  // TotalMinutes(), while Minutes() gives 1.
  constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
  constexpr double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
  constexpr double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }

  friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(a.ticks + b.ticks); }
  friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(a.ticks - b.ticks); }
  friend constexpr TimeSpan operator-(TimeSpan a) { return TimeSpan(-a.ticks); }
  constexpr TimeSpan& operator+=(TimeSpan o) { ticks += o.ticks; return *this; }
  friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;
};

// A label carried along with the ticks; no operation here converts between local and universal
// time.
enum class DateTimeKind : int32_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
  static constexpr int64_t MinTicks = 0;
  // 23:59:59.9999999 on 31 December 9999.
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;

  // Gives midnight on 1 January of the year 1, unspecified kind.
  constexpr DateTime() = default;
  // Fails with std::out_of_range outside the years 1 to 9999.
  constexpr explicit DateTime(int64_t tickCount, DateTimeKind kind = DateTimeKind::Unspecified)
      : ticks_(tickCount), kind_(kind) {
    // Date arithmetic comes through this constructor too, so a sum that leaves the range throws
    // instead of giving a bad date.
    if (!IsValidTicks(tickCount)) throw std::out_of_range("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
  }
  // Fails with std::out_of_range for a day that does not exist.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  // Lets a caller test a raw count first, without having to catch the constructor's exception.
  static constexpr bool IsValidTicks(int64_t tickCount) { return tickCount >= MinTicks && tickCount <= MaxTicks; }
  static DateTime Now();     // local wall clock
  static DateTime UtcNow();
  static DateTime Today();   // local midnight

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  // Ticks are never negative, so the remainder is directly the hour from 0 to 23; Minute() and
  // Second() work likewise.
  int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
  // Cutting off the part of a day left over gives midnight of the same day, with the kind kept.
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }

  DateTime operator+(TimeSpan span) const { return DateTime(ticks_ + span.ticks, kind_); }
  DateTime operator-(TimeSpan span) const { return DateTime(ticks_ - span.ticks, kind_); }
  // Kinds are ignored, so local minus universal time also contains the zone offset. Both counts
  // lie between 0 and MaxTicks, so the difference can't overflow.
  TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
  // Dates compare by their ticks alone, whatever their kind.
  friend bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
  // A hand-written <=> does not supply ==, which is why equality is defined separately above.
  friend auto operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace System
