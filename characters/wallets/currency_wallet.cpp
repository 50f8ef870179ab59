#include "characters/wallets/currency_wallet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/store/jdata.h"
#include "host/log/log.h"
#include "host/store/stored_range.h"

using Morvane::Persistency::JData;

namespace {

// Amounts come from tables and documents outside the code; a NaN or infinity would
// poison the stored balance for good.
bool IsUsable(float amount, const char* operation) {
  if (std::isfinite(amount)) return true;
  host::Log::Warning(std::string("Wallet: ignored a ") + operation + " of a non-finite amount.");
  return false;
}

}  // namespace

CurrencyWallet::CurrencyWallet(const Configuration& configuration)
    : modelQntUpdated(configuration.modelQntUpdated),
      notEnoughCredit(configuration.notEnoughCredit),
      currency(configuration.currency),
      jsaveKey(configuration.jsaveKey) {}

void CurrencyWallet::Deposit(float amount) {
  if (!IsUsable(amount, "deposit")) return;
  // The next start reads back no more than the stored range; cut here, the balance on
  // screen is the one that comes back.
  if (_balance + amount > MaxBalance) {
    host::Log::Warning("Wallet: a deposit of " + std::to_string(amount) + " would take the balance past " +
                       std::to_string(MaxBalance) + "; the balance stops there.");
    setBalance(std::max(_balance, MaxBalance));
    return;
  }
  setBalance(_balance + amount);
}

void CurrencyWallet::Withdraw(float amount) {
  if (!IsUsable(amount, "withdrawal")) return;
  setBalance(_balance - amount);
  if (_balance < 0.0f) setBalance(0.0f);
}

void CurrencyWallet::SetBalance(float newBalance) {
  if (IsUsable(newBalance, "balance setting")) setBalance(newBalance);
}

void CurrencyWallet::SendNotEnoughCreditSignal() { notEnoughCredit.Fire(); }

void CurrencyWallet::CommitChanges() { JData::CommitChanges(); }

void CurrencyWallet::Load() {
  const float stored = JData::LoadFloat(jsaveKey, initialBalance);
  setBalance(host::StoredInRange(stored, 0.0f, MaxBalance, initialBalance, "balance", jsaveKey));
}

void CurrencyWallet::Save() { JData::SaveFloat(jsaveKey, _balance); }

void CurrencyWallet::setBalance(float value) {
  _balance = value;
  Save();
  modelQntUpdated.Fire(_balance);
}
