#pragma once

#include "core/singletons/singo.h"

// Stand-in until the economy lands: the coin balance that play deposits into and the loss
// analytics read. It keeps the balance in memory only.
class SoftCurrencyWalletModel : public Singo<SoftCurrencyWalletModel> {
 public:
  void Deposit(float amount) { balance_ += amount; }
  float GetBalance() const { return balance_; }

 private:
  float balance_ = 0.0f;
};
