/*
 * Turns floats and doubles into text through std::to_chars. ToText gives the shortest round-trip
 * digits whatever the locale, while ToTextCurrentLocale rounds to seven significant digits and
 * then swaps the point for the separator ICU reports for the default locale.
 */
#include "lib/utility/geometry/math/number_text.h"

#include <charconv>
#include <cmath>

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace Kovra::Mathx::NumberText {
namespace {

template <typename F>
std::string Shortest(F value) {
  // Handled before to_chars, which would write "nan" and "inf" instead.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string ToText(float value) { return Shortest(value); }
std::string ToText(double value) { return Shortest(value); }

std::string ToTextCurrentLocale(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
  std::string text(buffer, result.ptr);
  const size_t point = text.find('.');
  // Texts without a point, such as "12", "1e+20" or "nan", need no separator, so ICU is not asked.
  if (point == std::string::npos) return text;
  UErrorCode status = U_ZERO_ERROR;
  const icu::DecimalFormatSymbols symbols(icu::Locale::getDefault(), status);
  if (U_FAILURE(status)) return text;
  std::string separator;
  symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol).toUTF8String(separator);
  return text.replace(point, 1, separator);
}

}  // namespace Kovra::Mathx::NumberText
