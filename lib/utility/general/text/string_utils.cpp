/*
 * Formats times, counts, vectors and planes as text, and trims, filters or searches texts. Both
 * time formatters go through SplitSeconds, so they share its rounding and its overflow error and
 * differ in layout. The three Make functions lower-case the text first and then hand KeepAscii a
 * test for the characters that may stay. Code that cuts or matches by character converts the UTF-8
 * input to UTF-16 first. Nothing is kept between calls.
 */
#include "lib/utility/general/text/string_utils.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "host/errors/exceptions.h"
#include "lib/utility/general/text/number_text.h"
#include "lib/utility/general/text/text_form.h"
#include "lib/utility/general/text/time_parts.h"
#include "lib/utility/general/text/utf16.h"

namespace Kovra::Extensions {

namespace Text {

TimeParts SplitSeconds(float seconds) {
  // Rounding comes before splitting so that it carries: 59.9996 s becomes 60000 ms and so 1 minute
  // 0 seconds, not 59 seconds and 1000 ms.
  const double ms = std::round(static_cast<double>(seconds) * 1000.0);
  // The range of a 64-bit count of 100 ns ticks, as durations have it.
  constexpr double kLimit = 922337203685477.0;
  // Must come before the cast, which is undefined for NaN and for values outside the integer's
  // range.
  if (!std::isfinite(ms) || std::fabs(ms) > kLimit) throw System::OverflowException("TimeSpan overflowed because the duration is too long.");
  const auto total = static_cast<int64_t>(ms);
  // Hours fall away: 3725 s gives 2 minutes 5 seconds. Each part of a negative time carries the
  // sign, so -61.5 s gives -1, -1 and -500.
  return {(total / 60000) % 60, (total / 1000) % 60, total % 1000};
}

}  // namespace Text

namespace {

// Keeps the characters of text that match keep, ASCII only.
template <class Keep>
std::string KeepAscii(std::string_view text, Keep&& keep) {
  std::string out;
  // Goes byte by byte, so keep must refuse bytes above 127 or parts of a multi-byte character
  // could stay.
  for (char c : text) {
    if (keep(c)) out += c;
  }
  return out;
}

bool AsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

std::string StringUtils::FormatTimeAsString(float time) {
  const Text::TimeParts parts = Text::SplitSeconds(time);
  return fmt::format("{}m {}s {}ms", parts.minutes, parts.seconds, parts.milliseconds);
}

bool StringUtils::DoesStringContainOneOfManyIgnoreCase(std::string_view haystack, std::string_view searchPattern) {
  auto upper = [](std::u16string text) {
    // Maps one unit to one unit, so the length never changes; a capital that does not fit in a
    // unit leaves c as it was.
    for (char16_t& c : text) c = static_cast<char16_t>(u_toupper(c) <= 0xFFFF ? u_toupper(c) : c);
    return text;
  };
  const std::u16string hay = upper(Text::ToUtf16(haystack));
  size_t start = 0;
  for (;;) {
    const size_t next = searchPattern.find(',', start);
    // Blanks next to a comma belong to the piece: "red, blue" looks for "red" and " blue".
    const std::string_view piece =
        searchPattern.substr(start, next == std::string_view::npos ? std::string_view::npos : next - start);
    if (hay.find(upper(Text::ToUtf16(piece))) != std::u16string::npos) return true;
    if (next == std::string_view::npos) return false;
    start = next + 1;
  }
}

int32_t StringUtils::GetIntFromString(std::string_view input) {
  // Every Unicode decimal digit counts, the way "\d" matches them.
  const icu::UnicodeString text =
      icu::UnicodeString::fromUTF8(icu::StringPiece(input.data(), static_cast<int32_t>(input.size())));
  int64_t value = 0;
  bool any = false;
  for (int32_t i = 0; i < text.length();) {
    const UChar32 c = text.char32At(i);
    i += U16_LENGTH(c);
    // Everything but digits is skipped, signs included, so "a1b2" gives 12 and "-5" gives 5.
    if (u_charType(c) != U_DECIMAL_DIGIT_NUMBER) continue;
    any = true;
    value = value * 10 + u_charDigitValue(c);
    // Tested after each digit, so value is within 32 bits before the next multiplication and
    // cannot overflow its 64.
    if (value > std::numeric_limits<int32_t>::max()) return 0;
  }
  return any ? static_cast<int32_t>(value) : 0;
}

std::string StringUtils::MakeAlphaNumeric(std::string_view target) { return KeepAscii(Text::ToLower(target), AsciiAlnum); }

std::string StringUtils::MakeGameCenterSafe(std::string_view target) {
  return KeepAscii(Text::ToLower(target), [](char c) { return AsciiAlnum(c) || c == '_'; });
}

// Signs and grouping commas go while points stay: "-1,234.5" becomes "1234.5".
std::string StringUtils::MakeNumericSafe(std::string_view target) {
  if (target.empty()) return std::string(target);
  return KeepAscii(Text::ToLower(target), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

std::string StringUtils::Shorten(std::string_view target, int32_t maxL, std::string_view end) {
  const std::u16string units = Text::ToUtf16(target);
  // A negative maxL leaves the text uncut. end is not counted in maxL, so "abcdef" with 3 and
  // "..." gives "abc...", six characters long.
  if (maxL < 0 || units.size() <= static_cast<size_t>(maxL)) return std::string(target);
  return Text::ToUtf8(std::u16string_view(units).substr(0, static_cast<size_t>(maxL))) + std::string(end);
}

std::string StringUtils::FormatInt(int32_t target) { return Text::FormatGroupedWhole(target); }
std::string StringUtils::FormatAsCoins(float value) { return Text::FormatGroupedWhole(value); }

std::string StringUtils::GetFileName(std::string_view target) {
  // Only a forward slash separates. Without one the whole text is the name, and a slash at the end
  // gives an empty name.
  const size_t slash = target.rfind('/');
  return std::string(slash == std::string_view::npos ? target : target.substr(slash + 1));
}

std::string StringUtils::ReplaceUnderscoreWithDashes(std::string_view target) {
  std::string out(target);
  for (char& c : out) {
    if (c == '_') c = '-';
  }
  return out;
}

std::string StringUtils::UpppercaseFirst(std::string_view s) {
  if (s.empty()) return "";
  const std::u16string units = Text::ToUtf16(s);
  // A character beyond the basic plane is two code units and is upper-cased whole.
  const size_t firstLength = units.size() > 1 && U16_IS_LEAD(units[0]) && U16_IS_TRAIL(units[1]) ? 2 : 1;
  const std::u16string_view view(units);
  return Text::ToUpper(Text::ToUtf8(view.substr(0, firstLength))) + Text::ToUtf8(view.substr(firstLength));
}

std::string StringUtils::GetOrdinal(int32_t num) {
  if (num < 1) return "0";
  // The teens go first, since the last digit alone would give 11 and 111 "st"; 112 gives "th" but
  // 122 gives "nd".
  switch (num % 100) {
    case 11:
    case 12:
    case 13: return "th";
  }
  switch (num % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
  }
  return "th";
}

namespace General::GeneralExtensions {

namespace {

// At least two digits, the sign in front of them: -5 is "-05", not "-5".
std::string TwoDigits(int64_t value) {
  // Negating as unsigned also works for the lowest 64-bit value, which has no positive
  // counterpart.
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  return fmt::format("{}{:02}", value < 0 ? "-" : "", magnitude);
}

}  // namespace

std::string FormatFloatToTime(float _time, TIME_FORMAT _timeFormat) {
  // Caught before SplitSeconds, which would throw for a value this large.
  if (_time == std::numeric_limits<float>::max()) return "[ERROR] Format Owerflow";
  const Text::TimeParts parts = Text::SplitSeconds(_time);
  switch (_timeFormat) {
    case TIME_FORMAT::ToMilliseconds:
      // The cut leaves two digits of a three-digit count: 65.25 s makes "01:05:250" and returns
      // "01:05:25".
      return (TwoDigits(parts.minutes) + ":" + TwoDigits(parts.seconds) + ":" + TwoDigits(parts.milliseconds))
          .substr(0, 8);
    case TIME_FORMAT::ToSeconds:
      return TwoDigits(parts.minutes) + ":" + TwoDigits(parts.seconds);
  }
  // Reached only by a value outside the enum.
  return "";
}

std::string ToStringLong(host::Vec3 source) {
  return Text::FloatText(source.x) + "," + Text::FloatText(source.y) + "," + Text::FloatText(source.z);
}

std::string ToStringLong(const host::Plane& source) {
  const host::Vec3 n = source.Normal();
  return Text::FloatText(n.x) + ", " + Text::FloatText(n.y) + ", " + Text::FloatText(n.z) + " : " +
         Text::FloatText(source.Distance());
}

// No blank is put before the suffix, so it must bring its own. Zero and negative numbers take the
// plural.
std::string ToStringWithSuffix(int32_t number, std::string_view suffixSingular, std::string_view suffixPlural) {
  if (number == 1) return "1" + std::string(suffixSingular);
  return std::to_string(number) + std::string(suffixPlural);
}

}  // namespace General::GeneralExtensions

}  // namespace Kovra::Extensions
