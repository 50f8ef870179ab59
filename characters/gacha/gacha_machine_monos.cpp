#include "characters/gacha/gacha_machine_monos.h"

#include <string>

#include "characters/catalogue/char_bij.h"
#include "characters/gacha/gacha_machine_anim_view.h"
#include "characters/gacha/prizes_manager.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "core/registry/pg_sig.h"
#include "foundation/analytics/tracy.h"
#include "host/scene/scene_object.h"

void GachaMachineMonos::OnCreate() {
  Singo<GachaMachineMonos>::OnCreate();
  _machineAnimView = GetComponent<GachaMachineAnimView>();
  if (_machineAnimView == nullptr) _machineAnimView = &Object().AddComponent<GachaMachineAnimView>();
}

void GachaMachineMonos::Initialize() { _machineAnimView->Initialize(); }

void GachaMachineMonos::BuyPrize() {
  SoftCurrencyWalletModel& wallet = *SoftCurrencyWalletModel::me();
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

  const std::string name = CharBij::GetCharGPNameEngTruncated(lastGrantedChar);
  Morvane::Library::Tracy::Log("Prize Bought From Gachine", {"Prize wom from Gachine", name});
  Morvane::Library::Tracy::Log("Char Unlocked", {"Name char unlocked", name, "Origin char unlocked", "Gachine"});
}

void GachaMachineMonos::BuyPrizeForceNew() {
  gachaUnlockAlgorithm = GachaUnlockAlgorithm::ForceNewOnce;
  BuyPrize();
}
