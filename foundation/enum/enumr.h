#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/enum/enum_members.h"

// Lists, sets and tables built from an enumeration's declared members (see
// enum_members.h). Values come in ascending order of their 32-bit pattern read as an
// unsigned number, so negative members follow all others; a value that several names
// share is listed once per name. Every call builds new containers: use them when static
// tables and models are set up, never per frame.
class Enumr {
 public:
  template <DeclaredEnum T>
  static int32_t Cardinality() {
    return static_cast<int32_t>(EnumMembers<T>().size());
  }

  template <DeclaredEnum T>
  static std::vector<T> GetList() {
    std::vector<T> values;
    for (const auto& member : EnumMembers<T>()) values.push_back(member.value);
    std::stable_sort(values.begin(), values.end(),
                     [](T a, T b) { return Unsigned(a) < Unsigned(b); });
    return values;
  }

  template <DeclaredEnum T>
  static std::vector<T> GetArray() {
    return GetList<T>();
  }

  template <DeclaredEnum T>
  static std::vector<int32_t> GetArrayInt() {
    std::vector<int32_t> values;
    for (T value : GetList<T>()) values.push_back(static_cast<int32_t>(value));
    return values;
  }

  template <DeclaredEnum T, class Hash = std::hash<T>, class Equal = std::equal_to<T>>
  static std::unordered_set<T, Hash, Equal> GetHashSet(Hash hash = {}, Equal equal = {}) {
    const auto values = GetList<T>();
    return std::unordered_set<T, Hash, Equal>(values.begin(), values.end(), values.size(), hash,
                                              equal);
  }

  template <DeclaredEnum T, class Hash = std::hash<int32_t>, class Equal = std::equal_to<int32_t>>
  static std::unordered_set<int32_t, Hash, Equal> GetHashSetValues(Hash hash = {}, Equal equal = {}) {
    const auto values = GetArrayInt<T>();
    return std::unordered_set<int32_t, Hash, Equal>(values.begin(), values.end(), values.size(),
                                                    hash, equal);
  }

  // Empty, but with room for every member so that filling it never grows it.
  template <DeclaredEnum T, class U, class Hash = std::hash<T>, class Equal = std::equal_to<T>>
  static std::unordered_map<T, U, Hash, Equal> GetDictionary(Hash hash = {}, Equal equal = {}) {
    return std::unordered_map<T, U, Hash, Equal>(static_cast<size_t>(Cardinality<T>()), hash,
                                                 equal);
  }

  // The first declared name of the value, or empty when no member has it.
  template <DeclaredEnum T>
  static std::string_view GetName(T value) {
    for (const auto& member : EnumMembers<T>()) {
      if (member.value == value) return member.name;
    }
    return {};
  }

  // The member with exactly this name.
  template <DeclaredEnum T>
  static std::optional<T> TryParse(std::string_view name) {
    for (const auto& member : EnumMembers<T>()) {
      if (member.name == name) return member.value;
    }
    return std::nullopt;
  }

  template <DeclaredEnum T>
  static bool IsDefined(T value) {
    return !GetName(value).empty();
  }

 private:
  template <class T>
  static uint32_t Unsigned(T value) {
    return static_cast<uint32_t>(static_cast<int32_t>(value));
  }
};
