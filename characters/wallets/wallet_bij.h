#pragma once

#include "characters/wallets/i_wallet.h"

class WalletBij {
 public:
  WalletBij() = delete;
  // The hard wallet for Hard, the soft wallet for any other value.
  static IWallet& GetWalletFromCurrency(Currency currency);
};
