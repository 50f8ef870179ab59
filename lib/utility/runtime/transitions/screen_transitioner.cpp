/*
 * Builds the transitions that show and hide screens, hangs activation and button blocking on them,
 * and stacks screens on top of that. GetShowTransition and GetHideTransition flip the shown state,
 * ask a virtual method for the motion and add this object's handlers; subclasses supply a tween, a
 * clip or a composition of other transitioners. The stack picks the screens to hide and show and
 * passes the results to Compose. A caller that asks for a transition must also begin it, because
 * the shown state has changed by then.
 */
#include "lib/utility/runtime/transitions/screen_transitioner.h"

#include <algorithm>

#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "host/scene/scene.h"
#include "lib/utility/runtime/components/object_templates.h"
#include "lib/utility/runtime/transitions/composite_transition.h"
#include "lib/utility/runtime/transitions/tween_factory.h"

namespace Kovra::Utils::X7782::Trans {

using Args = Transition::TransitionEventArgs;
using PlaybackMode = TimeBasedTransition::PlaybackMode;

void ScreenTransitionerButton::Click(bool force) {
  if (force || !IsBlocked()) clicked.Raise(*this, ButtonEventArgs{});
}

void ScreenTransitionerButton::OnHover() {
  if (!IsBlocked()) hovered.Raise(*this, ButtonEventArgs{});
}

void ScreenTransitionerButton::OnPress() {
  if (!IsBlocked()) pressed.Raise(*this, ButtonEventArgs{});
}

void ScreenTransitionerButton::OnPointerDown(const host::PointerEvent&) { OnPress(); }
void ScreenTransitionerButton::OnPointerClick(const host::PointerEvent&) { OnClick(); }

TransitionPtr ScreenTransitioner::GetShowTransition(bool instant) {
  if (m_showing) return std::make_shared<NullTransition>();
  m_showing = true;
  TransitionPtr transition = CreateShowTransition(instant);
  transition->Began().Add(Transition::Handler::Bind<&ScreenTransitioner::HandleShowTransitionStarted>(this));
  transition->Finished().Add(Transition::Handler::Bind<&ScreenTransitioner::HandleShowTransitionFinished>(this));
  return transition;
}

TransitionPtr ScreenTransitioner::GetHideTransition(bool instant) {
  if (!m_showing) return std::make_shared<NullTransition>();
  m_showing = false;
  TransitionPtr transition = CreateHideTransition(instant);
  transition->Began().Add(Transition::Handler::Bind<&ScreenTransitioner::HandleHideTransitionStarted>(this));
  transition->Finished().Add(Transition::Handler::Bind<&ScreenTransitioner::HandleHideTransitionFinished>(this));
  return transition;
}

void ScreenTransitioner::Show() { GetShowTransition(true)->Begin(); }
void ScreenTransitioner::Hide() { GetHideTransition(true)->Begin(); }

void ScreenTransitioner::OnStart() {
  // A show or hide begun before the start has set m_started through its handler, and the initial
  // state must not override it.
  if (m_started) return;
  m_started = true;
  if (hideOnStart) {
    Hide();
  } else {
    // m_showing starts out true, so without an earlier hide this gets a NullTransition and leaves
    // the object's active flag alone; a composite's override still passes the call on to its
    // children.
    Show();
  }
}

TransitionPtr ScreenTransitioner::CreateShowTransition(bool) { return std::make_shared<NullTransition>(); }
TransitionPtr ScreenTransitioner::CreateHideTransition(bool) { return std::make_shared<NullTransition>(); }

void ScreenTransitioner::HandleShowTransitionStarted(Transition&, const Args&) {
  // Set before the object is activated, so an OnStart that follows returns early; with hideOnStart
  // it would otherwise hide the screen that is just appearing.
  m_started = true;
  if (!IsBeingDestroyed() && !Object().IsBeingDestroyed()) Object().SetActive(true);
}

// Clears the mark even when temporarilyDisableChildButtonsWhileHidden is off, so turning that
// option off while the screen is hidden does not leave its buttons blocked.
void ScreenTransitioner::HandleShowTransitionFinished(Transition&, const Args&) {
  if (!Object().IsBeingDestroyed()) MarkChildButtons(false);
}

// The mark stays from the beginning of a hide to the end of the next show, so buttons ignore
// unforced clicks during both motions.
void ScreenTransitioner::HandleHideTransitionStarted(Transition&, const Args&) {
  m_started = true;
  if (temporarilyDisableChildButtonsWhileHidden && !Object().IsBeingDestroyed()) MarkChildButtons(true);
}

void ScreenTransitioner::HandleHideTransitionFinished(Transition&, const Args&) {
  if (!IsBeingDestroyed() && !Object().IsBeingDestroyed()) Object().SetActive(false);
}

void ScreenTransitioner::MarkChildButtons(bool disabled) {
  std::vector<ScreenTransitionerButton*> buttons;
  Object().GetComponentsInChildren(buttons);
  for (ScreenTransitionerButton* button : buttons) button->SetTemporarilyDisabled(disabled);
}

ScreenTransitioner* ScreenTransitioner::LoadAndInstantiateScreen(const std::string& resourcePath,
                                                                 host::SceneObject* parent) {
  return InstantiateScreen(resourcePath, parent);
}

ScreenTransitioner* ScreenTransitioner::InstantiateScreen(const std::string& templateName,
                                                          host::SceneObject* parent) {
  host::Scene& scene = parent != nullptr ? parent->GetScene() : host::Engine::Current().GetScene();
  // The template sets the copy's local position, rotation and scale itself.
  return Utils::G7782::ObjectTemplates::Instantiate(templateName, scene, parent).GetComponent<ScreenTransitioner>();
}

// Must run before a show or hide is built: both use the cached transform and take this position as
// the resting one, which later moves do not update.
void MoveScreenTransitioner::OnCreate() {
  m_cachedTransform = &GetTransform();
  m_initialPosition = m_cachedTransform->LocalPosition();
}

// With a resting x of 0 and a showStartOffset x of -800, the object jumps to -800 and tweens back
// to 0; an instant show makes the same jump, then tweens with duration 0.
TransitionPtr MoveScreenTransitioner::CreateShowTransition(bool instant) {
  // The jump happens now, so a show that begins later waits at its offset.
  m_cachedTransform->SetLocalPosition(m_initialPosition + showStartOffset);
  return TweenFactory::MoveTo(Object(), m_initialPosition, TweenFactory::DefaultTweenClock(), ShowTime(instant),
                              TweenFactory::GetEaserByName(ShowEaseType()), true, PlaybackMode::Once);
}

TransitionPtr MoveScreenTransitioner::CreateHideTransition(bool instant) {
  return TweenFactory::MoveTo(Object(), m_initialPosition + hideEndOffset, TweenFactory::DefaultTweenClock(),
                              HideTime(instant), TweenFactory::GetEaserByName(HideEaseType()), true,
                              PlaybackMode::Once);
}

void RotateScreenTransitioner::OnCreate() {
  m_cachedTransform = &GetTransform();
  // Kept as Euler angles so that offsets add per axis before the quaternion is made; an offset of
  // one full turn therefore gives back the resting orientation.
  m_initialRotation = m_cachedTransform->LocalRotation().EulerAngles();
}

TransitionPtr RotateScreenTransitioner::CreateShowTransition(bool instant) {
  m_cachedTransform->SetLocalRotation(host::Quat::Euler(m_initialRotation + showStartOffset));
  return TweenFactory::RotateTo(Object(), host::Quat::Euler(m_initialRotation), TweenFactory::DefaultTweenClock(),
                                ShowTime(instant), TweenFactory::GetEaserByName(ShowEaseType()), true,
                                PlaybackMode::Once);
}

TransitionPtr RotateScreenTransitioner::CreateHideTransition(bool instant) {
  return TweenFactory::RotateTo(Object(), host::Quat::Euler(m_initialRotation + hideEndOffset),
                                TweenFactory::DefaultTweenClock(), HideTime(instant),
                                TweenFactory::GetEaserByName(HideEaseType()), true, PlaybackMode::Once);
}

// Call this while the object has its full size: after a finished hide with the default hideScale
// it would store (0, 0, 0), and later shows would tween to nothing.
void ScaleScreenTransitioner::Reset() { showScale = GetTransform().LocalScale(); }

TransitionPtr ScaleScreenTransitioner::CreateShowTransition(bool instant) {
  return TweenFactory::ScaleTo(Object(), showScale, TweenFactory::DefaultTweenClock(), ShowTime(instant),
                               TweenFactory::GetEaserByName(ShowEaseType()), true, PlaybackMode::Once);
}

TransitionPtr ScaleScreenTransitioner::CreateHideTransition(bool instant) {
  return TweenFactory::ScaleTo(Object(), hideScale, TweenFactory::DefaultTweenClock(), HideTime(instant),
                               TweenFactory::GetEaserByName(HideEaseType()), true, PlaybackMode::Once);
}

void AnimationScreenTransitioner::SetShowClip(host::AnimationClipPtr clip, bool reverse) {
  showClip = std::move(clip);
  reverseShowClip = reverse;
}

void AnimationScreenTransitioner::SetHideClip(host::AnimationClipPtr clip, bool reverse) {
  hideClip = std::move(clip);
  reverseHideClip = reverse;
}

TransitionPtr AnimationScreenTransitioner::Play(const host::AnimationClipPtr& clip, bool reverse, bool instant) {
  if (!clip) throw System::InvalidOperationException("No clip to play on " + Object().Name());
  return TweenFactory::Animate(Object(), animationController.Get(), *clip, nullptr, instant ? 0.0f : 1.0f, nullptr,
                               false, reverse ? PlaybackMode::Reverse : PlaybackMode::Once);
}

TransitionPtr AnimationScreenTransitioner::CreateShowTransition(bool instant) {
  return Play(showClip, reverseShowClip, instant);
}

TransitionPtr AnimationScreenTransitioner::CreateHideTransition(bool instant) {
  return Play(hideClip, reverseHideClip, instant);
}

std::vector<ScreenTransitioner*> CompositeScreenTransitioner::Children() const {
  std::vector<ScreenTransitioner*> live;
  for (const auto& child : children) {
    if (child) live.push_back(child.Get());
  }
  return live;
}

void CompositeScreenTransitioner::SetChildren(const std::vector<ScreenTransitioner*>& list) {
  children.assign(list.begin(), list.end());
}

TransitionPtr CompositeScreenTransitioner::Compose(std::vector<TransitionPtr> transitions, bool instant) const {
  // Staggering would still start zero-length children staggerTime apart, so an instant change
  // ignores the composition type.
  if (instant) return std::make_shared<ParallelTransition>(std::move(transitions));
  switch (compositionType) {
    case CompositionType::Parallel: return std::make_shared<ParallelTransition>(std::move(transitions));
    case CompositionType::Serial: return std::make_shared<SerialTransition>(std::move(transitions));
    case CompositionType::Stagger:
      return TweenFactory::StaggerTransition(TweenFactory::DefaultTweenClock(), staggerTime, transitions);
  }
  throw System::InvalidOperationException("Unknown CompositionType");
}

// Building the list flips each live child's shown state. GetShowTransition hangs this object's own
// handlers on the outer parallel transition, apart from those of the children.
TransitionPtr CompositeScreenTransitioner::CreateShowTransition(bool instant) {
  std::vector<TransitionPtr> list;
  for (ScreenTransitioner* child : Children()) list.push_back(child->GetShowTransition(instant));
  return std::make_shared<ParallelTransition>(
      std::vector<TransitionPtr>{std::make_shared<NullTransition>(), Compose(std::move(list), instant)});
}

TransitionPtr CompositeScreenTransitioner::CreateHideTransition(bool instant) {
  std::vector<TransitionPtr> list;
  for (ScreenTransitioner* child : Children()) list.push_back(child->GetHideTransition(instant));
  // Reversed after building, so what a serial show brings in as A, B, C leaves as C, B, A.
  if (reverseOrderOnHide) std::reverse(list.begin(), list.end());
  return std::make_shared<ParallelTransition>(
      std::vector<TransitionPtr>{std::make_shared<NullTransition>(), Compose(std::move(list), instant)});
}

void CompositeScreenTransitioner::Show() {
  // In a plain composite that was hidden, this call already flips the children and the loop below
  // gets NullTransitions. If the composite already counts as shown, this does nothing and the loop
  // brings hidden children into line.
  ScreenTransitioner::Show();
  for (ScreenTransitioner* child : Children()) child->Show();
}

void CompositeScreenTransitioner::Hide() {
  ScreenTransitioner::Hide();
  for (ScreenTransitioner* child : Children()) child->Hide();
}

void CompositeScreenTransitioner::Reset() {
  std::vector<ScreenTransitioner*> found;
  for (ScreenTransitioner* own : Object().GetComponents<ScreenTransitioner>()) {
    // Without this test the composite would be its own child, and Show() would call itself without
    // end.
    if (own != this) found.push_back(own);
  }
  for (size_t i = 0; i < Object().ChildCount(); ++i) {
    host::SceneObject& child = Object().Child(i);
    if (auto* composite = child.GetComponent<CompositeScreenTransitioner>()) {
      // The search stops at a nested composite, which stands for what is on and below that object;
      // going further would put its members under two composites.
      found.push_back(composite);
    } else {
      CollectSubordinates(child, found);
    }
  }
  SetChildren(found);
}

void CompositeScreenTransitioner::CollectSubordinates(host::SceneObject& object,
                                                      std::vector<ScreenTransitioner*>& out) const {
  for (ScreenTransitioner* own : object.GetComponents<ScreenTransitioner>()) out.push_back(own);
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    host::SceneObject& child = object.Child(i);
    if (auto* composite = child.GetComponent<CompositeScreenTransitioner>()) {
      out.push_back(composite);
    } else {
      CollectSubordinates(child, out);
    }
  }
}

