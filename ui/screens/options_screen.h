#pragma once

#include <vector>

#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "navigation/anim/general_waved_screen_anim.h"
#include "navigation/units/common_screen_unit.h"

// The options screen's rows, waved in and out.
class OptionsScreenAnimScript : public host::Component {
 public:
  std::vector<WaveAnimComp> comps;

  void DoAnimIn_unit(OnCompleted onComplete);
  void DoAnimOut_unit(OnCompleted onComplete);

 protected:
  void OnStart() override { GeneralWavedScreenAnim::SetInitStateForAnim(comps); }
};

// The options screen: its buttons take input only once the in-wave has ended.
class OptionsScreenUnit : public CommonScreenUnit {
 public:
  host::Ref<OptionsScreenAnimScript> optionsScreenAnimScript;

  IDUI ID() const override { return IDUI::M::S5Options; }
  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;
  void EnableBridges() override { CommonEnableBridges(); }
  void DisableBridges() override { CommonDisableBridges(); }

 protected:
  void OnCreate() override;
  void SetInitialState() override { VisuLocalScale0(); }
};
