#pragma once

#include <string>

#include "host/inject/injection_binder.h"
#include "registry/types/rils_interfaces.h"

class INextFreeGiftTimerModel;

// The base of every row model: it knows its row; on its own it is never shown.
class SingleRilsModelBase {
 public:
  void SetIdRils(IdRILS id) { myId = id; }
  IdRILS GetIdRils() const { return myId; }

  IdRILS myId = IdRILS::R0_NO_RILS;
};

// Implements a row interface with the common base; Row is the row the model stands for.
template <class Interface, IdRILS Row>
class SingleRilsModel : public Interface, public SingleRilsModelBase {
 public:
  void SetIdRils(IdRILS id) override { SingleRilsModelBase::SetIdRils(id); }
  IdRILS GetIdRils() const override { return SingleRilsModelBase::GetIdRils(); }
  void Postor() { SetIdRils(Row); }
};

// B1_1: open the free gift now, whenever the time-to-next-gift row is not shown.
class GetFreeGiftRILSModel : public SingleRilsModel<IGetFreeGiftRILSModel, IdRILS::B1_1_GET_FREE_GIFT> {
 public:
  void Inject(host::inject::InjectionBinder& binder);
  bool CanBeShown() override;

  ITimeToNextFreeGiftRILSModel* timeToNextFreeGiftRILSModel = nullptr;
};

// B1_2: the time left to the next gift, while the countdown runs.
class TimeToNextFreeGiftRILSModel
    : public SingleRilsModel<ITimeToNextFreeGiftRILSModel, IdRILS::B1_2_TIME_TO_NEXT_FREE_GIFT> {
 public:
  void Inject(host::inject::InjectionBinder& binder);
  bool CanBeShown() override;

  INextFreeGiftTimerModel* nextFreeGiftTimerModel = nullptr;
};

// C1_1: draw a gacha prize, with a character left to win and the price in the wallet.
class GetPrizeRILSModel : public SingleRilsModel<IGetPrizeRILSModel, IdRILS::C1_1_GET_PRIZE> {
 public:
  bool CanBeShown() override;
};

// C1_2: the coins still missing, with a character left to win and too few coins.
class CoinsToGoRILSModel : public SingleRilsModel<ICoinsToGoRILSModel, IdRILS::C1_2_COINS_TO_GO> {
 public:
  bool CanBeShown() override;
};

// A1: watch a video for coins, when the rewarded offer is due and a video is ready. A
// true answer counts as the offer shown, so each pick must ask exactly once.
class WatchToGetMoneyRILSModel : public SingleRilsModel<IWatchToGetMoneyRILSModel, IdRILS::A1_WATCH_TOGET_MONEY> {
 public:
  bool CanBeShown() override;
};

// A2: rate the game, by chance, until the player has given a review.
class RateGameRILSModel : public SingleRilsModel<IRateGameRILSModel, IdRILS::A2_RATE_GAME> {
 public:
  bool CanBeShown() override;
  void PGaveReview() override;
  void Load() override;
  void Save() override;

  std::string AppVersionWhenReviewGiven;
  bool ReviewWasGiven = false;
};

// Finds a row's model by id.
class RilsModelBij : public IRilsModelBij {
 public:
  void Inject(host::inject::InjectionBinder& binder);
  ISingleRilsModel* getRilsModelById(IdRILS id) override;

  IGetFreeGiftRILSModel* getFreeGiftRILSModel = nullptr;
  ITimeToNextFreeGiftRILSModel* timeToNextFreeGiftRILSModel = nullptr;
  IGetPrizeRILSModel* getPrizeRILSModel = nullptr;
  IWatchToGetMoneyRILSModel* watchToGetMoneyRILSModel = nullptr;
  IRateGameRILSModel* rateGameRILSModel = nullptr;
  ICoinsToGoRILSModel* coinsToGoRILSModel = nullptr;
  ISingleRilsModel* theModel = nullptr;
};
