#pragma once

#include "host/render/clip_animator.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/scene/scene_object.h"
#include "host/ui/ui_button.h"
#include "host/util/event.h"
#include "navigation/transit.h"

// The game's common button: raises Tapped on a click of the UIButton on its object, which
// it listens to while enabled, so a screen only wires Tapped. From its second enabling on it
// follows the navigator and returns to its idle look at every in-between step, so a
// button left pressed on a screen that went away looks normal when the screen returns.
class CommonButtonView : public host::Component {
 public:
  static constexpr size_t UPPER_BUTTON_IMG_FIXO = 0;

  host::Event<>& Tapped() { return _tapped; }

  // Adds (or, with bind false, removes) handler->Method as a listener of the taps of the
  // button behind ref; a button that is gone is skipped.
  template <auto Method, class C>
  static void BindTapped(const host::Ref<CommonButtonView>& ref, C* handler, bool bind) {
    CommonButtonView* button = ref.Get();
    if (button == nullptr) return;
    const auto delegate = host::Delegate<void()>::Bind<Method>(handler);
    if (bind) {
      button->Tapped().Add(delegate);
    } else {
      button->Tapped().Remove(delegate);
    }
  }

  void OnTap() { _tapped.Raise(); }
  void PlayTapSound();
  void GoBack();

  host::Ref<host::SceneObject> firstChild;
  // The button's face animation, when it has one: its "CommonIdle" state is the idle look.
  host::Ref<host::ClipAnimator> myAnimtr;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTransition(Transit transit);
  void ListenToClicks(bool listen);

  host::Event<> _tapped;
  bool firstSkipped = false;
  bool _listening = false;
  // The button listened to, weakly: it may be destroyed before this view is disabled.
  host::Ref<host::UIButton> _clickSource;
};
