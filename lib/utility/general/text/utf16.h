#pragma once

#include <string>
#include <string_view>

// Texts cross the API as UTF-8; operations that count or change characters work on
// UTF-16 code units, the way the callers measure text.
namespace Kovra::Extensions::Text {

std::u16string ToUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);

}  // namespace Kovra::Extensions::Text
