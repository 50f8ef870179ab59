#pragma once

#include "core/initers/i_initer.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "meta/timers/app_timer_counter_monom.h"
#include "meta/timers/next_free_gift_timer_model.h"

// Hands the free-gift timer model, the one instance the global context binds, to the
// app timer counter on this component's object, after loading it.
class PGTimersIniters : public host::Component, public I_Initer {
 public:
  INextFreeGiftTimerModel* nextFreeGiftTimerModel = nullptr;
  host::Ref<AppTimerCounterMonom> appTimerCounterMonom;

  void Initialize() override;
};
