#pragma once

#include <cstdint>

// The lose-screen offer rows' entry that the loss flow calls. Showing keeps operation
// 264003 running until the rows have come in.
class IRilsShower {
 public:
  static constexpr int32_t ShowRilsOperation = 264003;

  virtual ~IRilsShower() = default;
  virtual void ShowRils() = 0;
};
