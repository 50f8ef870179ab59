/*
 * Starts the network initialisers once straight away, then lets the connectivity checker's results
 * drive the repeats. When an online check counts as many initialised entries as the list holds, a
 * flag is set, and the next result, online or not, removes the listener. An entry started during
 * one check is counted at a later one, once it answers that it is ready.
 */
#include "shell/startup/pg_initer_w_internet.h"

#include <string>

#include "core/util/type_name.h"
#include "foundation/log/jlog.h"
#include "host/log/log.h"
#include "host/scene/scene_object.h"
#include "host/util/delegate.h"

namespace {

using Listener = host::Delegate<void(bool)>;

// Gives null both for a reference whose component is gone and for a component that lacks the
// interface.
I_IniterInternet* AsNetworkIniter(const host::Ref<host::Component>& component) {
  return dynamic_cast<I_IniterInternet*>(component.Get());
}

}  // namespace

void PGIniterWInternet::Initialize() {
  initersWInternet.reserve(10);
  _internetCheckerInit();
  initializeAllIniters();
}

void PGIniterWInternet::_internetCheckerInit() {
  Checker* checker = GetComponentInChildren<Checker>();
  internetCheckerByUrl = checker;
  if (checker == nullptr) {
    host::Log::Warning("No connectivity checker below the network initialiser; nothing is retried", Name());
    return;
  }
  checker->Inizialize();
  Checker* shared = Checker::Instance();
  shared->EnableLogging = InternetCheckLogging;
  // Listening before the first check starts, so a result known at once is not missed.
  shared->ConnectionStateChecked.Add(Listener::Bind<&PGIniterWInternet::networkStatusUpdated>(this));
  // The field now points at the object that got the listener, so StopListening removes it from the
  // same one.
  internetCheckerByUrl = shared;
  shared->StartChecking();
}

void PGIniterWInternet::initializeAllIniters() {
  if (AsNetworkIniter(soganIniter) != nullptr) {
    initersWInternet.push_back(soganIniter);
  } else {
    host::Log::Warning("Attention, Sogan Initer is null and will not be initialized.");
  }
  for (const auto& ref : initersWInternet) {
    if (I_IniterInternet* initer = AsNetworkIniter(ref)) initer->Initialize();
  }
}

void PGIniterWInternet::networkStatusUpdated(bool internetIsAvailable) {
  if (allInitersInitiliazed) {
    StopListening();
    return;
  }
  if (!internetIsAvailable) return;
  // Counted afresh each time: with two entries, one ready and one just started, the count ends at
  // 1 of 2 and the next online check asks both again.
  initersInitiazed = 0;
  for (const auto& ref : initersWInternet) {
    I_IniterInternet* initer = AsNetworkIniter(ref);
    if (initer == nullptr) {  // gone with its object: nothing is left to start
      ++initersInitiazed;
      continue;
    }
    bool isInited = false;
    // An entry that cannot answer is neither started nor counted, only logged, so the next online
    // check asks it again.
    if (!initer->CanAnswerNow(isInited)) {
      JLog::Sogan([&ref] {
        return "SOGAN: Ho tentato di inizializzare + " + ref->Name() + " (" +
               Morvane::Library::DemangledName(typeid(*ref.Get())) + ") ma non poteva rispondere!";
      });
    } else if (isInited) {
      ++initersInitiazed;
    } else {
      initer->Initialize();
    }
  }
  if (initersInitiazed == static_cast<int32_t>(initersWInternet.size())) allInitersInitiliazed = true;
}

void PGIniterWInternet::StopListening() {
  if (Checker* checker = internetCheckerByUrl.Get()) {
    checker->ConnectionStateChecked.Remove(Listener::Bind<&PGIniterWInternet::networkStatusUpdated>(this));
  }
}

void PGIniterWInternet::OnDestroy() { StopListening(); }
