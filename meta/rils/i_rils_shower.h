#pragma once

// The lose-screen offer rows' entry that the loss flow calls. Showing marks operation
// 264003 running until the rows have come in.
class IRilsShower {
 public:
  virtual ~IRilsShower() = default;
  virtual void ShowRils() = 0;
};
