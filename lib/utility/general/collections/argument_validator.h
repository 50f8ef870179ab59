#pragma once

#include <string>
#include <type_traits>

#include "host/errors/exceptions.h"

namespace Kovra::Utils::X5355 {

// Null checks for parameters that may be null in C++ terms: pointers and pointer-like
// handles. References cannot be null, so operations taking references need no check.
struct ArgumentValidator {
  template <class T>
  static T AssertNotNull(T value, const std::string& paramName) {
    if (value == nullptr) throw System::ArgumentNullException("Value cannot be null.", paramName);
    return value;
  }
};

}  // namespace Kovra::Utils::X5355
