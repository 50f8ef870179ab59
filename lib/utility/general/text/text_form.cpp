/*
 * Formats floating-point numbers through fmt and maps letter case through ICU, which decodes UTF-8
 * first and encodes the result again.
 */
#include "lib/utility/general/text/text_form.h"

#include <fmt/format.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace Kovra::Extensions::Text {

std::string FloatText(float value) { return fmt::format("{:.7g}", value); }
// Fifteen digits hide binary rounding: 0.1 + 0.2 prints as 0.3.
std::string DoubleText(double value) { return fmt::format("{:.15g}", value); }

std::string ToLower(std::string_view text) {
  std::string out;
  icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
      .toLower(icu::Locale::getDefault())
      .toUTF8String(out);
  return out;
}

// The result can differ in length from the input: "ß" becomes "SS".
std::string ToUpper(std::string_view text) {
  std::string out;
  icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
      .toUpper(icu::Locale::getDefault())
      .toUTF8String(out);
  return out;
}

}  // namespace Kovra::Extensions::Text
