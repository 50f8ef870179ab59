#pragma once

namespace host {

// Holds a value that is built at compile time and never destroyed. A table held so needs
// no first-use check where it is read, and it stays usable by destructors that run at
// exit whatever their order; what it still owns then goes with the process.
template <class T>
class Everlasting {
 public:
  constexpr Everlasting() : value_() {}
  ~Everlasting() {}
  Everlasting(const Everlasting&) = delete;
  Everlasting& operator=(const Everlasting&) = delete;

  [[gnu::always_inline]] T& Get() { return value_; }

 private:
  union {
    T value_;
  };
};

}  // namespace host
