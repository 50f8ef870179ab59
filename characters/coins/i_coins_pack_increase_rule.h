#pragma once

#include <cstdint>

// A rule that may transform every coin pack a generator draws.
class ICoinsPackIncreaseRule {
 public:
  virtual ~ICoinsPackIncreaseRule() = default;
  virtual int32_t GetPriority() const = 0;
  virtual bool IsValid() const = 0;
  virtual int32_t GetIncreasedCoins(int32_t coins) const = 0;
};
