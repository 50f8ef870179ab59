#pragma once

#include <stdexcept>

// The failure kinds the library's helpers raise, named after the kinds their callers
// catch. They carry only their message.
namespace System {

class InvalidOperationException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class ArgumentException : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class FormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace System
