#pragma once

#include <string>

#include "core/singletons/singo.h"
#include "host/scene/ref.h"
#include "meta/crosspromo/crv_cross_promo_base.h"
#include "registry/types/game_over_type.h"
#include "navigation/transit.h"

class AutoAdsManager;

// Paces the lose screen's rewarded-video offer: one falls due every rewardedFrequency lost
// games (remote settings), and one that finds no video ready is carried to the next lost
// games. It also shows the cross-promotion at the very first opening and asks for videos
// after the first lost game.
class AdsDirector : public Singo<AdsDirector> {
 public:
  bool CanOfferRewardedVideo() const { return canOfferRewarded; }
  // The offer was shown: the count starts again. The answer for this lost game stays.
  void RewardedOfferShowed() { currenStreakLostGames4Rewarded = 0; }
  int LostGamesSinceOffer() const { return currenStreakLostGames4Rewarded; }
  bool IsOfferCarriedOver() const { return wasTime4RewaredButVideoNotAval; }

  float delay4FectchiAfterFirsLose = 0.3f;
  std::string crossPromoBundleId{CRVCrossPromoBase::PlaceholderBundleId};

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void onGameLost(GameOverType type);
  void showVideoRewardOfferIfNecessary();
  void onTransition(Transit transit);

  host::Ref<AutoAdsManager> xAutoAdsManager;
  int currenStreakLostGames4Rewarded = 0;
  bool isTimeToOfferRewared = false;
  bool wasTime4RewaredButVideoNotAval = false;
  bool canOfferRewarded = false;
  bool listeningTransitions = false;
};
