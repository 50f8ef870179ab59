#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "host/render/animation_clip.h"
#include "host/render/clip_animator.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/ui/pointer_handlers.h"
#include "host/util/event.h"
#include "lib/utility/runtime/transitions/transition.h"

namespace Kovra::Utils::X7782::Trans {

// A button that screen transitioners mark as temporarily disabled while their screen is
// hidden. It takes clicks and presses from the host's UI input.
class ScreenTransitionerButton : public host::Component, public host::UIPressHandler {
 public:
  enum class State : int32_t { Ready = 0, Hovered = 1, Pressed = 2, Disabled = 3 };
  struct ButtonEventArgs {};
  using ButtonEvent = host::Event<ScreenTransitionerButton&, const ButtonEventArgs&>;

  State CurrentState() const { return m_currentState; }
  const std::any& UserData() const { return m_userData; }
  void SetUserData(std::any data) { m_userData = std::move(data); }
  bool TemporarilyDisabled() const { return m_temporarilyDisabled; }
  void SetTemporarilyDisabled(bool disabled) { m_temporarilyDisabled = disabled; }
  bool IsBlocked() const { return m_currentState == State::Disabled || m_temporarilyDisabled; }

  ButtonEvent& Clicked() { return clicked; }
  ButtonEvent& Hovered() { return hovered; }
  ButtonEvent& Pressed() { return pressed; }

  // Raises Clicked when forced or when the button is not blocked.
  void Click(bool force);
  // The UI input's messages.
  void OnClick() { Click(false); }
  void OnHover();
  void OnPress();

  void OnPointerDown(const host::PointerEvent& event) override;
  void OnPointerClick(const host::PointerEvent& event) override;

 private:
  State m_currentState = State::Ready;
  std::any m_userData;
  bool m_temporarilyDisabled = false;
  ButtonEvent clicked;
  ButtonEvent hovered;
  ButtonEvent pressed;
};

// Shows and hides a screen (an object with its subtree) by building transitions. The
// shown state flips when a transition is built, not when it runs; asking for the state
// the transitioner is already in gives a NullTransition. The object is activated when a
// show begins and deactivated when a hide finishes.
class ScreenTransitioner : public host::Component {
 public:
  bool HideOnStart() const { return hideOnStart; }
  void SetHideOnStart(bool hide) { hideOnStart = hide; }
  bool TemporarilyDisableChildButtonsWhileHidden() const { return temporarilyDisableChildButtonsWhileHidden; }
  void SetTemporarilyDisableChildButtonsWhileHidden(bool disable) { temporarilyDisableChildButtonsWhileHidden = disable; }
  bool Showing() const { return m_showing; }

  // Neither is begun.
  TransitionPtr GetShowTransition(bool instant);
  TransitionPtr GetHideTransition(bool instant);
  // Build the instant form and begin it at once.
  virtual void Show();
  virtual void Hide();

  // A copy of the stored screen template under parent; nothing when it holds no transitioner.
  static ScreenTransitioner* LoadAndInstantiateScreen(const std::string& resourcePath, host::SceneObject* parent);
  static ScreenTransitioner* InstantiateScreen(const std::string& templateName, host::SceneObject* parent);

 protected:
  virtual TransitionPtr CreateShowTransition(bool instant);
  virtual TransitionPtr CreateHideTransition(bool instant);
  virtual void HandleShowTransitionStarted(Transition& sender, const Transition::TransitionEventArgs& args);
  virtual void HandleShowTransitionFinished(Transition& sender, const Transition::TransitionEventArgs& args);
  virtual void HandleHideTransitionStarted(Transition& sender, const Transition::TransitionEventArgs& args);
  virtual void HandleHideTransitionFinished(Transition& sender, const Transition::TransitionEventArgs& args);
  void OnStart() override;

 private:
  void MarkChildButtons(bool disabled);

