/*
 * Calls and answers take opposite paths through one listener object. The static calls find or
 * create it and run its virtual method on the next frame, while ReceiveMessage turns a plugin
 * method name into one of the static events. Because the events are static, subscribers can attach
 * before any listener exists.
 */
#include "meta/crosspromo/crv_cross_promo_base.h"

#include "characters/schedule/delayed_calls.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"

namespace {

void Raise(host::Event<>& event) { event.Raise(); }
void Raise(host::Event<const std::string&>& event, const std::string& text) { event.Raise(text); }

}  // namespace

CRVCrossPromoBase* CRVCrossPromoBase::instance() {
  host::Engine* engine = host::Engine::TryCurrent();
  if (engine == nullptr) return nullptr;
  host::Scene& scene = engine->GetScene();
  if (host::SceneObject* existing = scene.FindObjectByName(std::string(listenerObjectName), true)) {
    // An object with the right name but without the component is passed over, and a new listener
    // is created below.
    if (auto* front = existing->GetComponent<CRVCrossPromoBase>()) return front;
  }
  host::SceneObject& object = scene.CreateObject(std::string(listenerObjectName));
  object.MarkPersistent();
  // The concrete class is added here, yet the search above asks for the base, so a listener of
  // another derived class would be used as it is.
  return &object.AddComponent<CRVCrossPromo>();
}

void CRVCrossPromoBase::Later(void (CRVCrossPromoBase::*call)(const std::string&), std::string bundleId) {
  CRVCrossPromoBase* front = instance();
  if (front == nullptr) return;
  // The id is captured as an owned string because the caller's view may be gone by the next frame.
  // The call through the member pointer is virtual, so &CRVCrossPromoBase::show still reaches the
  // override in CRVCrossPromo.
  DelayedCalls::NextFrame([front, call, bundleId] { (front->*call)(bundleId); }, front);
}

void CRVCrossPromoBase::Show(std::string_view bundleId) { Later(&CRVCrossPromoBase::show, std::string(bundleId)); }

void CRVCrossPromoBase::Track(std::string_view bundleId) { Later(&CRVCrossPromoBase::track, std::string(bundleId)); }

void CRVCrossPromoBase::Hide() {
  // Later accepts only methods that take a bundle id, so Hide repeats its steps for the one
  // without.
  CRVCrossPromoBase* front = instance();
  if (front == nullptr) return;
  DelayedCalls::NextFrame([front] { front->hide(); }, front);
}

// The base versions do nothing, so a derived class overrides just the calls it supports.
void CRVCrossPromoBase::show(const std::string&) {}
void CRVCrossPromoBase::track(const std::string&) {}
void CRVCrossPromoBase::hide() {}

// The text is passed on only by the events that carry a string; for the other names it is dropped.
void CRVCrossPromoBase::ReceiveMessage(std::string_view method, const std::string& text) {
  if (method == "callbackDidLoadCrossPromo") {
    Raise(OnDidLoad);
  } else if (method == "callbackDidFailToLoadWithError") {
    Raise(OnDidFailToLoad, text);
  } else if (method == "callbackDidClose") {
    Raise(OnDidClose);
  } else if (method == "callbackDidOpenStoreForAppWithId") {
    Raise(OnDidOpenStoreForAppWithId, text);
  } else if (method == "callbackDidCloseStore") {
    Raise(OnDidCloseStore);
  } else if (method == "callbackDidCallAction") {
    Raise(OnDidCallActionWithUrl, text);
  } else if (method == "callbackDidTrackInstall") {
    Raise(OnDidTrackInstall);
  } else if (method == "callbackDidFailToTrackInstall") {
    Raise(OnDidFailToTrackInstall, text);
  } else {
    // At most 64 characters of an unknown name are logged, which bounds the line whatever the
    // sender passes.
    host::Log::Warning("Cross-promotion: unknown message " + std::string(method.substr(0, 64)) + " ignored");
  }
}

void CRVCrossPromo::show(const std::string& bundleId) {
  host::Log::Info("Cross-promotion: Show " + bundleId + " (no plugin on this platform)");
}

void CRVCrossPromo::track(const std::string& bundleId) {
  host::Log::Info("Cross-promotion: Track " + bundleId + " (no plugin on this platform)");
}

void CRVCrossPromo::hide() { host::Log::Info("Cross-promotion: Hide (no plugin on this platform)"); }
