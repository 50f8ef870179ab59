#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Kovra::Extensions::Text {

// A float in the current locale's format (grouping allowed), surrounding white space
// trimmed; nothing when the whole text is not a number.
std::optional<float> ParseFloatCurrentLocale(std::string_view text);
// Digit groups of the current locale, no decimals, halves away from zero ("N0").
std::string FormatGroupedWhole(double value);
// The default text form of a float (general format, at most seven significant digits)
// with the current locale's decimal separator.
std::string FloatTextCurrentLocale(float value);

}  // namespace Kovra::Extensions::Text
