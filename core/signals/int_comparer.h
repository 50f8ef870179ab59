#pragma once

#include <cstdint>

namespace Morvane::Library::JSignal::Reserved {

// Key equality and hash of every signal table: ids are compared and hashed as the plain
// integers they are.
class IntComparer {
 public:
  IntComparer() = default;

  static const IntComparer& Instance();

  bool Equals(int32_t x, int32_t y) const { return x == y; }
  int32_t GetHashCode(int32_t obj) const { return obj; }
};

}  // namespace Morvane::Library::JSignal::Reserved
