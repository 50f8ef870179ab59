/*
 * Runs the sign-in as a chain of scheduled attempts and forwards a holder's calls to it.
 * Initialize schedules the first Attempt, which subscribes to both outcome events before asking
 * for the sign-in. Either outcome handler drops both subscriptions first, so one attempt takes one
 * answer, and a failure may schedule the next attempt. SoganIniterMonos finds the component on its
 * own object and passes calls on, answering false when there is none.
 */
#include "services/sogan/sogan_initer.h"

#include "foundation/helpers/string_builder_extensions.h"
#include "foundation/log/jlog.h"
#include "host/engine/engine.h"
#include "platform/game_services/game_services.h"

namespace {

using Morvane::Library::Extensions::StringExtensions;
using TextHandler = host::Delegate<void(const std::string&)>;

constexpr size_t kLoggedErrorLength = 200;

host::Scheduler* CurrentScheduler() {
  host::Engine* engine = host::Engine::TryCurrent();
  return engine != nullptr ? host::Scheduler::TryOf(*engine) : nullptr;
}

}  // namespace

platform::IGameServices& SoganIniter_Android::Services() {
  return services != nullptr ? *services : platform::GameServices();
}

void SoganIniter_Android::Initialize() {
  // Ignored while an attempt is scheduled or its answer is awaited, so the handlers are not added
  // twice.
  if (pending_.IsScheduled() || subscribed_) return;
  if (host::Scheduler* scheduler = CurrentScheduler()) {
    pending_ = scheduler->After(Delay4Init, [this] { Attempt(); }, this);
  } else {
    Attempt();
  }
}

void SoganIniter_Android::Attempt() {
  Services().SignInSucceeded.Add(TextHandler::Bind<&SoganIniter_Android::OnSignedIn>(this));
  Services().SignInFailed.Add(TextHandler::Bind<&SoganIniter_Android::OnSignInFailed>(this));
  // Both flags are set before SilentSignIn, so an answer raised inside that call is not
  // overwritten afterwards.
  subscribed_ = true;
  _canIAnswerNow = false;
  JLog::Sogan([] { return std::string("SOGAN: Silent sign-in of the local player..."); });
  Services().SilentSignIn();
  JLog::Sogan([this] { return "SOGAN: sign-in attempt number " + std::to_string(numbersOfInits); });
}

void SoganIniter_Android::OnSignedIn(const std::string& /*playerId*/) {
  Unsubscribe();
  JLog::Sogan([] { return std::string("PlayeAuthenticatedOK callback."); });
  JLog::Sogan([this] {
    return std::string("SOGAN: Is Player Signed IN? ->") + (Services().IsSignedIn() ? "True" : "False");
  });
  _canIAnswerNow = true;
  isInitialized = true;
}

void SoganIniter_Android::OnSignInFailed(const std::string& error) {
  Unsubscribe();
  JLog::Sogan([&error] {
    return "PlayerAuthenticateFAILED, error msg = " + StringExtensions::Truncate(error, kLoggedErrorLength);
  });
  _canIAnswerNow = true;
  // A failure sets this too: the flag tells that an answer came, not that the player is signed in.
  isInitialized = true;
  ++numbersOfInits;
  // The counter starts at 1 and is raised before the test, so with the default maximum of 1 the
  // first failure makes it 2 and ends the chain. With a maximum of 3 the first two failures wait 2
  // * 2 = 4 s and 2 * 3 = 6 s, and the third stops.
  if (numbersOfInits > maxNumbersOfInits) return;
  const float wait = Delay4Init * static_cast<float>(numbersOfInits);
  host::Scheduler* scheduler = CurrentScheduler();
  if (scheduler == nullptr) return;
  pending_ = scheduler->After(
      wait,
      [this, wait] {
        JLog::Sogan([wait] { return "SOGAN: waited " + std::to_string(wait) + " s before signing in again"; });
        Attempt();
      },
      this);
}

bool SoganIniter_Android::CanAnswerNow(bool& isInited) {
  isInited = isInitialized;
  return _canIAnswerNow;
}

void SoganIniter_Android::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  Services().SignInSucceeded.Remove(TextHandler::Bind<&SoganIniter_Android::OnSignedIn>(this));
  Services().SignInFailed.Remove(TextHandler::Bind<&SoganIniter_Android::OnSignInFailed>(this));
}

void SoganIniter_Android::OnDestroy() {
  pending_.Kill();
  Unsubscribe();
}

SoganIniter_Android* SoganIniterMonos::Current() const {
  if (currentSoganOS == nullptr) currentSoganOS = GetComponent<SoganIniter_Android>();
  return currentSoganOS.Get();
}

void SoganIniterMonos::Initialize() {
  if (SoganIniter_Android* initer = Current()) initer->Initialize();
}

bool SoganIniterMonos::IsInitialized() const {
  const SoganIniter_Android* initer = Current();
  return initer != nullptr && initer->IsInitialized();
}

bool SoganIniterMonos::CanAnswerNow(bool& isInited) {
  SoganIniter_Android* initer = Current();
  if (initer == nullptr) {
    isInited = false;
    return false;
  }
  return initer->CanAnswerNow(isInited);
}
