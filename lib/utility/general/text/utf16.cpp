/*
 * Converts text between UTF-8 and UTF-16 by way of an ICU string.
 */
#include "lib/utility/general/text/utf16.h"

#include <unicode/unistr.h>

namespace Kovra::Extensions::Text {

std::u16string ToUtf16(std::string_view text) {
  const icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  // The length goes along explicitly because the buffer need not end in a null character.
  return std::u16string(unicode.getBuffer(), static_cast<size_t>(unicode.length()));
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())).toUTF8String(out);
  return out;
}

}  // namespace Kovra::Extensions::Text
