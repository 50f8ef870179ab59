#pragma once

#include <string>

// The default text form of numbers across the library: the shortest digits that read
// back as the same value, in the invariant culture ("0.1", "4600", "1e-05", "NaN").
namespace Kovra::Mathx::NumberText {

std::string ToText(float value);
std::string ToText(double value);
// The default text form of a float where it is shown to people: the general format with
// at most seven significant digits ("0.3333333", "1e+20") and the current locale's
// decimal separator. The library's vector texts all write their numbers this way.
std::string ToTextCurrentLocale(float value);

}  // namespace Kovra::Mathx::NumberText
