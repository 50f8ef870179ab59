#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace Kovra::Extensions::Text {

// The default text form of a float: general format, at most seven significant digits,
// the decimal point of the invariant culture.
std::string FloatText(float value);
std::string DoubleText(double value);

// The text form of a value as the helpers print it: texts as they are, numbers in their
// default form, anything else through its own ToString().
template <class T>
std::string ToText(const T& value) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_same_v<T, float>) {
    return FloatText(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return DoubleText(static_cast<double>(value));
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(value);
  } else {
    return value.ToString();
  }
}

// Case mapping by the rules of the current locale, on UTF-8 text.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

}  // namespace Kovra::Extensions::Text
