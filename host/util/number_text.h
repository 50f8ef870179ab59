#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

// The text without the white space around it.
std::string_view TrimSpace(std::string_view text);

// Numbers in any of the usual styles, read alike wherever settings or downloads carry
// them: white space around, a sign before or after (or parentheses for a negative
// value), a decimal point, thousands separators in groups of three, an exponent and the
// currency sign U+00A4 before or after. Nothing when the text is not such a number, or
// (for the integer) has a fraction or lies outside 32 bits.
std::optional<float> ParseNumberFloat(std::string_view text);
std::optional<int32_t> ParseNumberInt(std::string_view text);

}  // namespace host
