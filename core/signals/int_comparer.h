#pragma once

#include <cstdint>

namespace Morvane::Library::JSignal::Reserved {

// Key equality and hash of every signal table: ids are compared and hashed as the plain
// integers they are.
class IntComparer {
 public:
  constexpr IntComparer() = default;

  // A constant, so the buses whose tables refer to it can be built at compile time.
  static constexpr const IntComparer& Instance();

  constexpr bool Equals(int32_t x, int32_t y) const { return x == y; }
  constexpr int32_t GetHashCode(int32_t obj) const { return obj; }

 private:
  static const IntComparer instance_;
};

inline constexpr IntComparer IntComparer::instance_{};

constexpr const IntComparer& IntComparer::Instance() { return instance_; }

}  // namespace Morvane::Library::JSignal::Reserved