// Null means either an empty stack or a destroyed top, so a caller that must tell them apart, as
// PopScreen() does, tests screenStack itself.
ScreenTransitioner* ScreenTransitionerStack::LiveTop() const {
  return screenStack.empty() ? nullptr : screenStack.back().Get();
}

ScreenTransitioner* ScreenTransitionerStack::Peek() const { return LiveTop(); }

// The hide is listed before the show, so serial composition takes the old screen away first. A
// hidden stack just records the screen and leaves it to CreateShowTransition() later. A screen
// that still counts as showing adds a NullTransition, so it must be hidden beforehand if it is to
// animate in.
TransitionPtr ScreenTransitionerStack::PushScreen(ScreenTransitioner& screen) {
  std::vector<TransitionPtr> list;
  if (Showing()) {
    if (showOnlyTopScreen) {
      if (ScreenTransitioner* top = LiveTop()) list.push_back(top->GetHideTransition(false));
    }
    list.push_back(screen.GetShowTransition(false));
  }
  screenStack.emplace_back(&screen);
  return Compose(std::move(list), false);
}

TransitionPtr ScreenTransitionerStack::PopScreen() {
  if (screenStack.empty()) throw System::InvalidOperationException("Stack empty.");
  ScreenTransitioner* popped = screenStack.back().Get();
  screenStack.pop_back();
  std::vector<TransitionPtr> list;
  if (Showing()) {
    // A screen destroyed while on the stack has nothing left to hide.
    if (popped != nullptr) list.push_back(popped->GetHideTransition(false));
    // The pop above has exposed the screen below. If showOnlyTopScreen was off, the push did not
    // hide it and it gives a NullTransition here; after the last pop there is no such screen, and
    // the list holds just the hide.
    if (ScreenTransitioner* top = LiveTop()) list.push_back(top->GetShowTransition(false));
  }
  return Compose(std::move(list), false);
}

