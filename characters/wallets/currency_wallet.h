#pragma once

#include <cstdint>

#include "characters/wallets/i_wallet.h"
#include "core/persistence/i_persistent.h"
#include "core/signals/sig.h"

// The wallet both currencies are built from: a float balance stored under its own key,
// each change stored at once (without commit) and announced on its own signal.
class CurrencyWallet : public IWallet, public IPersistent {
 public:
  static constexpr float InitialBalance = 0.0f;
  // No play earns this much; a stored balance above it was not written by the game.
  static constexpr float MaxBalance = 1'000'000'000.0f;

  struct Configuration {
    Morvane::Library::JSignal::Sig<float> modelQntUpdated;
    Morvane::Library::JSignal::Sig<> notEnoughCredit;
    Currency currency;
    int32_t jsaveKey;
  };

  explicit CurrencyWallet(const Configuration& configuration);

  void Deposit(float amount) override;
  void Withdraw(float amount) override;
  float GetBalance() const override { return _balance; }
  void SetBalance(float newBalance) override;
  bool EnoughCredit(float amount) const override { return amount <= _balance; }
  void SendNotEnoughCreditSignal() override;
  Currency GetCurrency() const override { return currency; }
  void CommitChanges() override;
  void Load() override;
  void Save() override;

  // Balance of a first start; a tuning value of the wallet.
  float initialBalance = InitialBalance;

 private:
  void setBalance(float value);

  Morvane::Library::JSignal::Sig<float> modelQntUpdated;
  Morvane::Library::JSignal::Sig<> notEnoughCredit;
  Currency currency;
  int32_t jsaveKey;
  float _balance = InitialBalance;
};
