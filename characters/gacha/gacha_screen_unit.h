#pragma once

#include <cstdint>

#include "characters/gacha/gacha_screen_state.h"
#include "registry/types/id_character.h"
#include "navigation/units/common_screen_unit.h"

// The gacha screen: the machine with its buy buttons, the print, then the prize with its
// continue and share buttons.
class GachaScreenUnit : public CommonScreenUnit {
 public:
  float del4ShowingPreUIinf = 0.05f;
  float shareButtonDelayBeforeGachAnimEnds = 6.8f;
  float playButtonShowDelay = 2;
  bool forceNewChar = false;

  IDUI ID() const override { return IDUI::M::S7Gacha; }
  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;
  void EnableBridges() override;
  void DisableBridges() override;

  GachaScreenState State() const { return state; }
  void SetState(GachaScreenState value) { state = value; }
  // Between the buy and the end of the print.
  bool Printing() const { return printing; }

  void FromPrePrizeToWonPrize();
  void FromPrePrizeToWonPrizeTestForced(IDCharacter idChar);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void forceNewCharNextBuy() { forceNewChar = true; }
  void StartPrint();
  void onGachaAnimCompleted();

  GachaScreenState state = GachaScreenState::Init;
  bool printing = false;
};
