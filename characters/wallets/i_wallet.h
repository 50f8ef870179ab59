#pragma once

#include "characters/wallets/currency.h"

// A balance of one currency.
class IWallet {
 public:
  virtual ~IWallet() = default;
  virtual void Deposit(float amount) = 0;
  // Takes the amount without asking; a balance that would go below 0 ends at 0. Callers
  // that must not overdraw ask EnoughCredit first.
  virtual void Withdraw(float amount) = 0;
  virtual float GetBalance() const = 0;
  virtual void SetBalance(float newBalance) = 0;
  virtual bool EnoughCredit(float amount) const = 0;
  virtual void SendNotEnoughCreditSignal() = 0;
  virtual Currency GetCurrency() const = 0;
  virtual void CommitChanges() = 0;
};
