#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "host/errors/exceptions.h"

namespace Kovra::Extensions::ExtensionMethods {

// Removes U+0000 to U+001F.
std::string RemoveControlCharacters(std::string_view input);
// Removes every run of Unicode white space.
std::string RemoveWhiteSpaces(std::string_view input);
// Typographic quotes, dashes, ellipsis and angle quotes become plain characters; a
// vertical bar becomes an apostrophe (it is a member of the first replaced class).
std::string ReplaceMSWordChars(std::string_view input);
// Strips Unicode punctuation from both ends, stopping at characters listed in
// ignoredPunctuation, which must not be null when the text begins or ends with
// punctuation (argument-null error naming "col").
std::string TrimPunctuation(std::string_view value, const std::string* ignoredPunctuation);

// The enum value whose declared name is exactly the text, else defaultValue. The names
// come from the VemtoEnumMembers(const E*) table declared next to the enum.
template <class E>
  requires std::is_enum_v<E> && requires { VemtoEnumMembers(static_cast<const E*>(nullptr)); }
E ToEnum(std::string_view strEnumValue, E defaultValue) {
  for (const auto& member : VemtoEnumMembers(static_cast<const E*>(nullptr))) {
    if (member.name == strEnumValue) return member.value;
  }
  return defaultValue;
}
template <class E>
E ToEnum(const char* strEnumValue, E defaultValue) {
  if (strEnumValue == nullptr) throw System::ArgumentNullException("Value cannot be null.", "value");
  return ToEnum(std::string_view(strEnumValue), defaultValue);
}

}  // namespace Kovra::Extensions::ExtensionMethods
