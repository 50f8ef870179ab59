#pragma once

#include "core/persistence/i_persistent.h"
#include "meta/timers/id_timers.h"

// The free-gift countdown model, bound as one instance shared by every context.
class INextFreeGiftTimerModel : public IPersistent {
 public:
  virtual IDTimers TimerId() const = 0;
};

// Stand-in until the timers are built: it knows its id and keys, and keeps no countdown.
class NextFreeGiftTimerModel : public INextFreeGiftTimerModel {
 public:
  void Postor() { timerId_ = IDTimers::TimeToNextFreeGift; }
  IDTimers TimerId() const override { return timerId_; }
  void Load() override {}
  void Save() override {}

 private:
  IDTimers timerId_ = IDTimers::TimeToNextFreeGift;
};
