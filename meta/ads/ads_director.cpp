/*
 * Lost games are counted towards the rewarded-video offer, and the decision is kept in
 * canOfferRewarded until the next lost game. A separate transition listener works once: the first
 * completed move from S2GP to S4Lose removes it and schedules a video fetch. Application pauses
 * are passed on to the video service.
 */
#include "meta/ads/ads_director.h"

#include "characters/schedule/delayed_calls.h"
#include "registry/pg_sig.h"
#include "gameplay/session/session_vars.h"
#include "meta/ads/auto_ads_manager.h"
#include "meta/crosspromo/crv_cross_promo_base.h"
#include "meta/remsett/remsett_director.h"
#include "meta/video/rideo_provider.h"
#include "platform/ads/rewarded_video_service.h"
#include "navigation/juliet.h"

namespace {

using TransitHandler = host::Delegate<void(Transit)>;

}  // namespace

void AdsDirector::OnCreate() {
  Singo<AdsDirector>::OnCreate();
  xAutoAdsManager = GetComponent<AutoAdsManager>();
  pgSIG::GP().GameLost.AddListener<&AdsDirector::onGameLost>(this);
  Juliet::TransitionEvent().Add(TransitHandler::Bind<&AdsDirector::onTransition>(this));
  listeningTransitions = true;
}

void AdsDirector::OnDestroy() {
  pgSIG::GP().GameLost.RemoveListener<&AdsDirector::onGameLost>(this);
  // onTransition may already have removed this listener, and the flag keeps the two removals
  // apart.
  if (listeningTransitions) Juliet::TransitionEvent().Remove(TransitHandler::Bind<&AdsDirector::onTransition>(this));
}

void AdsDirector::OnStart() {
  if (SessionVars::FirstAppOpening()) CRVCrossPromoBase::Show(crossPromoBundleId);
}

void AdsDirector::OnApplicationPause(bool paused) {
  Singo<AdsDirector>::OnApplicationPause(paused);
  platform::RewardedVideoService().OnPause(paused);
}

void AdsDirector::onGameLost(GameOverType) { showVideoRewardOfferIfNecessary(); }

void AdsDirector::showVideoRewardOfferIfNecessary() {
  // The game just lost counts too; RewardedOfferShowed is what brings the count back to zero.
  ++currenStreakLostGames4Rewarded;
  RideoProvider& videos = RideoProvider::Instance();
  // A carried offer skips the count. With a frequency of 3 and no video at the third loss, the
  // fourth loss is due at once; a video ready by then clears the flag and allows the offer,
  // otherwise it is carried again.
  if (wasTime4RewaredButVideoNotAval) {
    isTimeToOfferRewared = true;
    wasTime4RewaredButVideoNotAval = !videos.IsVideoAvailable();
  } else {
    // At or past the pace rather than exactly at it: a remote document may lower the
    // frequency below the count already reached, and the offers must not stop for good.
    isTimeToOfferRewared = currenStreakLostGames4Rewarded >= RemsettDirector::me()->currentRemsetts.rewardedFrequency;
    if (isTimeToOfferRewared && !videos.IsVideoAvailable()) wasTime4RewaredButVideoNotAval = true;
  }
  canOfferRewarded = videos.IsVideoAvailable() && isTimeToOfferRewared;
}

void AdsDirector::onTransition(Transit transit) {
  if (transit.state != Transit::State::S99_TransEnded || transit.current != IDUI::M::S2GP ||
      transit.next != IDUI::M::S4Lose) {
    return;
  }
  // Removed before the fetch is scheduled, so later lost games do not schedule another one through
  // here.
  Juliet::TransitionEvent().Remove(TransitHandler::Bind<&AdsDirector::onTransition>(this));
  listeningTransitions = false;
  DelayedCalls::After(delay4FectchiAfterFirsLose, [] { RideoProvider::Instance().Fetch(); });
}
