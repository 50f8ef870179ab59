#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/toggles/toggle_state.h"
#include "host/inject/context.h"
#include "host/render/clip_animator.h"
#include "host/scene/ref.h"
#include "host/scene/scene_object.h"
#include "ui/popups/screens_bij.h"

// A view shown and hidden by toggling the switch that bears its id.
class ScreenBaseView : public host::inject::View {
 public:
  using ToggleState = Morvane::Library::ToggleSystem::ToggleState;
  static constexpr size_t FICO_NUMBER_4_MY_VISU = 0;

  void Initialize(int32_t idScreen);
  void Initialize(UIScreen idScreen);
  void ToggleMe(ToggleState state);

  virtual void ShowScreenInitOps() {}
  virtual void ShowScreen() {}
  virtual void HideScreenInitOps() {}
  virtual void HideScreen() {}
  virtual void ActivateHierarchyGO();
  virtual void DeactiveHierarchyGO();

  int32_t ScreenId() const { return screenIDCode; }

 protected:
  void OnDestroy() override;

  host::Ref<host::SceneObject> myVisu;
  int32_t screenIDCode = 0;
  UIScreen myIdScreenscreen{};

 private:
  bool _subscribed = false;
};

// A toggle-driven view with in and out animations; their end events end the waits on
// its id plus one (in) and plus two (out).
class ScreenWAnirView : public ScreenBaseView, public host::AnimationEventReceiver {
 public:
  host::Ref<host::ClipAnimator> uiAnimator;

  void ShowScreen() override;
  void HideScreen() override;
  virtual void AnimInStartsNow();
  virtual void AnimOutStartsNow();
  virtual void AnimInEndsNow();
  virtual void AnimOutEndsNow();

  int32_t GetIDAnimIn() const { return ScreensBij::GetIDAnimIn(screenIDCode); }
  int32_t GetIDAnimOut() const { return ScreensBij::GetIDAnimOut(screenIDCode); }

  void OnAnimationEvent(std::string_view operation) override;

 protected:
  void OnCreate() override;
};
