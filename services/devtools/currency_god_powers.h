#pragma once

#include "host/scene/component.h"

// The developer's coin switch: sets the soft-coin balance to `Coins`.
class CurrencyGodPowers : public host::Component {
 public:
  float Coins = 120;
  bool setOnAwake = false;

  // The balance becomes Coins, the counter punches to it, Coins reads the balance back.
  void UpdateCoinsQnt();

 protected:
  void OnCreate() override;
};
