/*
 * Decides for each offer row whether it can be shown now, and finds a row's model by id. The
 * answers come from the gift timer, the prize list, the coin balance, the ads director and the
 * stored review flag. The gift pair and the coin pair are built as opposites, so the two rows of a
 * pair are not both available for the same state. Asking is not free of effects: the video row
 * reports an offer, and the rating row may draw a random number.
 */
#include "meta/rils/rils_models.h"

#include "characters/gacha/gacha_machine_monos.h"
#include "characters/gacha/prizes_manager.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "foundation/random/random_util.h"
#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "host/device/application.h"
#include "meta/ads/ads_director.h"
#include "meta/rils/rils_test_and_tuner.h"
#include "meta/timers/next_free_gift_timer_model.h"

using Morvane::Persistency::JData;

namespace {

bool AnyPrizeLeft() { return PrizesManager::me()->AnyPrize(); }

float Balance() { return SoftCurrencyWalletModel::me()->GetBalance(); }

}  // namespace

void GetFreeGiftRILSModel::Inject(host::inject::InjectionBinder& binder) {
  timeToNextFreeGiftRILSModel = binder.GetInstance<ITimeToNextFreeGiftRILSModel>();
}

// The exact negation of B1_2: the gift row is available when the timer is disabled or has elapsed.
bool GetFreeGiftRILSModel::CanBeShown() { return !timeToNextFreeGiftRILSModel->CanBeShown(); }

void TimeToNextFreeGiftRILSModel::Inject(host::inject::InjectionBinder& binder) {
  nextFreeGiftTimerModel = binder.GetInstance<INextFreeGiftTimerModel>();
}

bool TimeToNextFreeGiftRILSModel::CanBeShown() {
  return nextFreeGiftTimerModel->IsEnabled() && !nextFreeGiftTimerModel->HasElapsed();
}

// A balance equal to the price counts as enough here, while C1_2 needs strictly less. With no
// prize left both are false.
bool GetPrizeRILSModel::CanBeShown() { return AnyPrizeLeft() && Balance() >= GachaMachineMonos::PrizePrice; }

bool CoinsToGoRILSModel::CanBeShown() { return AnyPrizeLeft() && Balance() < GachaMachineMonos::PrizePrice; }

bool WatchToGetMoneyRILSModel::CanBeShown() {
  AdsDirector& ads = *AdsDirector::me();
  if (!ads.CanOfferRewardedVideo()) return false;
  // Reported only after the check above has passed, so a refused offer is not counted.
  ads.RewardedOfferShowed();
  return true;
}

bool RateGameRILSModel::CanBeShown() {
  // Once a review was given the test stops here and draws no random number. Otherwise a fresh draw
  // is made at each call, so with a rate of 0.2 about one call in five says yes, and two calls in
  // a row may disagree.
  return !ReviewWasGiven &&
         Morvane::Library::Random::RandomUtil::Random_01() < RilsTestAndTuner::me()->ProbabilityRate;
}

void RateGameRILSModel::PGaveReview() {
  // Both fields are set before Save, which writes them together.
  AppVersionWhenReviewGiven = host::Application::Version();
  ReviewWasGiven = true;
  Save();
}

void RateGameRILSModel::Load() {
  const bool stored = JData::LoadBool(PGKeys::xRils::ReviewWasGivenDSKey, false);
  // The flag counts only with the version it was given in.
  if (JData::Exists(PGKeys::xRils::AppVersionWhenReviewGivenDSKey)) {
    AppVersionWhenReviewGiven = JData::LoadString(PGKeys::xRils::AppVersionWhenReviewGivenDSKey, "");
    ReviewWasGiven = stored;
  } else {
    // Without a stored version the flag is dropped, even if it was stored as true.
    ReviewWasGiven = false;
  }
}

void RateGameRILSModel::Save() {
  JData::SaveString(PGKeys::xRils::AppVersionWhenReviewGivenDSKey, AppVersionWhenReviewGiven);
  JData::SaveBool(PGKeys::xRils::ReviewWasGivenDSKey, ReviewWasGiven);
  // Committed once, after both values are written, so the pair goes out together.
  JData::CommitChanges();
}

void RilsModelBij::Inject(host::inject::InjectionBinder& binder) {
  getFreeGiftRILSModel = binder.GetInstance<IGetFreeGiftRILSModel>();
  timeToNextFreeGiftRILSModel = binder.GetInstance<ITimeToNextFreeGiftRILSModel>();
  getPrizeRILSModel = binder.GetInstance<IGetPrizeRILSModel>();
  watchToGetMoneyRILSModel = binder.GetInstance<IWatchToGetMoneyRILSModel>();
  rateGameRILSModel = binder.GetInstance<IRateGameRILSModel>();
  coinsToGoRILSModel = binder.GetInstance<ICoinsToGoRILSModel>();
}

// Keeps the result in theModel, so that field holds the latest lookup, null included.
ISingleRilsModel* RilsModelBij::getRilsModelById(IdRILS id) {
  switch (id) {
    case IdRILS::B1_1_GET_FREE_GIFT:
      theModel = getFreeGiftRILSModel;
      break;
    case IdRILS::B1_2_TIME_TO_NEXT_FREE_GIFT:
      theModel = timeToNextFreeGiftRILSModel;
      break;
    case IdRILS::C1_1_GET_PRIZE:
      theModel = getPrizeRILSModel;
      break;
    case IdRILS::A1_WATCH_TOGET_MONEY:
      theModel = watchToGetMoneyRILSModel;
      break;
    case IdRILS::A2_RATE_GAME:
      theModel = rateGameRILSModel;
      break;
    case IdRILS::C1_2_COINS_TO_GO:
      theModel = coinsToGoRILSModel;
      break;
    default:
      // R0 and O9 end here, and the slot rules treat a null model as a row that is not available.
      theModel = nullptr;
      break;
  }
  return theModel;
}
