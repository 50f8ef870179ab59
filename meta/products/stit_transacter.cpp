/*
 * Sells an item on the PurchaseStit signal: look up the product, check the credit, withdraw,
 * deliver. It also commits the store on pause and on quit.
 */
#include "meta/products/stit_transacter.h"

#include "characters/wallets/wallet_bij.h"
#include "registry/pg_sig.h"
#include "foundation/store/jdata.h"
#include "meta/products/product_bij.h"

using Morvane::Persistency::JData;

void StitTransacter::OnCreate() { pgSIG::Pennox().PurchaseStit.AddListener<&StitTransacter::PurchaseStit>(this); }

void StitTransacter::OnDestroy() { pgSIG::Pennox().PurchaseStit.RemoveListener<&StitTransacter::PurchaseStit>(this); }

void StitTransacter::PurchaseStit(int32_t idItem) {
  IProduct* product = ProductBij::GetProductFromId(idItem);
  // A dynamic_cast of null gives null, so an unknown id and a product without a wallet price, such
  // as 200, both stop here with nothing withdrawn.
  const auto* item = dynamic_cast<const ISTIT*>(product);
  if (item == nullptr) return;
  IWallet& wallet = WalletBij::GetWalletFromCurrency(item->GetCurrency());
  // Checked before the withdrawal, so a refused sale changes no balance and only sends the signal.
  if (!wallet.EnoughCredit(item->GetPrice())) {
    wallet.SendNotEnoughCreditSignal();
    return;
  }
  wallet.Withdraw(item->GetPrice());
  ProductDeliverer::Deliver(idItem);
}

void StitTransacter::OnApplicationPause(bool paused) {
  if (paused) JData::CommitChanges();
}

void StitTransacter::OnApplicationQuit() { JData::CommitChanges(); }
