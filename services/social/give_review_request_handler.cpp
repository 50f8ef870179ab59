/*
 * Answers each GiveReviewRequest signal by opening the review page and then telling the injected
 * model about it. It listens from OnCreate to OnDestroy, whether or not a model was injected.
 */
#include "services/social/give_review_request_handler.h"

#include "registry/pg_sig.h"
#include "registry/types/rils_interfaces.h"
#include "host/inject/injection_binder.h"
#include "platform/native/native_sharing.h"

void GiveReviewRequestHandler::Inject(host::inject::InjectionBinder& binder) {
  rateGameRilsModel = binder.GetInstance<IRateGameRILSModel>();
}

void GiveReviewRequestHandler::OnCreate() {
  MonoStrange::OnCreate();
  pgSIG::Mix().GiveReviewRequest.AddListener<&GiveReviewRequestHandler::OnGiveReviewRequest>(this);
  listening_ = true;
}

void GiveReviewRequestHandler::OnDestroy() {
  // Keeps the removal paired with OnCreate: if that did not run, there is nothing to remove.
  if (!listening_) return;
  listening_ = false;
  pgSIG::Mix().GiveReviewRequest.RemoveListener<&GiveReviewRequestHandler::OnGiveReviewRequest>(this);
}

void GiveReviewRequestHandler::OnGiveReviewRequest() {
  platform::NativeSharing().OpenReviewPage(true);
  // Recorded right after the page is asked for, with no answer from the store, so the request
  // itself counts as the review.
  if (rateGameRilsModel != nullptr) rateGameRilsModel->PGaveReview();
}