// Needs no Showing() test, since a top that is already hidden answers with a NullTransition.
TransitionPtr ScreenTransitionerStack::ClearStack() {
  if (screenStack.empty()) return std::make_shared<NullTransition>();
  ScreenTransitioner* popped = screenStack.back().Get();
  screenStack.clear();
  if (popped == nullptr) return std::make_shared<NullTransition>();
  return popped->GetHideTransition(false);
}

// Returns the top's transition unwrapped, so GetShowTransition adds the stack's handlers beside
// the top's and one transition activates both objects.
TransitionPtr ScreenTransitionerStack::CreateShowTransition(bool instant) {
  if (ScreenTransitioner* top = LiveTop()) return top->GetShowTransition(instant);
  return std::make_shared<NullTransition>();
}

TransitionPtr ScreenTransitionerStack::CreateHideTransition(bool instant) {
  if (ScreenTransitioner* top = LiveTop()) return top->GetHideTransition(instant);
  return std::make_shared<NullTransition>();
}

StackButton::StackButton(ScreenTransitionerButton* button_, ScreenTransitionerStack* screenStack_,
                         ScreenTransitioner* screenToPush_)
    : button(button_), screenStack(screenStack_), screenToPush(screenToPush_) {}

void StackButton::OnCreate() {
  if (!button) button = GetComponent<ScreenTransitionerButton>();
  if (ScreenTransitionerButton* target = button.Get()) {
    target->Clicked().Add(ScreenTransitionerButton::ButtonEvent::Handler::Bind<&StackButton::HandleClicked>(this));
  }
}

