/*
 * At start a logging handler is attached to each cross-promotion event, and the button methods
 * then call the static front. Answers come back through those events, so the demo never touches
 * the listener object itself.
 */
#include "meta/crosspromo/crv_demo.h"

#include "characters/schedule/delayed_calls.h"
#include "host/log/log.h"

namespace {

void LogOn(const CRVDemo& demo, host::Event<>& event, const char* line) {
  // The lambda keeps only the pointer, so the line must outlive the subscription; the string
  // literals passed from OnStart do.
  event.Add(host::Delegate<void()>::FromCallable(&demo, &event, [line] { host::Log::Info(line); }, demo.Life()));
}

void LogOn(const CRVDemo& demo, host::Event<const std::string&>& event, const char* prefix) {
  // The text follows the prefix directly, which is why those literals end in a space.
  event.Add(host::Delegate<void(const std::string&)>::FromCallable(
      &demo, &event, [prefix](const std::string& text) { host::Log::Info(prefix + text); }, demo.Life()));
}

}  // namespace

void CRVDemo::OnStart() {
  LogOn(*this, CRVCrossPromoBase::OnDidLoad, "Did load");
  LogOn(*this, CRVCrossPromoBase::OnDidFailToLoad, "OnDidFailToLoad ");
  LogOn(*this, CRVCrossPromoBase::OnDidClose, "OnDidClose");
  LogOn(*this, CRVCrossPromoBase::OnDidOpenStoreForAppWithId, "OnDidOpenStoreForAppWithId ");
  LogOn(*this, CRVCrossPromoBase::OnDidCloseStore, "OnDidCloseStore");
  LogOn(*this, CRVCrossPromoBase::OnDidCallActionWithUrl, "OnDidCallActionWithUrl ");
  LogOn(*this, CRVCrossPromoBase::OnDidTrackInstall, "OnDidTrackInstall");
  LogOn(*this, CRVCrossPromoBase::OnDidFailToTrackInstall, "OnDidFailToTrackInstall ");
}

void CRVDemo::onShowButton() { CRVCrossPromoBase::Show(bundleId); }

void CRVDemo::onTrackButton() { CRVCrossPromoBase::Track(bundleId); }

void CRVDemo::onShowAndHideDelayed() {
  CRVCrossPromoBase::Show(bundleId);
  // Show and Hide each wait one more frame inside the front, so the two waits cancel out and about
  // ten seconds lie between them.
  DelayedCalls::After(HideDelaySeconds, [] { CRVCrossPromoBase::Hide(); }, this);
}
