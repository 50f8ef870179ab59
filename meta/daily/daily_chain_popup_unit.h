#pragma once

#include <array>
#include <cstdint>

#include "host/math/color.h"
#include "host/scene/ref.h"
#include "host/tween/tween.h"
#include "host/scene/component.h"
#include "navigation/i_unit.h"
#include "navigation/units/common_popup.h"

class CommonButtonView;
class CoinsFountainView;
namespace host {
class UIText;
class UIImage;
class Transform;
class SceneObject;
}  // namespace host

// The look of one day of the chain.
enum class ChainRowState : int32_t { Taken = 0, TakenToday = 1, DisabledTomorrow = 2, Disabled = 3 };

// Marks the secret character's place on a row of the chain.
class SecretCharPH_Identifier : public host::Component {};

// One day of the chain popup.
class ChainRowView : public host::Component {
 public:
  static constexpr float RESPIRO_END_SCALE = 1.05f;
  static constexpr float RESPIRO_SCALE_TIME = 0.6f;
  static constexpr int32_t SecretSound = 240;

  void Init(int32_t chainIndex, ChainRowState state);
  void SetGraphicState(ChainRowState state);
  void SetCharRespiro();
  bool CanIShowSecretChar() const;
  void StopAllAnim();
  // Shows today's reward arriving: it was paid when the day was recorded.
  void ClaimReward(CoinsFountainView* fountain);
  ChainRowState CurrentState() const { return currentState; }

  host::Ref<host::UIText> DayTitle;
  host::Ref<host::UIText> DayNumber;
  host::Ref<host::Transform> CoinsPH;
  host::Ref<host::UIText> CoinsAmount;
  host::Ref<host::UIImage> SpuntaSprite;
  host::Ref<host::UIText> TodayText;
  host::Ref<host::UIText> TomorrowText;
  host::Ref<host::UIText> NewCharLabel;
  host::Color normalTextColor{139 / 255.0f, 139 / 255.0f, 178 / 255.0f, 1};
  host::Color disabledTextColor{164 / 255.0f, 164 / 255.0f, 180 / 255.0f, 1};
  host::Color spuntaNormalColor{244 / 255.0f, 204 / 255.0f, 26 / 255.0f, 1};
  host::Tween claimTweener;
  host::Tween respiroCharTweener;

 private:
  int32_t _chainIndex = 0;
  ChainRowState currentState = ChainRowState::Disabled;
  host::Ref<SecretCharPH_Identifier> _secretCharPh;
  bool amIsecretCharRow = false;
};

// The chain popup: the five days, today's claimed as it opens.
class DailyChainPopupUnit : public CommonPopup, public IWarmuppable<int32_t> {
 public:
  static constexpr float PerpetualPunchMaxScale = 1.2f;
  static constexpr float PerpetualPunchScaleTime = 0.4f;

  void Warmup(int32_t chainIndex) override;
  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;
  void OnOkButtonTapped();
  void OnRemindMeButtonTaped();

  std::array<host::Ref<ChainRowView>, 5> ChainRows{};
  host::Ref<host::SceneObject> OkAndRemindPH;
  host::Ref<host::SceneObject> OnlyOkPH;
  host::Ref<CommonButtonView> OkButton_BIG;
  host::Ref<CommonButtonView> OkButton_SMALL;
  host::Ref<CommonButtonView> RemindMeButton;
  host::Ref<CoinsFountainView> fountain;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  // Stops once the popup is gone (life).
  void SetRowLogicStates(int32_t chainIndex, const host::LifeHandle& life);
  void SetButtonsState();
  void StopAllRowsAnim();
  void Buttons(bool bind);

  int32_t _chainIndex = 0;
  bool buttonsBound = false;
};