  bool hideOnStart = false;
  bool temporarilyDisableChildButtonsWhileHidden = false;
  bool m_showing = true;
  bool m_started = false;
};

// The durations and ease names of the transitioners that tween the transform.
class TweenScreenTransitioner : public ScreenTransitioner {
 public:
  float ShowDuration() const { return showDuration; }
  void SetShowDuration(float duration) { showDuration = duration; }
  float HideDuration() const { return hideDuration; }
  void SetHideDuration(float duration) { hideDuration = duration; }
  const std::string& ShowEaseType() const { return showEaseType; }
  void SetShowEaseType(std::string ease) { showEaseType = std::move(ease); }
  const std::string& HideEaseType() const { return hideEaseType; }
  void SetHideEaseType(std::string ease) { hideEaseType = std::move(ease); }

 protected:
  float ShowTime(bool instant) const { return instant ? 0.0f : showDuration; }
  float HideTime(bool instant) const { return instant ? 0.0f : hideDuration; }

 private:
  float showDuration = 0.5f;
  float hideDuration = 0.5f;
  std::string showEaseType = "Linear";
  std::string hideEaseType = "Linear";
};

// The offsets of the transitioners that come in from an offset of their resting
// transform and leave to another, and the transform they cache when created.
class OffsetScreenTransitioner : public TweenScreenTransitioner {
 public:
  host::Vec3 ShowStartOffset() const { return showStartOffset; }
  void SetShowStartOffset(host::Vec3 offset) { showStartOffset = offset; }
  host::Vec3 HideEndOffset() const { return hideEndOffset; }
  void SetHideEndOffset(host::Vec3 offset) { hideEndOffset = offset; }
  host::Transform* CachedTransform() const { return m_cachedTransform; }

 protected:
  host::Vec3 showStartOffset;
  host::Vec3 hideEndOffset;
  // lives as long as this component: its own object's transform
  host::Transform* m_cachedTransform = nullptr;
};

// Slides in from an offset of its resting local position and out to another.
class MoveScreenTransitioner : public OffsetScreenTransitioner {
 protected:
  void OnCreate() override;
  TransitionPtr CreateShowTransition(bool instant) override;
  TransitionPtr CreateHideTransition(bool instant) override;

 private:
  host::Vec3 m_initialPosition;
};

// Turns in from an Euler offset of its resting local rotation and out to another.
class RotateScreenTransitioner : public OffsetScreenTransitioner {
 protected:
  void OnCreate() override;
  TransitionPtr CreateShowTransition(bool instant) override;
  TransitionPtr CreateHideTransition(bool instant) override;

 private:
  host::Vec3 m_initialRotation;
};

class ScaleScreenTransitioner : public TweenScreenTransitioner {
 public:
  host::Vec3 ShowScale() const { return showScale; }
  void SetShowScale(host::Vec3 scale) { showScale = scale; }
  host::Vec3 HideScale() const { return hideScale; }
  void SetHideScale(host::Vec3 scale) { hideScale = scale; }
  // Takes the current local scale as the shown scale.
  void Reset();

 protected:
  TransitionPtr CreateShowTransition(bool instant) override;
  TransitionPtr CreateHideTransition(bool instant) override;

 private:
  host::Vec3 showScale{1, 1, 1};
  host::Vec3 hideScale{0, 0, 0};
};

// Plays a clip to show and another to hide, over one second (none when instant).
class AnimationScreenTransitioner : public ScreenTransitioner {
 public:
  void SetAnimationController(host::ClipAnimator* animator) { animationController = animator; }
  void SetShowClip(host::AnimationClipPtr clip, bool reverse = false);
  void SetHideClip(host::AnimationClipPtr clip, bool reverse = false);

 protected:
  TransitionPtr CreateShowTransition(bool instant) override;
  TransitionPtr CreateHideTransition(bool instant) override;

 private:
  TransitionPtr Play(const host::AnimationClipPtr& clip, bool reverse, bool instant);

