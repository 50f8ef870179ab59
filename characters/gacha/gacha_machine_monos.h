#pragma once

#include "host/scene/ref.h"
#include "registry/types/id_character.h"
#include "characters/gacha/gacha_unlock_algorithm.h"
#include "core/singletons/singo.h"

class GachaMachineAnimView;

// The machine the gacha screen talks to: a buy takes the price, draws, unlocks and prints
// the prize, and reports it.
class GachaMachineMonos : public Singo<GachaMachineMonos> {
 public:
  static constexpr float PrizePrice = 100.0f;

  void Initialize();
  void BuyPrize();
  void BuyPrizeForceNew();

  IDCharacter LastGrantedPrize() const { return lastGrantedChar; }
  bool LastGrantedPrizeAlreadyUnlocked() const { return lastGrantedPrizeAlreadyUnlocked; }
  void SetLastGrantedPrizeAlreadyUnlocked(bool value) { lastGrantedPrizeAlreadyUnlocked = value; }
  // The print of a prize granted without a buy (the gacha screen's test hook).
  void PrintGranted(IDCharacter prize, bool alreadyUnlocked);
  GachaMachineAnimView* AnimView() const;

  // The rule of the next buy; a scene value.
  GachaUnlockAlgorithm gachaUnlockAlgorithm = GachaUnlockAlgorithm::HalfProbNewOrOld;

 protected:
  void OnCreate() override;

 private:
  host::Ref<GachaMachineAnimView> _machineAnimView;
  IDCharacter lastGrantedChar = IDCharacter::Default;
  bool lastGrantedPrizeAlreadyUnlocked = false;
};
