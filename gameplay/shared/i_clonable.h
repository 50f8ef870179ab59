#pragma once

// A value that hands out deep copies of itself.
template <class T>
class IClonable {
 public:
  virtual ~IClonable() = default;
  virtual T Clone() const = 0;
};
