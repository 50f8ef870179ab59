#pragma once

#include <cstdint>

#include "host/tween/tween.h"
#include "navigation/units/common_screen_unit.h"

// The base of every popup: dims the screen behind it, optionally lays the invisible exit
// over the rest, pops in with a short punch of its scale and takes input only after it,
// and hides at once, so going back from a popup completes inside the call. A hide while
// it still punches cuts the show short: the punch stops, the popup takes no input, and
// the show's callback runs then, before the hide's.
class CommonPopup : public CommonScreenUnit {
 public:
  enum class ShowHideMode : int32_t { Scale01 = 1, ActiveDeactive = 2 };

  int32_t popupID = 0;
  ShowHideMode showHideMode = ShowHideMode::Scale01;
  bool hideWithInvisibleExitButton = false;

  // The id set in the scene; a value that names no declared id reads as none.
  IDUI ID() const override;
  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;
  void EnableBridges() override { CommonEnableBridges(); }
  void DisableBridges() override { CommonDisableBridges(); }
  // Popped in and not hidden since; false while the show punches and once it is cut short.
  bool Shown() const { return shown; }

 protected:
  void OnCreate() override;
  void SetInitialState() override;

 private:
  void OnPunchCompleted();

  host::Tween punch;
  bool shown = false;
};
