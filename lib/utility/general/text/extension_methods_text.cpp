/*
 * Cleans up UTF-8 text: strips control characters, white space and edge punctuation, and swaps
 * typographic characters for ASCII ones. Each function leaves its input alone and returns a new
 * string. Control characters are filtered byte by byte, while the other functions convert to
 * UTF-16 and back.
 */
#include "lib/utility/general/text/extension_methods_text.h"

#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>

#include "lib/utility/general/collections/collection_extensions.h"
#include "lib/utility/general/text/utf16.h"

namespace Kovra::Extensions::ExtensionMethods {

namespace {

icu::UnicodeString FromUtf8(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// The pattern is compiled on first use and then shared by all later calls.
const icu::RegexPattern& WhiteSpaceRuns() {
  static const std::unique_ptr<icu::RegexPattern> pattern = [] {
    UErrorCode status = U_ZERO_ERROR;
    UParseError error;
    std::unique_ptr<icu::RegexPattern> p(icu::RegexPattern::compile(u"\\s+", 0, error, status));
    return p;
  }();
  return *pattern;
}

}  // namespace

std::string RemoveControlCharacters(std::string_view input) {
  std::string out;
  out.reserve(input.size());
  for (char c : input) {
    // Without the cast, a signed char would make the bytes of multi-byte UTF-8 characters negative
    // and drop them. Tabs and line breaks are removed too; 0x7F stays.
    if (static_cast<unsigned char>(c) > 0x1F) out += c;
  }
  return out;
}

std::string RemoveWhiteSpaces(std::string_view input) {
  UErrorCode status = U_ZERO_ERROR;
  // The matcher refers to this string instead of copying it, so it has to outlive the matcher.
  const icu::UnicodeString text = FromUtf8(input);
  std::unique_ptr<icu::RegexMatcher> matcher(WhiteSpaceRuns().matcher(text, status));
  if (U_FAILURE(status)) return std::string(input);
  const icu::UnicodeString result = matcher->replaceAll(icu::UnicodeString(), status);
  std::string out;
  result.toUTF8String(out);
  return out;
}

std::string ReplaceMSWordChars(std::string_view input) {
  std::u16string out;
  // Every replaced character is a single UTF-16 unit, so surrogate pairs pass through the default
  // case unchanged.
  for (char16_t c : Text::ToUtf16(input)) {
    switch (c) {
      case u'\u2018': case u'\u2019': case u'\u201A': case u'|': out += u'\''; break;
      case u'\u201C': case u'\u201D': case u'\u201E': out += u'"'; break;
      case u'\u2026': out += u"..."; break;
      case u'\u2013': case u'\u2014': out += u'-'; break;
      case u'\u02C6': out += u'^'; break;
      case u'\u2039': out += u'<'; break;
      case u'\u203A': out += u'>'; break;
      default: out += c;
    }
  }
  return Text::ToUtf8(out);
}

// Counts the punctuation to drop at each end, stopping at the first character that is not
// punctuation or is in the ignored set. "(hi!)" with "!" ignored gives "hi!". A null set throws
// only once an edge character is punctuation.
std::string TrimPunctuation(std::string_view value, const std::string* ignoredPunctuation) {
  const std::u16string units = Text::ToUtf16(value);
  std::u16string ignored;
  auto trims = [&](char16_t c) {
    if (!u_ispunct(c)) return false;
    if (ignoredPunctuation == nullptr) throw System::ArgumentNullException("Value cannot be null.", "col");
    if (ignored.empty()) ignored = Text::ToUtf16(*ignoredPunctuation);
    return !CollectionExtensions::Contains(ignored, c);
  };
  size_t front = 0;
  while (front < units.size() && trims(units[front])) ++front;
  size_t back = 0;
  while (back < units.size() && trims(units[units.size() - 1 - back])) ++back;
  if (front == 0 && back == 0) return std::string(value);
  // With nothing but punctuation both scans count the whole text: "..." gives 3 and 3, and the
  // length computed below would wrap under zero.
  if (front == units.size() && back == units.size()) return "";
  return Text::ToUtf8(std::u16string_view(units).substr(front, units.size() - front - back));
}

}  // namespace Kovra::Extensions::ExtensionMethods
