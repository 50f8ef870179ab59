#pragma once

#include "characters/wallets/currency_wallet.h"
#include "core/singletons/singo.h"

// The coins: the balance the whole game earns into and spends from (key 1004).
class SoftCurrencyWalletModel : public Singo<SoftCurrencyWalletModel>, public CurrencyWallet {
 public:
  SoftCurrencyWalletModel();
};
