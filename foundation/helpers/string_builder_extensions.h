#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/time/date_time.h"

namespace Morvane::Library::Extensions {

// Text-building helpers that work on a caller-owned buffer, so texts rebuilt every frame
// (timers, score lines) reuse their storage.
class ExtensionsStringBuilder {
 public:
  static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
  static bool NotNullOrEmpty(std::string_view text) { return !text.empty(); }
  static bool ComparePrefix(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }
  static void Clear(std::string& builder) { builder.clear(); }

  // "0" for anything below 1, else the digits of n, most significant first.
  static void AppendPositiveInt(std::string& builder, int n);

  // Components: 0 milliseconds (shown as hundredths), 1 seconds, 2 minutes, 3 hours,
  // 4 days; component k is shown when minComponent <= k <= maxComponent.
  // "01h 05m 09s " style.
  static void FormatTimerEvents(std::string& builder, System::TimeSpan span, int minComponent, int maxComponent);
  // "01:15.50" style.
  static void FormatTimer(std::string& builder, System::TimeSpan span, int minComponent, int maxComponent);

  // Lower case, then every word's first letter in upper case (ASCII letters).
  static std::string ToTitleCase(std::string_view text);

  // Replaces {0}, {1}, ... with the arguments ("{{" and "}}" stand for braces). A format
  // that does not fit its arguments is logged as an error and given back unchanged, so
  // a bad translation never breaks a screen.
  static std::string SafeFormat(std::string_view format, std::initializer_list<std::string_view> args);

  template <class... Args>
  static std::string SafeFormat(std::string_view format, const Args&... args) {
    const std::string texts[] = {std::string(), ToText(args)...};
    std::string_view views[sizeof...(Args) + 1];
    for (size_t i = 0; i <= sizeof...(Args); ++i) views[i] = texts[i];
    return FormatWith(format, views + 1, sizeof...(Args));
  }

 private:
  template <class T>
  static std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(value));
    } else {
      return std::to_string(value);
    }
  }
  static std::string FormatWith(std::string_view format, const std::string_view* args, size_t count);
};

class StringExtensions {
 public:
  // The first maxLength characters (UTF-8 code points, never half a character).
  static std::string Truncate(std::string_view value, size_t maxLength);
  // The text up to the last occurrence of `remove` when it ends with it.
  static std::string RemoveEnd(std::string_view text, std::string_view remove);
  static std::string UnescapeXML(std::string_view text);
};

}  // namespace Morvane::Library::Extensions
