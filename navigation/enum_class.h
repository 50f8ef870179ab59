#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/util/type_name.h"

// A declaration defect of an enumeration class: two instances with one value.
class EnumClassException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The base of the closed id sets (screen ids, animation modes): one instance per
// integer value, conversions both ways. T is the derived class itself and lists its
// declared instances in ForEachDeclared, so the first use of the table knows every
// value, even those of groups no code has named yet.
template <class T>
class EnumClass {
 public:
  struct EnumClassComparer {
    bool Equals(const T& x, const T& y) const { return x._value == y._value; }
    int32_t GetHashCode(const T& obj) const { return obj._value; }
    // The two roles an unordered container asks for.
    bool operator()(const T& x, const T& y) const { return Equals(x, y); }
    size_t operator()(const T& obj) const { return static_cast<size_t>(GetHashCode(obj)); }
  };

  static const EnumClassComparer& Comparer() {
    static const EnumClassComparer comparer;
    return comparer;
  }

  // The instance registered under the value; a value no instance carries throws
  // std::out_of_range.
  static const T& FromValue(int32_t value) { return Values().at(value); }

  // Every instance, in ascending order of value.
  static std::vector<T> GetValues() {
    std::vector<T> all;
    all.reserve(Values().size());
    for (const auto& [value, instance] : Values()) all.push_back(instance);
    return all;
  }

  constexpr int32_t Value() const { return _value; }
  constexpr explicit operator int32_t() const { return _value; }
  std::string ToString() const { return std::to_string(_value); }

  friend constexpr bool operator==(const T& a, const T& b) { return a._value == b._value; }

 protected:
  struct DeclaredTag {};
  constexpr EnumClass(DeclaredTag, int32_t value) : _value(value) {}

  // Enters a newly made instance; a value already taken is a declaration defect.
  static void Enter(const T& instance) { Insert(Values(), instance); }

 private:
  using Table = std::map<int32_t, T>;

  static Table& Values() {
    static Table table = BuildTable();
    return table;
  }

  static Table BuildTable() {
    Table table;
    T::ForEachDeclared([&table](const T& instance) { Insert(table, instance); });
    return table;
  }

  static void Insert(Table& table, const T& instance) {
    if (!table.emplace(instance._value, instance).second) {
      throw EnumClassException("'" + Morvane::Library::SimpleTypeName<T>() +
                               "' has multiple definition for value '" +
                               std::to_string(instance._value) + "'");
    }
  }

  int32_t _value;
};
