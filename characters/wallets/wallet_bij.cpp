/*
 * Picks between the two wallet singletons and returns a reference, so callers work through IWallet
 * alone.
 */
#include "characters/wallets/wallet_bij.h"

#include "characters/wallets/hard_currency_wallet_model.h"
#include "characters/wallets/soft_currency_wallet_model.h"

IWallet& WalletBij::GetWalletFromCurrency(Currency currency) {
  if (currency == Currency::Hard) return *HardCurrencyWalletModel::me();
  return *SoftCurrencyWalletModel::me();
}