// The event belongs to the button, which can outlive this component, so the handler bound to this
// object has to be removed here. The button may also have gone first, hence the null check.
void StackButton::OnDestroy() {
  if (ScreenTransitionerButton* target = button.Get()) {
    target->Clicked().Remove(ScreenTransitionerButton::ButtonEvent::Handler::Bind<&StackButton::HandleClicked>(this));
  }
}

void StackButton::HandleClicked(ScreenTransitionerButton&, const ScreenTransitionerButton::ButtonEventArgs&) {
  ScreenTransitionerStack* stack = screenStack.Get();
  if (stack == nullptr) return;
  try {
    TransitionPtr transition =
        screenToPush ? stack->PushScreen(*screenToPush.Get()) : stack->PopScreen();
    // The stack and the shown states have already changed by now; without this call the screens
    // would keep their old look.
    transition->Begin();
  } catch (const System::InvalidOperationException& error) {
    // A back button on an empty stack is a no-op, not a crash of the input handling.
    host::Log::Warning(std::string("StackButton: ") + error.what(), Object().Name());
  }
}

ScreenController* ScreenController::LoadAndInstantiateScreen(const std::string& resourcePath,
                                                             host::SceneObject* parent) {
  return InstantiateScreen(resourcePath, parent);
}

// Gives null when the copied object has no ScreenController, so callers must check the result.
ScreenController* ScreenController::InstantiateScreen(const std::string& templateName, host::SceneObject* parent) {
  host::Scene& scene = parent != nullptr ? parent->GetScene() : host::Engine::Current().GetScene();
  return Utils::G7782::ObjectTemplates::Instantiate(templateName, scene, parent).GetComponent<ScreenController>();
}

}  // namespace Kovra::Utils::X7782::Trans
