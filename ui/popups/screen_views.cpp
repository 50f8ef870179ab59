/*
 * Subscribes a view to the toggle with its id and turns each toggle state into a show or hide
 * call. The animated view reports a start to Waller, plays a clip, and reports the end when the
 * clip's event arrives. Initialize must run first, because the subscription and both animation ids
 * depend on the screen id.
 */
#include "ui/popups/screen_views.h"

#include "core/toggles/toggler.h"
#include "foundation/waller/waller.h"

using Morvane::Library::Waller;
using Morvane::Library::ToggleSystem::Toggler;

void ScreenBaseView::Initialize(int32_t idScreen) {
  // Drops the old subscription while screenIDCode still holds the old id; once overwritten, that
  // id could no longer be unsubscribed.
  if (_subscribed) Toggler::UnsubscribeToggle<&ScreenBaseView::ToggleMe>(screenIDCode, this);
  screenIDCode = idScreen;
  // Without that child myVisu is null, and activating or deactivating the hierarchy does nothing.
  myVisu = Object().ChildCount() > FICO_NUMBER_4_MY_VISU ? &Object().Child(FICO_NUMBER_4_MY_VISU) : nullptr;
  Toggler::SubscribeToggle<&ScreenBaseView::ToggleMe>(idScreen, this);
  _subscribed = true;
}

void ScreenBaseView::Initialize(UIScreen idScreen) {
  myIdScreenscreen = idScreen;
  Initialize(static_cast<int32_t>(idScreen));
}

void ScreenBaseView::OnDestroy() {
  if (_subscribed) Toggler::UnsubscribeToggle<&ScreenBaseView::ToggleMe>(screenIDCode, this);
  _subscribed = false;
  View::OnDestroy();
}

void ScreenBaseView::ToggleMe(ToggleState state) {
  if (state == ToggleState::On) {
    // The preparation hook runs before the show itself, and likewise for hiding.
    ShowScreenInitOps();
    ShowScreen();
  } else {
    HideScreenInitOps();
    HideScreen();
  }
}

void ScreenBaseView::ActivateHierarchyGO() {
  if (myVisu != nullptr) myVisu->SetActive(true);
}

void ScreenBaseView::DeactiveHierarchyGO() {
  if (myVisu != nullptr) myVisu->SetActive(false);
}

void ScreenWAnirView::OnCreate() {
  ScreenBaseView::OnCreate();
  uiAnimator = GetComponent<host::ClipAnimator>();
}

void ScreenWAnirView::ShowScreen() {
  // The start is reported before the checks, so the early end below still closes a started wait.
  // For screen id 10, the ids are 11 for in and 12 for out.
  AnimInStartsNow();
  // Without its animation the view is shown at once and nobody waits on it.
  if (uiAnimator == nullptr || !uiAnimator->HasState("UI_In")) return AnimInEndsNow();
  uiAnimator->Play("UI_In");
}

void ScreenWAnirView::HideScreen() {
  AnimOutStartsNow();
  if (uiAnimator == nullptr || !uiAnimator->HasState("UI_Out")) return AnimOutEndsNow();
  uiAnimator->Play("UI_Out");
}

void ScreenWAnirView::AnimInStartsNow() { Waller::AnimationStarted(GetIDAnimIn()); }
void ScreenWAnirView::AnimOutStartsNow() { Waller::AnimationStarted(GetIDAnimOut()); }
void ScreenWAnirView::AnimInEndsNow() { Waller::AnimationEnded(GetIDAnimIn()); }
void ScreenWAnirView::AnimOutEndsNow() { Waller::AnimationEnded(GetIDAnimOut()); }

// Called with the event's name; names other than these two are ignored. The clips must carry these
// events, or the wait begun by a played animation is not ended here.
void ScreenWAnirView::OnAnimationEvent(std::string_view operation) {
  if (operation == "AnimInEndsNow") {
    AnimInEndsNow();
  } else if (operation == "AnimOutEndsNow") {
    AnimOutEndsNow();
  }
}
