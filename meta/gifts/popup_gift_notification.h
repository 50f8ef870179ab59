#pragma once

#include <cstdint>

#include "host/math/vec3.h"
#include "host/scene/ref.h"
#include "host/tween/tween.h"
#include "navigation/i_unit.h"
#include "navigation/units/common_popup.h"

class CommonButtonView;
class CoinsFountainView;
namespace host {
class UIText;
class Transform;
}  // namespace host

// The popup of coins sent with a push message: the coins are paid, and stored, as it
// opens; OK leads to the gacha screen with a new character guaranteed. An amount that
// would take the balance below zero or past what the wallet stores pays nothing.
class PopupGiftNotificationUnit : public CommonPopup, public IWarmuppable<int32_t> {
 public:
  static constexpr int32_t FountainLayer = -526019511;
  static constexpr int32_t FountainOrder = 70;
  static constexpr float PulseMaxScale = 1.2f;
  static constexpr float PulseScaleTime = 0.4f;

  void Warmup(int32_t coins) override;
  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;

  host::Ref<host::UIText> coinsAmount;
  host::Ref<host::Transform> CoinsPH;
  host::Ref<CoinsFountainView> fountain;
  int32_t coinsToGive = 0;
  host::Tween coinsPoppingTweener;

 private:
  void StartPulse();
};

// The popup's OK.
class PopupGiftNotificationEvents : public host::Component {
 public:
  static constexpr int32_t CounterLayer = 1040659105;
  host::Ref<CommonButtonView> OkButton;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnOk();
};
