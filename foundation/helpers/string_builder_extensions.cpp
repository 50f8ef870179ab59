/*
 * Builds timer texts in a caller's string and makes reshaped copies of other texts. The two timer
 * formatters clear the buffer first, then append the chosen components from days down to
 * hundredths through small helpers that rest on AppendPositiveInt. FormatWith does the work behind
 * both SafeFormat overloads in one walk over the format. The remaining functions return a new
 * string and leave their input alone.
 */
#include "foundation/helpers/string_builder_extensions.h"

#include <cctype>
#include <optional>
#include <vector>

#include "foundation/helpers/int_text.h"
#include "host/log/log.h"

namespace Morvane::Library::Extensions {

namespace {

void AppendTwoDigits(std::string& builder, int value) {
  if (value < 10) builder += '0';
  ExtensionsStringBuilder::AppendPositiveInt(builder, value);
}

bool Shown(int k, int minComponent, int maxComponent) { return minComponent <= k && k <= maxComponent; }

void AppendHundredths(std::string& builder, System::TimeSpan span) {
  const int milliseconds = span.Milliseconds();
  // The pad is chosen from the milliseconds, before the division: 50 gives "05", 5 gives "00" and
  // 500 gives "50".
  if (milliseconds <= 99) builder += '0';
  ExtensionsStringBuilder::AppendPositiveInt(builder, milliseconds / 10);
}

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

void ExtensionsStringBuilder::AppendPositiveInt(std::string& builder, int n) {
  if (n < 1) {
    builder += '0';
    return;
  }
  // Ten digits hold the largest 32-bit int. They are collected from the last one and then written
  // backwards, so 305 is stored as 5, 0, 3.
  char digits[10];
  int count = 0;
  for (; n > 0; n /= 10) digits[count++] = static_cast<char>('0' + n % 10);
  while (count > 0) builder += digits[--count];
}

void ExtensionsStringBuilder::FormatTimerEvents(std::string& builder, System::TimeSpan span, int minComponent,
                                                int maxComponent) {
  builder.clear();
  if (Shown(4, minComponent, maxComponent) && span.Days() > 0) {
    AppendPositiveInt(builder, span.Days());
    builder += "d ";
  }
  if (Shown(3, minComponent, maxComponent)) {
    AppendTwoDigits(builder, span.Hours());
    builder += "h ";
  }
  if (Shown(2, minComponent, maxComponent)) {
    AppendTwoDigits(builder, span.Minutes());
    builder += "m ";
  }
  // Seconds give way to days: 1 day 2:03:04 with components 1 to 4 reads "1d 02h 03m ". The test
  // looks at the span itself, not at whether days are shown.
  if (Shown(1, minComponent, maxComponent) && span.Days() == 0) {
    AppendTwoDigits(builder, span.Seconds());
    builder += "s ";
  }
  if (Shown(0, minComponent, maxComponent)) AppendHundredths(builder, span);
}

void ExtensionsStringBuilder::FormatTimer(std::string& builder, System::TimeSpan span, int minComponent,
                                          int maxComponent) {
  builder.clear();
  const bool days = Shown(4, minComponent, maxComponent);
  const bool hours = Shown(3, minComponent, maxComponent);
  const bool minutes = Shown(2, minComponent, maxComponent);
  const bool seconds = Shown(1, minComponent, maxComponent);
  const bool hundredths = Shown(0, minComponent, maxComponent);
  if (days) {
    AppendPositiveInt(builder, span.Days());
    // A colon is written only when the next smaller component is shown too, so the text never ends
    // in one.
    if (hours) builder += ':';
  }
  if (hours) {
    AppendTwoDigits(builder, span.Hours());
    if (minutes) builder += ':';
  }
  if (minutes) {
    AppendTwoDigits(builder, span.Minutes());
    if (seconds) {
      builder += ':';
      AppendTwoDigits(builder, span.Seconds());
    }
  } else if (seconds) {
    AppendTwoDigits(builder, span.Seconds());
  }
  if (seconds && hundredths) builder += '.';
  if (hundredths) AppendHundredths(builder, span);
}

std::string ExtensionsStringBuilder::ToTitleCase(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  bool wordStart = true;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    const bool letter = std::isalpha(u) != 0;
    result += static_cast<char>(letter && wordStart ? std::toupper(u) : std::tolower(u));
    // Apostrophes and digits don't open a new word, so "don't" becomes "Don't" and "3rd" stays as
    // it is.
    wordStart = !letter && c != '\'' && std::isdigit(u) == 0;
  }
  return result;
}

std::string ExtensionsStringBuilder::SafeFormat(std::string_view format, std::initializer_list<std::string_view> args) {
  return FormatWith(format, args.begin(), args.size());
}

std::string ExtensionsStringBuilder::FormatWith(std::string_view format, const std::string_view* args, size_t count) {
  std::string result;
  std::optional<std::string> failure;
  for (size_t i = 0; i < format.size() && !failure; ++i) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        result += '}';
        ++i;
      } else {
        failure = "Input string was not in a correct format.";
      }
    } else if (c != '{') {
      result += c;
    } else if (i + 1 < format.size() && format[i + 1] == '{') {
      result += '{';
      ++i;
    } else {
      const size_t close = format.find('}', i);
      const auto index = close == std::string_view::npos
                             ? std::nullopt
                             : Zidovaz::ParseInt32(format.substr(i + 1, close - i - 1));
      // ParseInt32 skips blanks, so "{ 0}" needs its own test here, while "{0 }" passes. Without a
      // closing brace index is empty and the first test already decides.
      if (!index || *index < 0 || format[i + 1] == ' ') {
        failure = "Input string was not in a correct format.";
      } else if (static_cast<size_t>(*index) >= count) {
        failure = "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
      } else {
        result += args[*index];
        // The loop's own step then moves past the closing brace: in "{0}/{1}" i goes from 0 to 2
        // and on to 3.
        i = close;
      }
    }
  }
  if (failure) {
    host::Log::Error("String SafeFormat Error: " + *failure);
    return std::string(format);
  }
  return result;
}

std::string StringExtensions::Truncate(std::string_view value, size_t maxLength) {
  size_t characters = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    if (IsUtf8Continuation(value[i])) continue;
    // The test waits for the start of the next character, so all bytes of the last kept one are
    // included; a limit of 0 gives an empty string.
    if (characters == maxLength) return std::string(value.substr(0, i));
    ++characters;
  }
  return std::string(value);
}

std::string StringExtensions::RemoveEnd(std::string_view text, std::string_view remove) {
  if (text.empty() || remove.empty() || !text.ends_with(remove)) return std::string(text);
  // rfind lands on the ending just tested, so one copy goes: "a.png.png" without ".png" is
  // "a.png".
  return std::string(text.substr(0, text.rfind(remove)));
}

std::string StringExtensions::UnescapeXML(std::string_view text) {
  std::string result(text);
  // The ampersand must come last: done first, "&amp;lt;" would turn into "&lt;" and then into "<"
  // instead of stopping at "&lt;".
  const std::pair<std::string_view, std::string_view> replacements[] = {
      {"&apos;", "'"}, {"&quot;", "\""}, {"&gt;", ">"}, {"&lt;", "<"}, {"&amp;", "&"}};
  for (const auto& [from, to] : replacements) {
    for (size_t at = result.find(from); at != std::string::npos; at = result.find(from, at + to.size())) {
      result.replace(at, from.size(), to);
    }
  }
  return result;
}

}  // namespace Morvane::Library::Extensions
