#pragma once

#include <cstdint>

#include "characters/gacha/gacha_screen_state.h"
#include "registry/types/id_character.h"
#include "host/scene/ref.h"
#include "navigation/units/common_screen_unit.h"

namespace host {
class UIButton;
}

// The gacha screen: the machine with its buy buttons, the print, then the prize with its
// continue and share buttons.
class GachaScreenUnit : public CommonScreenUnit {
 public:
  float del4ShowingPreUIinf = 0.05f;
  float shareButtonDelayBeforeGachAnimEnds = 6.8f;
  float playButtonShowDelay = 2;
  bool forceNewChar = false;
  // The visible buy button: it cannot be pressed while the balance is short of the price.
  host::Ref<host::UIButton> buyButton;

  IDUI ID() const override { return IDUI::M::S7Gacha; }
  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;
  void EnableBridges() override;
  void DisableBridges() override;

  GachaScreenState State() const { return state; }
  void SetState(GachaScreenState value) { state = value; }
  // Between the buy and the end of the print.
  bool Printing() const { return printing; }

  // A buy; false when refused (the balance is short), nothing changed then.
  bool FromPrePrizeToWonPrize();
  void FromPrePrizeToWonPrizeTestForced(IDCharacter idChar);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnLateUpdate() override;

 private:
  void forceNewCharNextBuy() { forceNewChar = true; }
  void StartPrint();
  void onGachaAnimCompleted();
  void UpdateBuyButton();

  GachaScreenState state = GachaScreenState::Init;
  bool printing = false;
  bool bridgesOn = true;
};
