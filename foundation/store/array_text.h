#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/enum/enumr.h"
#include "foundation/helpers/int_text.h"

namespace Morvane::Persistency::Internal {

// The element texts of a stored array: integers in decimal, floats in their shortest
// exact form, flags as "True"/"False", enumerations by member name (their number when
// no member has it), texts as they are. The format has no escaping, so only these kinds
// are allowed and a text element must not hold the separator.
template <class T>
concept ArrayElement = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;

inline constexpr std::string_view kArraySeparator = "\u00A7";

template <ArrayElement T>
bool AppendElementText(std::string& text, const T& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    if (value.find(kArraySeparator) != std::string::npos) return false;
    text += value;
  } else if constexpr (std::is_same_v<T, bool>) {
    text += value ? "True" : "False";
  } else if constexpr (std::is_enum_v<T>) {
    if constexpr (DeclaredEnum<T>) {
      if (const auto name = Enumr::GetName(value); !name.empty()) {
        text += name;
        return true;
      }
    }
    return AppendElementText(text, static_cast<std::underlying_type_t<T>>(value));
  } else {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, result.ptr);
  }
  return true;
}

template <ArrayElement T>
std::optional<T> ParseElementText(std::string_view piece) {
  if constexpr (std::is_same_v<T, std::string>) {
    return std::string(piece);
  } else if constexpr (std::is_same_v<T, bool>) {
    const auto equals = [&](std::string_view word) {
      if (piece.size() != word.size()) return false;
      for (size_t i = 0; i < word.size(); ++i) {
        if ((piece[i] | 0x20) != word[i]) return false;
      }
      return true;
    };
    if (equals("true")) return true;
    if (equals("false")) return false;
    return std::nullopt;
  } else if constexpr (std::is_enum_v<T>) {
    if constexpr (DeclaredEnum<T>) {
      if (const auto named = Enumr::TryParse<T>(piece)) return named;
    }
    const auto number = ParseElementText<std::underlying_type_t<T>>(piece);
    return number ? std::optional<T>(static_cast<T>(*number)) : std::nullopt;
  } else if constexpr (std::is_same_v<T, int32_t>) {
    return Morvane::Library::Zidovaz::ParseInt32(piece);
  } else {
    T value{};
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (error != std::errc{} || end != piece.data() + piece.size()) return std::nullopt;
    return value;
  }
}

// Elements joined by the separator; nothing when an element cannot be written.
template <ArrayElement T>
std::optional<std::string> JoinArray(std::span<const T> values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += kArraySeparator;
    if (!AppendElementText(text, values[i])) return std::nullopt;
  }
  return text;
}

// The inverse: the empty text is the empty array; every other text is split at every
// separator, empty parts kept. Nothing when a part does not convert.
template <ArrayElement T>
std::optional<std::vector<T>> SplitArray(std::string_view text) {
  std::vector<T> values;
  if (text.empty()) return values;
  for (size_t start = 0;;) {
    const size_t end = text.find(kArraySeparator, start);
    const auto value = ParseElementText<T>(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (!value) return std::nullopt;
    values.push_back(*value);
    if (end == std::string_view::npos) return values;
    start = end + kArraySeparator.size();
  }
}

}  // namespace Morvane::Persistency::Internal
