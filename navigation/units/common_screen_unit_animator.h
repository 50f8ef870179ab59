#pragma once

#include <string_view>

#include "host/render/clip_animator.h"
#include "host/scene/ref.h"
#include "navigation/units/common_screen_unit.h"

// A unit whose visual states an animation controller plays; the animations' events end
// its shows and hides.
class CommonScreenUnitAnimator : public CommonScreenUnit, public host::AnimationEventReceiver {
 public:
  static constexpr std::string_view AnimStateShown = "Shown";
  static constexpr std::string_view AnimStateUI_In = "UI_In";
  static constexpr std::string_view AnimStateUI_Out = "UI_Out";
  static constexpr std::string_view AnimStateHided = "Hided";
  static constexpr std::string_view TriggerIn = "UI_In";
  static constexpr std::string_view TriggerOut = "UI_Out";

  host::Ref<host::ClipAnimator> myAnimator;

  // Each answers whether the state could be played: without it no end event will come.
  bool PlayStateShown() { return Play(AnimStateShown); }
  bool PlayStateIn() { return Play(AnimStateUI_In); }
  bool PlayStateOut() { return Play(AnimStateUI_Out); }
  bool PlayStateHided() { return Play(AnimStateHided); }
  void SetTriggerIn() { SetTrigger(TriggerIn); }
  void SetTriggerOut() { SetTrigger(TriggerOut); }

  // Run the stored show or hide completion once and forget it.
  void OnUnitShowed();
  void OnUnitHided();

  void OnAnimationEvent(std::string_view operation) override;

 protected:
  void OnCreate() override;

 private:
  bool Play(std::string_view state);
  void SetTrigger(std::string_view trigger);
};