  host::Ref<host::ClipAnimator> animationController;
  host::AnimationClipPtr showClip;
  host::AnimationClipPtr hideClip;
  bool reverseShowClip = false;
  bool reverseHideClip = false;
};

// Shows and hides a set of subordinate transitioners in parallel, in series or staggered.
class CompositeScreenTransitioner : public ScreenTransitioner {
 public:
  enum class CompositionType : int32_t { Parallel = 0, Serial = 1, Stagger = 2 };

  std::vector<ScreenTransitioner*> Children() const;
  void SetChildren(const std::vector<ScreenTransitioner*>& children);
  bool ReverseOrderOnHide() const { return reverseOrderOnHide; }
  void SetReverseOrderOnHide(bool reverse) { reverseOrderOnHide = reverse; }
  CompositionType GetCompositionType() const { return compositionType; }
  void SetCompositionType(CompositionType type) { compositionType = type; }
  float StaggerTime() const { return staggerTime; }
  void SetStaggerTime(float time) { staggerTime = time; }

  void Show() override;
  void Hide() override;
  // Collects the subordinate transitioners: the others on this object, then per child
  // object its own composite if it has one, else that child's subordinates by the same rule.
  void Reset();

 protected:
  TransitionPtr CreateShowTransition(bool instant) override;
  TransitionPtr CreateHideTransition(bool instant) override;
  // Instant lists are always parallel; an unknown type raises System::InvalidOperationException.
  TransitionPtr Compose(std::vector<TransitionPtr> transitions, bool instant) const;

 private:
  void CollectSubordinates(host::SceneObject& object, std::vector<ScreenTransitioner*>& out) const;

  std::vector<host::Ref<ScreenTransitioner>> children;
  bool reverseOrderOnHide = true;
  CompositionType compositionType = CompositionType::Parallel;
  float staggerTime = 0.1f;
};

// A stack of screens: pushing shows a screen over the current one (hiding it when only
// the top is shown), popping hides the top and shows the one below. None of the stack
// operations begins the transition it returns.
class ScreenTransitionerStack : public CompositeScreenTransitioner {
 public:
  bool ShowOnlyTopScreen() const { return showOnlyTopScreen; }
  void SetShowOnlyTopScreen(bool only) { showOnlyTopScreen = only; }

  TransitionPtr PushScreen(ScreenTransitioner& screen);
  // An empty stack raises System::InvalidOperationException.
  TransitionPtr PopScreen();
  TransitionPtr ClearStack();
  ScreenTransitioner* Peek() const;
  size_t Count() const { return screenStack.size(); }

 protected:
  TransitionPtr CreateShowTransition(bool instant) override;
  TransitionPtr CreateHideTransition(bool instant) override;

 private:
  ScreenTransitioner* LiveTop() const;

  bool showOnlyTopScreen = true;
  std::vector<host::Ref<ScreenTransitioner>> screenStack;
};

// Wires a button to a push (with a screen) or a pop (without one) on a stack.
class StackButton : public host::Component {
 public:
  // Without a button the one on the same object is taken.
  StackButton(ScreenTransitionerButton* button, ScreenTransitionerStack* screenStack,
              ScreenTransitioner* screenToPush = nullptr);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void HandleClicked(ScreenTransitionerButton& sender, const ScreenTransitionerButton::ButtonEventArgs& args);

  host::Ref<ScreenTransitionerButton> button;
  host::Ref<ScreenTransitionerStack> screenStack;
  host::Ref<ScreenTransitioner> screenToPush;
};

// Base of a screen's controller: it points to the screen's transitioner.
class ScreenController : public host::Component {
 public:
  ScreenTransitioner* GetScreenTransitioner() const { return screenTransitioner.Get(); }
  void SetScreenTransitioner(ScreenTransitioner* transitioner) { screenTransitioner = transitioner; }

  static ScreenController* LoadAndInstantiateScreen(const std::string& resourcePath, host::SceneObject* parent);
  static ScreenController* InstantiateScreen(const std::string& templateName, host::SceneObject* parent);

 protected:
  ScreenController() = default;

 private:
  host::Ref<ScreenTransitioner> screenTransitioner;
};

}  // namespace Kovra::Utils::X7782::Trans
