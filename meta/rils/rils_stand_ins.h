#pragma once

#include "host/inject/injection_binder.h"
#include "meta/rils/rils_interfaces.h"
#include "meta/rils/id_rils.h"
#include "meta/timers/next_free_gift_timer_model.h"

// Stand-ins until the offer rows are built: each class receives the members the real one
// is injected with and sets its row id after injection, and does nothing else yet.

class RilsModelBij : public IRilsModelBij {
 public:
  void Inject(host::inject::InjectionBinder& binder) {
    getFreeGiftRILSModel = binder.GetInstance<IGetFreeGiftRILSModel>();
    timeToNextFreeGiftRILSModel = binder.GetInstance<ITimeToNextFreeGiftRILSModel>();
    getPrizeRILSModel = binder.GetInstance<IGetPrizeRILSModel>();
    watchToGetMoneyRILSModel = binder.GetInstance<IWatchToGetMoneyRILSModel>();
    rateGameRILSModel = binder.GetInstance<IRateGameRILSModel>();
    coinsToGoRILSModel = binder.GetInstance<ICoinsToGoRILSModel>();
  }
  IGetFreeGiftRILSModel* getFreeGiftRILSModel = nullptr;
  ITimeToNextFreeGiftRILSModel* timeToNextFreeGiftRILSModel = nullptr;
  IGetPrizeRILSModel* getPrizeRILSModel = nullptr;
  IWatchToGetMoneyRILSModel* watchToGetMoneyRILSModel = nullptr;
  IRateGameRILSModel* rateGameRILSModel = nullptr;
  ICoinsToGoRILSModel* coinsToGoRILSModel = nullptr;
};

class RilsShower : public IRilsShower {
 public:
  void Inject(host::inject::InjectionBinder& binder) {
    rilsGeneralChooserModel = binder.GetInstance<IRilsGeneralChooserModel>();
    rilsStateModel = binder.GetInstance<IRilsStateModel>();
  }
  IRilsGeneralChooserModel* rilsGeneralChooserModel = nullptr;
  IRilsStateModel* rilsStateModel = nullptr;
};

class RilsStateModel : public IRilsStateModel {
 public:
  void Postor() {}
};

class RilsGeneralChooserModel : public IRilsGeneralChooserModel {
 public:
  void Inject(host::inject::InjectionBinder& binder) {
    rilsChooser_Up = binder.GetInstance<IRilsChooserRulesUp>();
    rilsChooser_Center = binder.GetInstance<IRilsChooserRulesCenter>();
    rilsChooser_Bottom = binder.GetInstance<IRilsChooserRulesBottom>();
  }
  void Postor() {}
  IRilsChooserRulesUp* rilsChooser_Up = nullptr;
  IRilsChooserRulesCenter* rilsChooser_Center = nullptr;
  IRilsChooserRulesBottom* rilsChooser_Bottom = nullptr;
};

// The common base of the top and bottom slot rules.
class RilsChooserRulesRowBase {
 public:
  void Inject(host::inject::InjectionBinder& binder) { rilsModelBij = binder.GetInstance<IRilsModelBij>(); }
  void Postor() {}
  IRilsModelBij* rilsModelBij = nullptr;
};

class RilsChooserRulesUp : public IRilsChooserRulesUp, public RilsChooserRulesRowBase {};
class RilsChooserRulesBottom : public IRilsChooserRulesBottom, public RilsChooserRulesRowBase {};

class RilsChooserRulesCenter : public IRilsChooserRulesCenter {
 public:
  void Inject(host::inject::InjectionBinder& binder) {
    rilsModelBij = binder.GetInstance<IRilsModelBij>();
    nextFreeGiftTimerModel = binder.GetInstance<INextFreeGiftTimerModel>();
  }
  void Postor() {}
  IRilsModelBij* rilsModelBij = nullptr;
  INextFreeGiftTimerModel* nextFreeGiftTimerModel = nullptr;
};

// A row model knows its row once it has been post-constructed.
template <IdRILS Row>
class SingleRilsModelStandIn {
 public:
  void Postor() { myId = Row; }
  IdRILS myId = IdRILS::R0_NO_RILS;
};

class GetFreeGiftRILSModel : public IGetFreeGiftRILSModel,
                             public SingleRilsModelStandIn<IdRILS::B1_1_GET_FREE_GIFT> {
 public:
  void Inject(host::inject::InjectionBinder& binder) {
    timeToNextFreeGiftRILSModel = binder.GetInstance<ITimeToNextFreeGiftRILSModel>();
  }
  ITimeToNextFreeGiftRILSModel* timeToNextFreeGiftRILSModel = nullptr;
};

class TimeToNextFreeGiftRILSModel : public ITimeToNextFreeGiftRILSModel,
                                    public SingleRilsModelStandIn<IdRILS::B1_2_TIME_TO_NEXT_FREE_GIFT> {
 public:
  void Inject(host::inject::InjectionBinder& binder) {
    nextFreeGiftTimerModel = binder.GetInstance<INextFreeGiftTimerModel>();
  }
  INextFreeGiftTimerModel* nextFreeGiftTimerModel = nullptr;
};

class GetPrizeRILSModel : public IGetPrizeRILSModel, public SingleRilsModelStandIn<IdRILS::C1_1_GET_PRIZE> {};
class WatchToGetMoneyRILSModel : public IWatchToGetMoneyRILSModel,
                                 public SingleRilsModelStandIn<IdRILS::A1_WATCH_TOGET_MONEY> {};
class CoinsToGoRILSModel : public ICoinsToGoRILSModel, public SingleRilsModelStandIn<IdRILS::C1_2_COINS_TO_GO> {};

class RateGameRILSModel : public IRateGameRILSModel, public SingleRilsModelStandIn<IdRILS::A2_RATE_GAME> {
 public:
  void Load() override {}
  void Save() override {}
};
