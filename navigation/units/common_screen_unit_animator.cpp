/*
 * Plays animator states and turns two named animation events into the end of a show or hide; other
 * event names are ignored.
 */
#include "navigation/units/common_screen_unit_animator.h"

void CommonScreenUnitAnimator::OnCreate() {
  CommonScreenUnit::OnCreate();
  myAnimator = GetComponent<host::ClipAnimator>();
}

bool CommonScreenUnitAnimator::Play(std::string_view state) {
  if (myAnimator == nullptr || !myAnimator->HasState(state)) return false;
  myAnimator->Play(state);
  return true;
}

void CommonScreenUnitAnimator::SetTrigger(std::string_view trigger) {
  if (myAnimator != nullptr) myAnimator->SetTrigger(trigger);
}

void CommonScreenUnitAnimator::OnUnitShowed() {
  // The callback is taken out and the field cleared before the call, so a callback that stores a
  // new one keeps it, and a repeated event finds nothing to run.
  OnCompleted done = std::move(onShowCompleted);
  onShowCompleted = nullptr;
  if (done) done();
}

void CommonScreenUnitAnimator::OnUnitHided() {
  OnCompleted done = std::move(onHideCompleted);
  onHideCompleted = nullptr;
  if (done) done();
}

void CommonScreenUnitAnimator::OnAnimationEvent(std::string_view operation) {
  if (operation == "OnUnitShowed") {
    OnUnitShowed();
  } else if (operation == "OnUnitHided") {
    OnUnitHided();
  }
}
