/*
 * Converts numbers to and from text by the rules of ICU's default locale, which is looked up again
 * at each parse and each grouped format. Parsing tries the locale's own format first and turns to
 * the locale-free FromChars when that format cannot be made or does not take the whole text. The
 * formatting functions are independent of the parser, and no state is kept between calls.
 */
#include "lib/utility/general/text/number_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include "lib/utility/general/text/text_form.h"
#include "lib/utility/geometry/math/number_text.h"

namespace Kovra::Extensions::Text {

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

std::optional<float> FromChars(std::string_view text) {
  float value = 0.0f;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  if (begin != end && *begin == '+') ++begin;
  const auto result = std::from_chars(begin, end, value, std::chars_format::general);
  // Both tests are needed: "12abc" converts without an error but stops early, and a number too
  // large for a float sets the error.
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<float> ParseFloatCurrentLocale(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(icu::Locale::getDefault(), status));
  if (U_FAILURE(status)) return FromChars(text);
  const icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  icu::Formattable result;
  icu::ParsePosition position(0);
  format->parse(unicode, result, position);
  // ICU stops at the first character it cannot use and still reports the number before it, so
  // "12abc" ends at index 2 of 5 and is not accepted here.
  if (position.getIndex() != unicode.length() || position.getErrorIndex() >= 0) {
    // Exponent forms are numbers too, written the invariant way.
    return FromChars(text);
  }
  status = U_ZERO_ERROR;
  const double value = result.getDouble(status);
  if (U_FAILURE(status)) return std::nullopt;
  return static_cast<float>(value);
}

std::string FloatTextCurrentLocale(float value) { return ::Kovra::Mathx::NumberText::ToTextCurrentLocale(value); }

std::string FormatGroupedWhole(double value) {
  // ICU rounds halves to even unless told otherwise; with this mode 2.5 gives 3 and -2.5 gives -3.
  UErrorCode status = U_ZERO_ERROR;
  const auto formatter = icu::number::NumberFormatter::withLocale(icu::Locale::getDefault())
                             .precision(icu::number::Precision::integer())
                             .roundingMode(UNUM_ROUND_HALFUP)
                             .grouping(UNUM_GROUPING_AUTO);
  const icu::UnicodeString formatted = formatter.formatDouble(value, status).toString(status);
  std::string out;
  // llround also takes halves away from zero, so this fallback loses only the digit grouping.
  if (U_FAILURE(status)) return std::to_string(static_cast<long long>(std::llround(value)));
  formatted.toUTF8String(out);
  return out;
}

}  // namespace Kovra::Extensions::Text
