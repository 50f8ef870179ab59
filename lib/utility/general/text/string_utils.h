#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/math/plane.h"
#include "host/math/vec3.h"

namespace Kovra::Extensions {

// Text helpers; lengths and positions count UTF-16 code units.
class StringUtils {
 public:
  StringUtils() = default;

  // "{m}m {s}s {ms}ms" of the seconds rounded to whole milliseconds, hours dropped.
  static std::string FormatTimeAsString(float time);
  // True when any comma-separated piece occurs in haystack, ignoring case code unit by
  // code unit; an empty piece occurs everywhere.
  static bool DoesStringContainOneOfManyIgnoreCase(std::string_view haystack, std::string_view searchPattern);
  // The decimal digits of the text read as one number; 0 when none or too large.
  static int32_t GetIntFromString(std::string_view input);
  static std::string MakeAlphaNumeric(std::string_view target);
  static std::string MakeGameCenterSafe(std::string_view target);
  static std::string MakeNumericSafe(std::string_view target);
  static std::string Shorten(std::string_view target, int32_t maxL, std::string_view end);
  static std::string FormatInt(int32_t target);
  static std::string FormatAsCoins(float value);
  static std::string GetFileName(std::string_view target);
  static std::string ReplaceUnderscoreWithDashes(std::string_view target);
  static std::string UpppercaseFirst(std::string_view s);
  // The English suffix only; "0" below 1.
  static std::string GetOrdinal(int32_t num);
};

namespace General::GeneralExtensions {

enum class TIME_FORMAT : int32_t { ToMilliseconds = 0, ToSeconds = 1 };

std::string FormatFloatToTime(float _time, TIME_FORMAT _timeFormat);
std::string ToStringLong(host::Vec3 source);
std::string ToStringLong(const host::Plane& source);
std::string ToStringWithSuffix(int32_t number, std::string_view suffixSingular, std::string_view suffixPlural);

}  // namespace General::GeneralExtensions

}  // namespace Kovra::Extensions
