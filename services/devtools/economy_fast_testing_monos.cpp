/*
 * Offers economy switches in the inspector and acts on them in OnUpdate. An edit only writes a
 * field; the next update finds the switch on, turns it off and does the work with the ID held at
 * that moment, so the ID must be set before its switch.
 */
#include "services/devtools/economy_fast_testing_monos.h"

#include "characters/wallets/hard_currency_wallet_model.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "core/keeper/keeper.h"
#include "meta/products/product_bij.h"
#include "registry/pg_sig.h"

#include <utility>

void EconomyFastTestingMonos::OnCreate() {
  Morvane::Library::Keeper::Keeper::Push(this);
  inspector_.Field("IDProduct", IDProduct);
  inspector_.Field("PurchaseProduct", PurchaseProduct);
  inspector_.Field("IDStit", IDStit);
  inspector_.Field("PurchaseStit", PurchaseStit);
  inspector_.Field("IDProdWVideo", IDProdWVideo);
  inspector_.Field("PurchaseWVideo", PurchaseWVideo);
  inspector_.Field("Plus10Hard", Plus10Hard);
  inspector_.Field("Minus10Hard", Minus10Hard);
  inspector_.Field("Plus10Soft", Plus10Soft);
  inspector_.Field("Minus10Soft", Minus10Soft);
}

void EconomyFastTestingMonos::OnDestroy() { inspector_.Clear(); }

void EconomyFastTestingMonos::OnUpdate() {
  // exchange returns the old value and stores false before the call, so one edit to true acts
  // once.
  if (std::exchange(PurchaseProduct, false)) ProductDeliverer::Deliver(IDProduct);
  if (std::exchange(PurchaseStit, false)) pgSIG::Pennox().PurchaseStit.Fire(IDStit);
  // The empty callback ignores the reported result.
  if (std::exchange(PurchaseWVideo, false)) pgSIG::Pennox().PurchaseProductByVideo.Fire(IDProdWVideo, [](bool) {});
  if (std::exchange(Plus10Hard, false)) HardCurrencyWalletModel::me()->Deposit(Step);
  if (std::exchange(Minus10Hard, false)) HardCurrencyWalletModel::me()->Withdraw(Step);
  if (std::exchange(Plus10Soft, false)) SoftCurrencyWalletModel::me()->Deposit(Step);
  if (std::exchange(Minus10Soft, false)) SoftCurrencyWalletModel::me()->Withdraw(Step);
}
