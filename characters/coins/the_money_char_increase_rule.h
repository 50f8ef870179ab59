#pragma once

#include "characters/coins/i_coins_pack_increase_rule.h"
#include "host/scene/component.h"

// While TheMoney is owned (from the first start) every coin pack is doubled. Published in
// Keeper so the pack generators find it.
class TheMoneyCharIncreaseRule : public host::Component, public ICoinsPackIncreaseRule {
 public:
  int32_t GetPriority() const override { return 1; }
  bool IsValid() const override;
  int32_t GetIncreasedCoins(int32_t coins) const override;

 protected:
  void OnCreate() override;
};
