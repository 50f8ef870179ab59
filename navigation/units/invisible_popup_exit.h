#pragma once

#include <functional>

#include "host/scene/ref.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_image.h"
#include "navigation/units/common_screen_unit.h"

// The full-screen tap-to-close area behind popups, an overlay. A warm-up may replace
// the default exit (going back) for one tap.
class InvisiblePopupExit : public CommonScreenUnit, public IWarmuppable<std::function<void()>> {
 public:
  host::Ref<host::UIButton> invisibleExitButton;
  host::Ref<host::UIImage> dummyImage;

  IDUI ID() const override { return IDUI::Indies::InvisiblePopupExit; }
  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;
  void EnableBridges() override;
  void DisableBridges() override;
  void Warmup(std::function<void()> ovverideBackJuliet) override;

  void onInvisibleExitButtonTapped();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void SetInitialState() override { DisableBridges(); }

 private:
  bool ovverideGoBackAction = false;
  std::function<void()> goBackOverridedAction;
};
