#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Kovra::Utils::X32556 {

// Every piece between occurrences of the separator, empty pieces kept; a text without
// the separator is one piece.
std::vector<std::string> SplitAll(std::string_view text, std::string_view separator);
// At the first occurrence only: one piece when the separator is absent, else two.
std::vector<std::string> SplitFirst(std::string_view text, std::string_view separator);
// Without leading and trailing white space.
std::string Trim(std::string_view text);
// The text as UTF-16 code units; an invalid UTF-8 sequence becomes U+FFFD.
std::u16string ToUtf16(std::string_view text);

}  // namespace Kovra::Utils::X32556
