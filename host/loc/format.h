#pragma once

#include <array>
#include <charconv>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace host {

// Fills numbered placeholders in a text that may come from translators or data. Only
// "{0}" to "{9}" with an argument to match are replaced; every other character, including
// braces, other placeholders and a placeholder without its argument, stays as written.
// Nothing after a placeholder's number is read as a formatting instruction, so no text can
// make formatting fail.
std::string FormatText(std::string_view format, std::span<const std::string_view> arguments);

namespace format_detail {

inline std::string ToText(std::string_view text) { return std::string(text); }
inline std::string ToText(const char* text) { return text != nullptr ? std::string(text) : std::string(); }
inline std::string ToText(const std::string& text) { return text; }
inline std::string ToText(bool value) { return value ? "True" : "False"; }
template <class T>
  requires std::is_arithmetic_v<T>
std::string ToText(T value) {
  // Shortest text that reads back as the same value, without locale or exponent surprises.
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace format_detail

// FormatText with arguments of text, integer, float or bool type.
template <class... Args>
std::string Format(std::string_view format, const Args&... arguments) {
  const std::array<std::string, sizeof...(Args)> texts{format_detail::ToText(arguments)...};
  std::array<std::string_view, sizeof...(Args)> views{};
  for (size_t i = 0; i < texts.size(); ++i) views[i] = texts[i];
  return FormatText(format, views);
}

}  // namespace host
