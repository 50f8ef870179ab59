#pragma once

#include <cstdint>

#include "core/singletons/mono_strange.h"

class INextFreeGiftTimerModel;

// One kind of local notification: scheduled when the app goes to the background,
// cancelled when it comes back. The id of the last one is kept in the store, so a later
// run can still cancel it.
class PGNotificaton : public MonoStrange {
 public:
  virtual void SubscribeNotification() = 0;
  virtual void ResetNotification() = 0;

 protected:
  // Schedules a notification titled with the game's name and keeps its id under `key`.
  void Schedule(const char* term, bool withBestScore, int64_t secondsFromNow, int32_t key, bool commit);
  // Cancels the id stored under `key`, if any.
  void CancelStored(int32_t key, int fallback);

  int _notifId = -1;
};

// The free gift is ready: about a minute after it became available.
class FreeGiftReadyNotificationHandler : public PGNotificaton {
 public:
  INextFreeGiftTimerModel* nextFreeGiftTimerModel = nullptr;

  void SubscribeNotification() override;
  void ResetNotification() override;
};

// Two days away: a reminder that quotes the best score.
class ComebackNotificationHandlerMonos : public PGNotificaton {
 public:
  int64_t ScheduleTime = 172800;

  void SubscribeNotification() override;
  void ResetNotification() override;
};

// The next day of the daily chain can be collected. When that moment has passed already
// (the day is due now, or no day was ever taken), it comes one chain wait from now.
class DailyChainNotificationHandler : public PGNotificaton {
 public:
  void SubscribeNotification() override;
  void ResetNotification() override;
};

// The developer's test notification, twenty seconds after it is asked for; never
// scheduled by a pause.
class TestLocalNotifo : public PGNotificaton {
 public:
  TestLocalNotifo() { _notifId = -3; }
  int64_t ScheduleTime = 20;

  void SubscribeNotification() override;
  void ResetNotification() override;
};
