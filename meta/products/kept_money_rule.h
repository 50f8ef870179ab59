#pragma once

#include <cstdint>

#include "characters/coins/i_coins_pack_increase_rule.h"

// The money character's rule as the scene publishes it, looked up at every draw: the pack
// generators live for the process, the rule's component only as long as its scene. With
// no rule published it never applies.
class KeptMoneyRule : public ICoinsPackIncreaseRule {
 public:
  static KeptMoneyRule& Shared();
  int32_t GetPriority() const override;
  bool IsValid() const override;
  int32_t GetIncreasedCoins(int32_t coins) const override;
};
