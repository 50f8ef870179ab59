#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

// How an enumeration makes its members known at run time (C++ has no reflection).
//
// Every enumeration that is listed, counted or parsed by name declares its members once,
// right after its definition and in the same namespace (or, for an enumeration nested in a
// class, inside that class):
//
//   enum class VolumeState : int32_t { Off = 0, On = 1 };
//   VEMTO_ENUM_MEMBERS(VolumeState, Off, On)
//
//   struct NextFreeGiftTimerModel {
//     enum class WaitingExpoRule : int32_t { E1 = 1, E2 = 2 };
//     VEMTO_NESTED_ENUM_MEMBERS(WaitingExpoRule, E1, E2)
//   };
//
// List every declared name, aliases included: the name count is the member count. The
// values are taken from the enumeration itself, so only the names are written twice. The
// macros define a function found by argument-dependent lookup; use EnumMembers<E>() to
// read the table.

template <class E>
struct EnumMember {
  std::string_view name;
  E value;
};

#define VEMTO_ENUM_PARENS ()
// Four nested levels of four rescans each: over 256 names per enumeration.
#define VEMTO_ENUM_EXPAND(...) VEMTO_ENUM_EXPAND4(VEMTO_ENUM_EXPAND4(VEMTO_ENUM_EXPAND4(VEMTO_ENUM_EXPAND4(__VA_ARGS__))))
#define VEMTO_ENUM_EXPAND4(...) VEMTO_ENUM_EXPAND3(VEMTO_ENUM_EXPAND3(VEMTO_ENUM_EXPAND3(VEMTO_ENUM_EXPAND3(__VA_ARGS__))))
#define VEMTO_ENUM_EXPAND3(...) VEMTO_ENUM_EXPAND2(VEMTO_ENUM_EXPAND2(VEMTO_ENUM_EXPAND2(VEMTO_ENUM_EXPAND2(__VA_ARGS__))))
#define VEMTO_ENUM_EXPAND2(...) VEMTO_ENUM_EXPAND1(VEMTO_ENUM_EXPAND1(VEMTO_ENUM_EXPAND1(VEMTO_ENUM_EXPAND1(__VA_ARGS__))))
#define VEMTO_ENUM_EXPAND1(...) __VA_ARGS__
#define VEMTO_ENUM_FOR_EACH(macro, type, ...) \
  __VA_OPT__(VEMTO_ENUM_EXPAND(VEMTO_ENUM_FOR_EACH_STEP(macro, type, __VA_ARGS__)))
#define VEMTO_ENUM_FOR_EACH_STEP(macro, type, first, ...) \
  macro(type, first) __VA_OPT__(VEMTO_ENUM_FOR_EACH_AGAIN VEMTO_ENUM_PARENS(macro, type, __VA_ARGS__))
#define VEMTO_ENUM_FOR_EACH_AGAIN() VEMTO_ENUM_FOR_EACH_STEP
#define VEMTO_ENUM_MEMBER_ENTRY(type, name) ::EnumMember<type>{#name, type::name},

#define VEMTO_ENUM_MEMBERS(type, ...)                                                \
  [[maybe_unused]] constexpr auto VemtoEnumMembers(const type*) {                    \
    return std::array{VEMTO_ENUM_FOR_EACH(VEMTO_ENUM_MEMBER_ENTRY, type, __VA_ARGS__)}; \
  }

#define VEMTO_NESTED_ENUM_MEMBERS(type, ...)                                         \
  friend constexpr auto VemtoEnumMembers(const type*) {                              \
    return std::array{VEMTO_ENUM_FOR_EACH(VEMTO_ENUM_MEMBER_ENTRY, type, __VA_ARGS__)}; \
  }

template <class E>
concept DeclaredEnum = std::is_enum_v<E> && requires { VemtoEnumMembers(static_cast<const E*>(nullptr)); };

// The declared members of E in declaration order.
template <DeclaredEnum E>
constexpr auto EnumMembers() {
  return VemtoEnumMembers(static_cast<const E*>(nullptr));
}
