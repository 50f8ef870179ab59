#include "characters/gacha/gacha_machine_monos.h"

#include <string>

#include "characters/catalogue/char_bij.h"
#include "characters/gacha/gacha_machine_anim_view.h"
#include "characters/gacha/prizes_manager.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "registry/pg_sig.h"
#include "foundation/analytics/tracy.h"
#include "host/scene/scene_object.h"
#include "host/store/store_hold.h"

void GachaMachineMonos::OnCreate() {
  Singo<GachaMachineMonos>::OnCreate();
  _machineAnimView = GetComponent<GachaMachineAnimView>();
  if (_machineAnimView == nullptr) _machineAnimView = &Object().AddComponent<GachaMachineAnimView>();
}

void GachaMachineMonos::Initialize() { _machineAnimView->Initialize(); }

GachaMachineAnimView* GachaMachineMonos::AnimView() const { return _machineAnimView.Get(); }

void GachaMachineMonos::PrintGranted(IDCharacter prize, bool alreadyUnlocked) {
  lastGrantedChar = prize;
  lastGrantedPrizeAlreadyUnlocked = alreadyUnlocked;
  _machineAnimView->Print(prize);
}

void GachaMachineMonos::BuyPrize() {
  SoftCurrencyWalletModel& wallet = *SoftCurrencyWalletModel::me();
  // The coins and the prize reach the disk together, whatever the listeners store meanwhile.
  host::StoreHold hold;
  // The balance is not asked: the lose screen offers the machine only to those who can pay,
  // and a push's visit prints whatever is left, the wallet stopping at zero.
  wallet.Withdraw(PrizePrice);
  pgSIG::Pennox().UpdateSoftCurrencyInView.Fire(wallet.GetBalance(), ShowCurrencyMode::SHOW_ANIM_YES_ALL_IN_ONE);

  PrizesManager& prizes = *PrizesManager::me();
  switch (gachaUnlockAlgorithm) {
    case GachaUnlockAlgorithm::HalfProbNewOrOld:
      lastGrantedPrizeAlreadyUnlocked = prizes.GetRandomPrizeWithUnlocked(lastGrantedChar);
      break;
    case GachaUnlockAlgorithm::ForceNewOnce:
      lastGrantedPrizeAlreadyUnlocked = prizes.GetRandomPrize(lastGrantedChar);
      gachaUnlockAlgorithm = GachaUnlockAlgorithm::HalfProbNewOrOld;
      break;
    default:
      lastGrantedPrizeAlreadyUnlocked = prizes.GetRandomPrize(lastGrantedChar);
      break;
  }
  _machineAnimView->Print(lastGrantedChar);
  wallet.CommitChanges();

  const std::string name = CharBij::GetCharGPNameEngTruncated(lastGrantedChar);
  Morvane::Library::Tracy::Log("Prize Bought From Gachine", {"Prize wom from Gachine", name});
  // Every grant counts as an unlock in the reports, a repeat too: the machine's figures
  // are read as prizes handed out.
  Morvane::Library::Tracy::Log("Char Unlocked", {"Name char unlocked", name, "Origin char unlocked", "Gachine"});
}

void GachaMachineMonos::BuyPrizeForceNew() {
  gachaUnlockAlgorithm = GachaUnlockAlgorithm::ForceNewOnce;
  BuyPrize();
}
