/*
 * Puts the registered ad providers behind one object and passes on at most one result per show.
 * Initialize fills the list and subscribes to the providers' events; each show then takes a new
 * number, and relay compares it with the last answered one. Before Initialize the list is empty,
 * so no video is available.
 */
#include "meta/video/rideo_provider.h"

#include "characters/schedule/delayed_calls.h"
#include "core/toggles/id_toggles.h"
#include "core/toggles/toggler.h"
#include "meta/video/mediation_ads_provider.h"

using Morvane::Library::ToggleSystem::Toggler;
using Morvane::Library::ToggleSystem::ToggleState;

RideoProvider& RideoProvider::Instance() {
  static RideoProvider instance;
  return instance;
}

RideoProvider::RideoProvider() { providers.reserve(5); }

void RideoProvider::Initialize() {
  if (initialized) return;
  providers.push_back(&MediationAdsProvider::Instance());
  for (IAdsProvider* provider : providers) {
    if (provider->IsInitialized()) continue;
    provider->Initialize();
    provider->VideoWatched().Add(host::Delegate<void()>::Bind<&RideoProvider::relayWatched>(this));
    provider->VideoNotWatched().Add(host::Delegate<void()>::Bind<&RideoProvider::relayNotWatched>(this));
  }
  initialized = true;
}

bool RideoProvider::IsVideoAvailable() {
  for (IAdsProvider* provider : providers) {
    if (provider->IsVideoAvailable()) return true;
  }
  return false;
}

void RideoProvider::ShowRewardedVideo() {
  Toggler::Toggle(IDToggles::T01_TOUCH, ToggleState::Off);
  // The delay alone switches touch back on, so this happens even when no provider has a video or
  // no result arrives.
  DelayedCalls::After(TouchOffSeconds, [] { Toggler::Toggle(IDToggles::T01_TOUCH, ToggleState::On); });
  for (IAdsProvider* provider : providers) {
    if (provider->IsVideoAvailable()) {
      // Counted before the call, so a result raised inside ShowRewardedVideo already finds its
      // show waiting.
      ++shownVideo;
      provider->ShowRewardedVideo();
      return;
    }
  }
}

void RideoProvider::Fetch() {
  for (IAdsProvider* provider : providers) provider->Fetch();
}

void RideoProvider::relay(host::Event<>& result) {
  // A result with no show waiting for it (a provider's second word on the same video, or a
  // video nobody asked for here) reaches nobody.
  if (answeredVideo == shownVideo) return;
  // Marked before raising: a listener may start the next show at once, and assigning afterwards
  // would count that new show as answered.
  answeredVideo = shownVideo;
  result.Raise();
}
