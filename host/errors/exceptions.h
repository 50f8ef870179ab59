#pragma once

#include <stdexcept>
#include <string>
#include <utility>

// The failure kinds the game's and the libraries' helpers raise, named after the kinds
// their callers catch. One family for every module, so a caller catches one type however
// deep the helper that raised it. Each carries only its message; the argument kinds also
// carry the name of the argument at fault.
namespace System {

class InvalidOperationException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class ArgumentException : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
  ArgumentException(const std::string& message, std::string param_name)
      : std::invalid_argument(message), param_name_(std::move(param_name)) {}

  const std::string& ParamName() const { return param_name_; }

 private:
  std::string param_name_;
};

class ArgumentNullException : public ArgumentException {
 public:
  using ArgumentException::ArgumentException;
};

class ArgumentOutOfRangeException : public ArgumentException {
 public:
  using ArgumentException::ArgumentException;
};

class FormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class NotSupportedException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class NotImplementedException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class KeyNotFoundException : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

class IndexOutOfRangeException : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

class InvalidCastException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A component or instance that a caller relies on is not in the scene.
class MissingComponentException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A type asked to be made has no public parameterless constructor.
class MissingMethodException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class OverflowException : public std::overflow_error {
 public:
  using std::overflow_error::overflow_error;
};

class OperationCanceledException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AmbiguousMatchException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class NullReferenceException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CryptographicException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace System
