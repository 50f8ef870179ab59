#include "services/devtools/currency_god_powers.h"

#include "characters/wallets/soft_currency_wallet_model.h"
#include "core/keeper/keeper.h"
#include "registry/pg_sig.h"

void CurrencyGodPowers::OnCreate() {
  Morvane::Library::Keeper::Keeper::Push<CurrencyGodPowers>(this);
  if (setOnAwake) UpdateCoinsQnt();
  Coins = SoftCurrencyWalletModel::me()->GetBalance();
  inspector_.Field("Coins", Coins, [this] { OnValidate(); });
}

void CurrencyGodPowers::OnDestroy() { inspector_.Clear(); }

// The first validation only marks itself seen: in the editor it comes as the component
// loads, not from the developer. Every later edit sets the balance.
void CurrencyGodPowers::OnValidate() {
  if (!FirstValidateSkipped) {
    FirstValidateSkipped = true;
    return;
  }
  UpdateCoinsQnt();
}

void CurrencyGodPowers::UpdateCoinsQnt() {
  SoftCurrencyWalletModel& wallet = *SoftCurrencyWalletModel::me();
  wallet.SetBalance(Coins);
  pgSIG::Pennox().UpdateSoftCurrencyInView.Fire(wallet.GetBalance(), ShowCurrencyMode::SHOW_ANIM_YES_ALL_IN_ONE);
  Coins = wallet.GetBalance();
}
