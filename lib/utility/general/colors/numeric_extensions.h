/*
 * Declares a linear remap and provides a flag test for enums of differing integer widths. HasFlag
 * classifies the underlying type at compile time, widens both values to 64 bits accordingly and
 * then compares bits.
 */
#pragma once

#include <cstdint>
#include <type_traits>

#include "host/errors/exceptions.h"

namespace Kovra::Extensions::ExtensionMethods {

float Remap(float value, float from1, float to1, float from2, float to2);

// The kinds of an enum's underlying integer.
enum class TypeCode { SByte, Byte, Int16, UInt16, Int32, UInt32, Int64, UInt64 };

template <class I>
constexpr TypeCode TypeCodeOf() {
  static_assert(std::is_integral_v<I>);
  if constexpr (sizeof(I) == 1) return std::is_signed_v<I> ? TypeCode::SByte : TypeCode::Byte;
  if constexpr (sizeof(I) == 2) return std::is_signed_v<I> ? TypeCode::Int16 : TypeCode::UInt16;
  if constexpr (sizeof(I) == 4) return std::is_signed_v<I> ? TypeCode::Int32 : TypeCode::UInt32;
  if constexpr (sizeof(I) == 8) return std::is_signed_v<I> ? TypeCode::Int64 : TypeCode::UInt64;
}

// The signed 8-bit kind is deliberately not among the signed ones.
constexpr bool CheckIfSigned(TypeCode code) {
  return code == TypeCode::Int16 || code == TypeCode::Int32 || code == TypeCode::Int64;
}

template <class E>
  requires std::is_enum_v<E>
bool HasFlag(E flags, E toCheck) {
  using U = std::underlying_type_t<E>;
  auto widen = [](E value) -> uint64_t {
    const U raw = static_cast<U>(value);
    if constexpr (CheckIfSigned(TypeCodeOf<U>())) {
      // Sign extension treats both operands alike, so the upper bits agree and negative values
      // compare correctly.
      return static_cast<uint64_t>(static_cast<int64_t>(raw));
    } else {
      if constexpr (std::is_signed_v<U>) {
        // Only signed 8-bit enums get here; any negative value, such as one with the top bit set,
        // throws.
        if (raw < 0) throw System::OverflowException("Value was either too large or too small for a UInt64.");
      }
      return static_cast<uint64_t>(raw);
    }
  };
  const uint64_t check = widen(toCheck);
  // All bits of toCheck must be set: flags 5 has 4 but not 6. A toCheck of 0 is always true.
  return (widen(flags) & check) == check;
}

}  // namespace Kovra::Extensions::ExtensionMethods
