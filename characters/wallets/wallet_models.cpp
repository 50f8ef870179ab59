/*
 * Binds each wallet singleton to its own signals, currency and save key, while the balance logic
 * stays in the shared CurrencyWallet base.
 */
#include "characters/wallets/hard_currency_wallet_model.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "registry/pg_sig.h"
#include "foundation/store/pg_keys.h"

// The braces fill Configuration by position, so their order must follow its fields.
SoftCurrencyWalletModel::SoftCurrencyWalletModel()
    : CurrencyWallet({pgSIG::Pennox().SoftCurrencyQntUpdated, pgSIG::Pennox().SoftCurrencyNotEnought,
                      Currency::Soft, PGKeys::SoftCurrency}) {}

HardCurrencyWalletModel::HardCurrencyWalletModel()
    : CurrencyWallet({pgSIG::Pennox().HardCurrencyQntUpdated, pgSIG::Pennox().HardCurrencyNotEnought,
                      Currency::Hard, PGKeys::HardCurrency}) {}
