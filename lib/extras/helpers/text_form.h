#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace Framework::Helpers {

// The text a value shows in messages and ToString forms: texts as they are, numbers in
// their shortest round-trip form ("15", "0.25", "NaN"), bools as "True"/"False",
// enumeration items by the name their ToString overload gives (their number without
// one), pointers by what they point at, anything else through its stream operator, and
// a type without one as "object".
template <class T>
std::string TextForm(const T& value) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
  } else if constexpr (std::is_enum_v<T>) {
    if constexpr (requires { ToString(value); }) {
      return std::string(ToString(value));
    } else {
      return TextForm(static_cast<std::underlying_type_t<T>>(value));
    }
  } else if constexpr (std::is_arithmetic_v<T>) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
  } else if constexpr (std::is_pointer_v<T>) {
    return value == nullptr ? std::string() : TextForm(*value);
  } else if constexpr (requires { value.get(); *value; }) {
    return value ? TextForm(*value) : std::string();
  } else if constexpr (requires(std::ostream& out) { out << value; }) {
    std::ostringstream out;
    out << value;
    return out.str();
  } else {
    return "object";
  }
}

}  // namespace Framework::Helpers
