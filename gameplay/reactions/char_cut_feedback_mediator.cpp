/*
 * Listens for parks while registered and passes the cut of a good one to the view. Creation and
 * destruction call OnRegister and OnRemove, and a flag keeps the two paired.
 */
#include "gameplay/reactions/char_cut_feedback_mediator.h"

#include "registry/pg_sig.h"
#include "gameplay/reactions/char_cut_feedback_view.h"
#include "host/scene/scene_object.h"

void CharCutFeedbackMediator::OnCreate() {
  if (!charCutFeedbackView) charCutFeedbackView = GetComponent<CharCutFeedbackView>();
  OnRegister();
}

void CharCutFeedbackMediator::OnDestroy() { OnRemove(); }

void CharCutFeedbackMediator::OnRegister() {
  // A second call would otherwise add the listener twice and show each cut twice.
  if (registered_) return;
  registered_ = true;
  pgSIG::Char().CharParked.AddListener<&CharCutFeedbackMediator::OnCharParked>(this);
}

void CharCutFeedbackMediator::OnRemove() {
  if (!registered_) return;
  registered_ = false;
  pgSIG::Char().CharParked.RemoveListener<&CharCutFeedbackMediator::OnCharParked>(this);
}

void CharCutFeedbackMediator::OnCharParked(ParkingInfoTO info) {
  // CutInfo is optional: a good park without one shows nothing, and the check must precede the
  // dereference below.
  if (info.ParkingMode != ParkingMode::Good || !info.CutInfo) return;
  // The view may have joined the object after this mediator.
  if (!charCutFeedbackView) charCutFeedbackView = GetComponent<CharCutFeedbackView>();
  if (CharCutFeedbackView* view = charCutFeedbackView.Get()) view->ShowCutFeedback(*info.CutInfo);
}
