#pragma once

#include <cstdint>

#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/schedule/scheduler.h"
#include "host/tween/tween.h"
#include "meta/rils/hide_rils_jignal.h"
#include "registry/types/id_rils.h"
#include "meta/rils/views/rils_parts.h"
#include "ui/popups/screen_views.h"

// The stripe under one row; it grows to the row's height when the row enters.
class RilsFasciaUnderView : public host::Component, public IRilsComponent {
 public:
  void InitMe() override;
  void ShowMe() override;
  void HideMe() override;

 private:
  void SetHeight(float height);
  host::Tween growth;
};

// One offer row, shown and hidden through the switch bearing its id.
class RILSCommonView : public ScreenWAnirView, public IRilsComponent {
 public:
  void ShowScreen() override;
  void HideScreen() override;
  void InitMe() override;
  void ShowMe() override;
  void HideMe() override;
  virtual IdRILS getIdRils() const = 0;

  float TotalAnimInDur() const { return totalAnimInDur; }

  host::Ref<RilsFasciaUnderView> fasciaUnder;
  IRilsUIOverFascia* uiOverFascia = nullptr;
  host::Ref<host::SceneObject> myRilsChild;
  // Developer switches: a set one runs the show or the hide on the next frame.
  bool showRILS = false;
  bool hideRILS = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void RecomputeTotalAnimInDur();
  void OnHideRils(HideRilsJignal record);
  void ExitWithAnim();

  float totalAnimInDur = 0.0f;
  host::Tween exitTween;
  host::ScheduledCall contentsEntry;
};

// A row view that knows its own id.
template <IdRILS Id>
class RILSView : public RILSCommonView {
 public:
  static constexpr IdRILS idRils = Id;
  IdRILS getIdRils() const override { return idRils; }

 protected:
  void OnCreate() override {
    RILSCommonView::OnCreate();
    Initialize(static_cast<int32_t>(idRils));
  }
};

class WatchToGetMoneyRILSView : public RILSView<IdRILS::A1_WATCH_TOGET_MONEY> {};
class RateGameRILSView : public RILSView<IdRILS::A2_RATE_GAME> {};
class GetFreeGiftRILSView : public RILSView<IdRILS::B1_1_GET_FREE_GIFT> {};
class TimeToNextFreeGiftRILSView : public RILSView<IdRILS::B1_2_TIME_TO_NEXT_FREE_GIFT> {};
class GetPrizeRILSView : public RILSView<IdRILS::C1_1_GET_PRIZE> {};
class CoinsToGoRILSView : public RILSView<IdRILS::C1_2_COINS_TO_GO> {};
class WatchToGetDoubleMoneyRILSView : public RILSView<IdRILS::O9_WATCH_TOGET_DOUBLE_MONEY> {};

// Places a row at the height of its slot.
class RilsYSetterView : public host::Component {
 public:
  void setRilsY(RILSCommonView& view);

  float Up = 250.0f;
  float Center = 0.0f;
  float Bottom = -250.0f;
  float YOutsider = -100.0f;
};
