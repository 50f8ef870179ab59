#pragma once

#include "characters/wallets/currency_wallet.h"
#include "core/singletons/singo.h"

// A second balance of the same build, changed only by developer tools (key 1005).
class HardCurrencyWalletModel : public Singo<HardCurrencyWalletModel>, public CurrencyWallet {
 public:
  HardCurrencyWalletModel();
};
